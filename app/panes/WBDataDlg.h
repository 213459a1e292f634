#pragma once
// CWBDataDlg: the result pane of blood pressure (under every standard). Its table lists each
// entry's systolic and diastolic pressure with their percentiles; beside each other it shows
// a systolic and a diastolic blood-pressure tile in the child range (to 18 years) or the adult
// range, by the current entry's age. The tiles are made anew for every person.

#include "panes/GenericDataDlg.h"

class CWBDataDlg : public CGenericDataDlg
{
public:
    static constexpr int kTemplateId = 174;
    explicit CWBDataDlg(QWidget *parent = nullptr) : CGenericDataDlg(kTemplateId, parent) {}

    // A stored percentile counts only above 0.5 (the flag set): the percentile, else -1.
    static double PlottedPercentile(bool present, double percentile);

protected:
    // Columns and the tiles of a boy in the child range.
    void OnInitDialog() override;
    void ChooseCharts(CPersonItemData &person, CEntryItemData &current) override;
    void AddEntry(const CEntryItemData &entry, int weightFlag, int lengthFlag) override;

private:
    void SetupTiles(int gender, int childMode);
};
