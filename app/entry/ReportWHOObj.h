#pragma once
// The report writer of the WHO and WHO-for-Canada standards: the nutrition status is
// evaluated first, and the percentile rows use its z-scores (the supplied ones plus any it
// computed).

#include "entry/ReportCDCObj.h"

class CReportWHOObj : public CReportCDCObj
{
public:
    using CReportCDCObj::CReportCDCObj;

    QString GetWeightLine() override;
    QString GetNotes() override;

protected:
    bool ZScore(std::uint32_t bit, double &z) override;
};

// A new writer for growth standard 1-5: WHO for 2 and 3, CDC for any other value.
CReportObj *NewReportObj(int standard, CZScoreSource &calculator);
