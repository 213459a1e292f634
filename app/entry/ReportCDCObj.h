#pragma once
// The report writer of the CDC, Down syndrome and achondroplasia standards: percentile rows
// from the z-scores of the entry's results record, CDC nutrition notes.

#include "entry/ReportObj.h"

class CReportCDCObj : public CReportObj
{
public:
    using CReportObj::CReportObj;

    QString GetWeightLine() override;
    QString GetLengthHeightLine() override;
    QString GetBMILine() override;
    QString GetWeightForHeightLine() override;
    QString GetHeadCircumferenceLine() override;
    QString GetNotes() override;

protected:
    // The z-score under `bit` and whether it is valid; the CDC writer reads the results record.
    virtual bool ZScore(std::uint32_t bit, double &z);
};
