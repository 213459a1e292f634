// Parsed reference tables kept in memory, so that a calculator need not re-read its table
// file on every query. A table behaves as if read afresh each time: a file that changes on disk
// (rewritten, replaced by a rename, removed, created) is read again by the queries that come
// after the change, and a file that cannot be read is not remembered (the next query tries it
// again).
//
// Whether a kept table is still its file's is told by the file's change notice
// (ChangeNotice.h), which costs no system call. Where no notice can be had, and for a file
// that is a symbolic link (its target may be replaced where no watch looks), the file's size
// and modification time are asked on every query instead. A notice that names the file has it
// read again even when its size and time stayed the same.
//
// One cache belongs to one calculator object (no cache is shared behind the caller's back).
// It is safe to use from several threads.
#pragma once

#include "ChangeNotice.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

namespace qwc {

class CTableCache
{
public:
    // One file of the cache. Made by SlotFor and valid for the cache's life (Clear keeps it),
    // so that a caller can turn a path into a slot once and then ask by slot.
    class Slot
    {
    public:
        const QString &Path() const { return m_path; }

    private:
        friend class CTableCache;
        struct Stamp
        {
            std::int64_t size = -1;
            std::int64_t modifiedNs = 0;
            bool operator==(const Stamp &) const = default;
        };
        struct Entry
        {
            const std::type_info *type = nullptr;
            Stamp stamp;
            CChangeNotice::Counts counts;
            bool trusted = false; // the notice alone may vouch for it
            std::shared_ptr<const void> table;
        };

        Entry *Find(const std::type_info &type);
        void Keep(const std::type_info &type, const Stamp &stamp, const CChangeNotice::Counts &counts,
                  bool trusted, std::shared_ptr<const void> table);
        void Drop(const std::type_info &type);
        // The file's current size and modification time; false when it is not a readable
        // file. single: the name is the file's own, not a symbolic link.
        bool StampOf(Stamp &stamp, bool &single) const;

        QString m_path;
        QByteArray m_native;               // the name in the file system's encoding
        CNoticedFile *m_file = nullptr;    // null: no notice for this path
        std::mutex m_mutex;
        std::vector<Entry> m_entries;      // one per table type
    };

    CTableCache() = default;
    CTableCache(const CTableCache &) = delete;
    CTableCache &operator=(const CTableCache &) = delete;

    // The slot of the file at path; null for an empty path.
    Slot *SlotFor(const QString &path);

    // The table parsed from the slot's file. load(path, table) fills a default-constructed Table
    // and returns false when the file cannot be read. Null when the file is missing or
    // unreadable, or the slot is null. The same file may be kept once per Table type.
    template <typename Table, typename Loader>
    std::shared_ptr<const Table> Get(Slot *slot, Loader &&load)
    {
        if (!slot)
            return nullptr;
        std::lock_guard lock(slot->m_mutex);
        CChangeNotice::Counts counts;
        const bool noticed = slot->m_file && CChangeNotice::Current(*slot->m_file, counts);
        if (const Slot::Entry *kept = slot->Find(typeid(Table));
            kept && kept->trusted && noticed && kept->counts == counts)
            return std::static_pointer_cast<const Table>(kept->table);
        return std::static_pointer_cast<const Table>(
            Refresh(*slot, typeid(Table), noticed, counts, [&load](const QString &path) {
                auto table = std::make_shared<Table>();
                return load(path, *table) ? std::shared_ptr<const void>(std::move(table)) : nullptr;
            }));
    }

    template <typename Table, typename Loader>
    std::shared_ptr<const Table> Get(const QString &path, Loader &&load)
    {
        return Get<Table>(SlotFor(path), std::forward<Loader>(load));
    }

    // Drops every kept table.
    void Clear();

private:
    // The slot's table checked against its file: kept when the file is the same, read again
    // (make(path)) when not. The slot's lock is held.
    template <typename Make>
    static std::shared_ptr<const void> Refresh(Slot &slot, const std::type_info &type, bool noticed,
                                               const CChangeNotice::Counts &counts, Make &&make)
    {
        Slot::Stamp stamp;
        bool single = false;
        if (!slot.StampOf(stamp, single)) {
            slot.Drop(type);
            return nullptr;
        }
        const bool trusted = noticed && single;
        if (Slot::Entry *kept = slot.Find(type);
            kept && kept->stamp == stamp && kept->counts.file == counts.file) {
            kept->counts = counts;
            kept->trusted = trusted;
            return kept->table;
        }
        std::shared_ptr<const void> table = make(slot.m_path);
        if (!table) {
            slot.Drop(type);
            return nullptr;
        }
        slot.Keep(type, stamp, counts, trusted, table);
        return table;
    }

    std::mutex m_mutex;
    QHash<QString, Slot *> m_byPath;
    std::vector<std::unique_ptr<Slot>> m_slots;
};

} // namespace qwc
