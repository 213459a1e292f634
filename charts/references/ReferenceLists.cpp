#include "ReferenceLists.h"

#include "NumberReader.h"
#include "ReferenceFile.h"

#include <algorithm>
#include <cmath>

namespace {

// Replaces the list's records with one a data line of the file, its fields read by readRow
// (false when one of them is no number: the first such row is noted in firstBadRow, 1-based);
// false (the list left empty) when the file cannot be read.
template <typename Row, typename List, typename ReadRow>
bool LoadRows(List &list, int &firstBadRow, const QString &path, ReadRow readRow)
{
    list.RemoveAll();
    firstBadRow = 0;
    qwc::CReferenceLineReader reader(path);
    if (!reader.IsOpen())
        return false;
    QStringView line;
    int rowNumber = 0;
    while (reader.NextLine(line)) {
        qwc::CFieldCursor fields(line);
        Row row;
        ++rowNumber;
        if (!readRow(fields, row) && firstBadRow == 0)
            firstBadRow = rowNumber;
        list.Add(&row);
    }
    return true;
}

// Why the LMS rows cannot be used, or empty: a field that is no number, L not finite, M or S
// not above 0, keys not increasing within a sex (sexOf gives the row's sex).
template <typename List, typename KeyOf, typename SexOf>
QString CheckRows(const List &list, int firstBadRow, KeyOf keyOf, SexOf sexOf)
{
    if (firstBadRow > 0)
        return QStringLiteral("row %1 has a field that is no number").arg(firstBadRow);
    if (list.GetSize() == 0)
        return QStringLiteral("it holds no rows");
    // The last key of each sex seen so far (the tables list one sex after the other).
    std::vector<std::pair<int, double>> lastKeys;
    for (int i = 0; i < list.GetSize(); ++i) {
        const auto *row = list.GetAt(i);
        if (!std::isfinite(row->L) || !(row->M > 0) || !std::isfinite(row->M) || !(row->S > 0)
            || !std::isfinite(row->S))
            return QStringLiteral("row %1 has an L that is not finite or an M or S that is not above 0")
                .arg(i + 1);
        const double key = keyOf(*row);
        const int sex = sexOf(*row);
        auto last = std::find_if(lastKeys.begin(), lastKeys.end(),
                                 [sex](const auto &k) { return k.first == sex; });
        if (last == lastKeys.end()) {
            lastKeys.emplace_back(sex, key);
        } else {
            if (!(key > last->second))
                return QStringLiteral("row %1 does not follow the rows before it in key order").arg(i + 1);
            last->second = key;
        }
    }
    return QString();
}

} // namespace

void CCOMMENTDataList::SortByAge(int ascending)
{
    // Insertion before the first element of equal or greater (smaller) age puts the later of
    // equal ages first: a stable sort of the reversed list does the same.
    std::reverse(m_items.begin(), m_items.end());
    if (ascending) {
        std::stable_sort(m_items.begin(), m_items.end(),
                         [](const auto &a, const auto &b) { return a->dAge < b->dAge; });
    } else {
        std::stable_sort(m_items.begin(), m_items.end(),
                         [](const auto &a, const auto &b) { return a->dAge > b->dAge; });
    }
}

_TAGWHOLMSdata *CWHOLMSDataList::FindLMSData(double key) const
{
    for (const auto &row : m_items) {
        if (row->key == key)
            return row.get();
    }
    return nullptr;
}

bool CWHOLMSDataList::LoadDataFromFile(const QString &path)
{
    return LoadRows<_TAGWHOLMSdata>(*this, m_nFirstBadRow, path, [](qwc::CFieldCursor &fields, auto &row) {
        bool numbers = fields.NextNumber(row.key);
        numbers = fields.NextNumber(row.L) && numbers;
        numbers = fields.NextNumber(row.M) && numbers;
        numbers = fields.NextNumber(row.S) && numbers;
        return numbers;
    });
}

QString CWHOLMSDataList::CheckLMSRows() const
{
    return CheckRows(*this, m_nFirstBadRow, [](const _TAGWHOLMSdata &row) { return row.key; },
                     [](const _TAGWHOLMSdata &) { return 0; });
}

_TAGAGLMSdata *CAGLMSDataList::FindLMSData(double x, int sex) const
{
    for (const auto &row : m_items) {
        if (row->x == x && row->sex == sex)
            return row.get();
    }
    return nullptr;
}

bool CAGLMSDataList::LoadDataFromFile(const QString &path)
{
    return LoadRows<_TAGAGLMSdata>(*this, m_nFirstBadRow, path, [](qwc::CFieldCursor &fields, auto &row) {
        bool numbers = fields.NextNumber(row.x);
        const QStringView sex = fields.Next();
        double sexNumber = 0;
        numbers = qwc::ReadFieldNumber(sex, sexNumber) && numbers;
        row.sex = qwc::ReadInt(sex);
        numbers = fields.NextNumber(row.M) && numbers;
        numbers = fields.NextNumber(row.L) && numbers;
        numbers = fields.NextNumber(row.S) && numbers;
        return numbers;
    });
}

QString CAGLMSDataList::CheckLMSRows() const
{
    return CheckRows(*this, m_nFirstBadRow, [](const _TAGAGLMSdata &row) { return row.x; },
                     [](const _TAGAGLMSdata &row) { return row.sex; });
}
