// The kept LMS tables of one calculator: each table's file is turned into a cache slot once
// per data folder, so that a query builds no file name and checks no file itself.
#pragma once

#include "LMSRows.h"
#include "TableCache.h"

#include <atomic>
#include <memory>

namespace qwc {

template <typename List, int Count>
class CLMSTableSlots
{
public:
    using Kept = CCheckedLMSTable<List>;

    // The table of index (the file stems[index] + ".txt" in the data folder) when it can serve
    // a query; null for an index outside the calculator's tables, no data folder, a missing
    // file or rows that failed their check. pathOf(stem) gives the file's full name and
    // note(path, reason) is told why a table could not be used.
    template <typename PathOf, typename Note>
    std::shared_ptr<const Kept> Usable(int index, const char *const (&stems)[Count], PathOf &&pathOf,
                                       Note &&note)
    {
        if (index < 0 || index >= Count)
            return nullptr;
        CTableCache::Slot *slot = fileSlots[index].load(std::memory_order_acquire);
        if (!slot) {
            slot = cache.SlotFor(pathOf(QString::fromLatin1(stems[index])));
            if (!slot)
                return nullptr; // no data folder
            fileSlots[index].store(slot, std::memory_order_release);
        }
        QString problem;
        auto kept = UsableTable<List>(cache.Get<Kept>(slot, LoadCheckedLMSTable<List>), problem);
        if (!kept)
            note(slot->Path(), problem);
        return kept;
    }

    // The rows of the table in the file at path, kept in the same cache; null as for Usable,
    // with note(path, reason) told why.
    template <typename Note>
    std::shared_ptr<const List> RowsAt(const QString &path, Note &&note)
    {
        QString problem;
        auto rows = UsableRows<List>(cache.Get<Kept>(path, LoadCheckedLMSTable<List>), problem);
        if (!rows)
            note(path, problem);
        return rows;
    }

    // Drops the slots found in the old data folder.
    void Forget()
    {
        for (auto &slot : fileSlots)
            slot.store(nullptr, std::memory_order_relaxed);
    }

    CTableCache cache;
    std::atomic<CTableCache::Slot *> fileSlots[Count] = {};
};

} // namespace qwc
