/*
 * Gives CItemData its neutral behaviour, where setters drop their argument, measurements read as
 * -1, texts are empty and there are no chart comments. It also links entries into a person's list
 * through m_next, ordered by what GetAge returns.
 */
#include "records/ItemData.h"

CItemData::~CItemData() = default;

void CItemData::SetFirstName(const QString &) {}
QString CItemData::GetFirstName() const { return {}; }
void CItemData::SetLastName(const QString &) {}
QString CItemData::GetLastName() const { return {}; }

void CItemData::SetAge(double) {}
double CItemData::GetAge() const { return -1; }
void CItemData::SetWeight(double) {}
double CItemData::GetWeight() const { return -1; }
void CItemData::SetHeight(double) {}
double CItemData::GetHeight() const { return -1; }

void CItemData::SetStatusText(const QString &) {}
QString CItemData::GetStatusText() const { return {}; }
void CItemData::SetIndicatorText(const QString &) {}
QString CItemData::GetIndicatorText() const { return {}; }
void CItemData::SetCutoffText(const QString &) {}
QString CItemData::GetCutoffText() const { return {}; }
void CItemData::SetSummaryText(const QString &) {}
QString CItemData::GetSummaryText() const { return {}; }
void CItemData::SetExtraText(const QString &) {}
QString CItemData::GetExtraText() const { return {}; }

QString CItemData::GetWeightText(int) const { return {}; }
QString CItemData::GetHeightText(int) const { return {}; }
QString CItemData::GetWaistText(int) const { return {}; }
QString CItemData::GetHeadCircumferenceText(int) const { return {}; }

void CItemData::AddChartComment(const _TAGChartComment *) {}
int CItemData::GetChartCommentCount() const { return 0; }
const _TAGChartComment *CItemData::GetChartCommentAt(int) const { return nullptr; }
const _TAGChartComment *CItemData::FindChartComment(int) const { return nullptr; }

void AddEntrySortedByAge(CItemData *person, CItemData *entry)
{
    if (!person || !entry)
        return;
    // `link` points at the pointer to change, so inserting at the front, in the middle or at the
    // end is the same step. The person is only the head and its age is not compared. With ages 1,
    // 3 and 5, a new 3 goes before the old 3, as the comparison is strict.
    CItemData **link = &person->m_next;
    while (*link && (*link)->GetAge() < entry->GetAge())
        link = &(*link)->m_next;
    // Overwrites the entry's own link, so it must not be in another list.
    entry->m_next = *link;
    *link = entry;
}
