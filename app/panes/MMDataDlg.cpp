/*
 * Reads a person's milestone ages from the database into the pane's single tile and draws that
 * tile. Loading and drawing meet only in the tile: one stores the ages there, the other paints
 * them without touching the database.
 */
#include "panes/MMDataDlg.h"

#include "records/HybridDatabase.h"
#include "records/HybridRecordset.h"
#include "records/PersonItemData.h"
#include "shell/ZovTableListCtrl.h"

void CMMDataDlg::OnInitDialog()
{
    m_list->m_nColumnCount = 0;
    m_tile.SetDataPath(DataPath());
    m_tile.LoadStandarCurveData();
}

void CMMDataDlg::ShowTable(int table)
{
    m_table = table ? 1 : 0;
    m_list->setVisible(m_table != 0);
    update();
}

void CMMDataDlg::LoadPerson(CPersonItemData *person, int, int)
{
    // Cleared before the checks, so a closed database or a null person can't leave the previous
    // person's ages on show.
    m_tile.RemoveAllCommData();
    if (!m_database || !m_database->IsOpen() || !person)
        return;
    try {
        CHybridRecordset rs(m_database);
        // With a star query the column order matters: milestone 0 comes from column 1, milestone 5
        // from column 6.
        if (rs.Open(QStringLiteral("Select * from motor_milestones where personid = ?"), {person->m_id})) {
            // Only the first row counts; the six ages follow the person id in the table's order.
            if (!rs.IsEOF())
                for (int i = 0; i < CWHOGrowthChartMMObj::MilestoneCount; ++i)
                    m_tile.SetMatorMilestone(i, float(rs.GetDouble(i + 1)));
            rs.Close();
        }
    } catch (const CDBException &) {
        // The pane reports nothing: the tile shows no ages.
        m_tile.RemoveAllCommData();
    }
    update();
}

void CMMDataDlg::DrawCharts(CQWDraw &dc, const std::vector<CQWRect> &rects)
{
    if (rects.empty())
        return;
    CQWStateGuard guard(dc);
    m_tile.DrawGrowthChart(dc, rects.front());
}
