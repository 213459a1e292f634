/*
 * Formats an entry's metric measures for display, in metric or converted units, and keeps its
 * limited list of chart comments.
 */
#include "records/EntryItemData.h"

namespace {
constexpr double KgPerPound = 0.453592;
constexpr double CmPerInch = 2.54;
} // namespace

// With unit flag 1, 70 kg becomes 70 / 0.453592 = "154.32". Only negative values count as not
// entered, so a stored 0 gives "0.00".
QString CEntryItemData::ValueText(double value, int unitFlag, double divisor)
{
    if (value < 0)
        return {};
    return QString::number(unitFlag == 1 ? value / divisor : value, 'f', 2);
}

QString CEntryItemData::GetWeightText(int unitFlag) const
{
    return ValueText(m_weight, unitFlag, KgPerPound);
}

QString CEntryItemData::GetHeightText(int unitFlag) const
{
    return ValueText(m_height, unitFlag, CmPerInch);
}

QString CEntryItemData::GetWaistText(int unitFlag) const
{
    return ValueText(m_waist, unitFlag, CmPerInch);
}

QString CEntryItemData::GetHeadCircumferenceText(int unitFlag) const
{
    return ValueText(m_headCircumference, unitFlag, CmPerInch);
}

// A null comment, or an eighth one, is dropped without notice.
void CEntryItemData::AddChartComment(const _TAGChartComment *comment)
{
    if (!comment || int(m_chartComments.size()) >= MaxChartComments)
        return;
    m_chartComments.push_back(*comment);
}

// The pointer leads into the vector, so adding or clearing comments can invalidate it.
const _TAGChartComment *CEntryItemData::GetChartCommentAt(int index) const
{
    if (index < 0 || index >= int(m_chartComments.size()))
        return nullptr;
    return &m_chartComments[size_t(index)];
}

// If several comments share a chart id, the one added first is returned.
const _TAGChartComment *CEntryItemData::FindChartComment(int chartId) const
{
    for (const _TAGChartComment &comment : m_chartComments) {
        if (comment.chartId == chartId)
            return &comment;
    }
    return nullptr;
}
