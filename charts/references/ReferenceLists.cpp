#include "ReferenceLists.h"

#include "ReferenceFile.h"

#include <algorithm>

namespace {

// Replaces the list's records with one a data line of the file, its fields read by readRow;
// false (the list left empty) when the file cannot be read.
template <typename Row, typename List, typename ReadRow>
bool LoadRows(List &list, const QString &path, ReadRow readRow)
{
    list.RemoveAll();
    qwc::CReferenceLineReader reader(path);
    if (!reader.IsOpen())
        return false;
    QStringView line;
    while (reader.NextLine(line)) {
        qwc::CFieldCursor fields(line);
        Row row;
        readRow(fields, row);
        list.Add(&row);
    }
    return true;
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
    return LoadRows<_TAGWHOLMSdata>(*this, path, [](qwc::CFieldCursor &fields, auto &row) {
        row.key = fields.NextDouble();
        row.L = fields.NextDouble();
        row.M = fields.NextDouble();
        row.S = fields.NextDouble();
    });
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
    return LoadRows<_TAGAGLMSdata>(*this, path, [](qwc::CFieldCursor &fields, auto &row) {
        row.x = fields.NextDouble();
        row.sex = fields.NextInt();
        row.M = fields.NextDouble();
        row.L = fields.NextDouble();
        row.S = fields.NextDouble();
    });
}
