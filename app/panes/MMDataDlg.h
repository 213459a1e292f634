#pragma once
// CMMDataDlg: the result pane of the motor milestones (under every standard). It shows one
// motor-milestone tile over the whole pane with the ages at which the person reached the six
// milestones, read from the records database; the entries, the current entry and the gender
// play no part, and its table has no columns and no rows.

#include "panes/GenericDataDlg.h"
#include "panes/WHOMMDrawingObj.h"

class CHybridDatabase;

class CMMDataDlg : public CGenericDataDlg
{
public:
    static constexpr int kTemplateId = 175;
    explicit CMMDataDlg(QWidget *parent = nullptr) : CGenericDataDlg(kTemplateId, parent) {}

    // The records database the milestones are read from (not owned; null: none read).
    void SetDatabase(CHybridDatabase *database) { m_database = database; }

    // Stores the flag and shows or hides the table; sizing is left to the resize handler.
    void ShowTable(int table) override;
    // Forgets the six ages, then reads the person's first motor_milestones row, if any, when
    // the database is open. A query that fails leaves the ages cleared; nothing is shown.
    void LoadPerson(CPersonItemData *person, int weightFlag, int lengthFlag) override;
    // The milestone tile has no percentile texts.
    void ShowPercentileLabels(int) override {}

    // The tile over the whole client area on screen and over the whole page on paper.
    std::vector<CQWRect> ScreenLayout(const CQWRect &client) const override { return {client}; }
    std::vector<CQWRect> PrintLayout(const CQWRect &page) const override { return {page}; }
    void DrawCharts(CQWDraw &dc, const std::vector<CQWRect> &rects) override;

    const CWHOMMDrawingObj &Tile() const { return m_tile; }

protected:
    // Sets the tile's data folder and curves; no columns.
    void OnInitDialog() override;

private:
    CWHOMMDrawingObj m_tile;
    CHybridDatabase *m_database = nullptr;
};
