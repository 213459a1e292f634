// Parsed reference tables kept in memory, so that a calculator need not re-read its table
// file on every query. A table behaves as if read afresh each time: it is read again when its
// file's size or modification time changes, and a file that cannot be read is not remembered
// (the next query tries it again).
//
// One cache belongs to one calculator object (no cache is shared behind the caller's back).
// It is safe to use from several threads.
#pragma once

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
    CTableCache() = default;
    CTableCache(const CTableCache &) = delete;
    CTableCache &operator=(const CTableCache &) = delete;

    // The table parsed from path. load(path, table) fills a default-constructed Table and
    // returns false when the file cannot be read. Null when the file is missing or unreadable.
    // The same file may be kept once per Table type.
    template <typename Table, typename Loader>
    std::shared_ptr<const Table> Get(const QString &path, Loader &&load)
    {
        if (path.isEmpty())
            return nullptr;
        Stamp stamp;
        if (!StampOf(path, stamp)) {
            Forget(path, typeid(Table));
            return nullptr;
        }
        if (auto kept = Find(path, typeid(Table), stamp))
            return std::static_pointer_cast<const Table>(kept);
        auto table = std::make_shared<Table>();
        if (!load(path, *table)) {
            Forget(path, typeid(Table));
            return nullptr;
        }
        Store(path, typeid(Table), stamp, table);
        return table;
    }

    // Drops every kept table.
    void Clear();

private:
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
        std::shared_ptr<const void> table;
    };
    // One file: its name in the file system's encoding (made once) and its tables by type.
    struct Slot
    {
        QByteArray native;
        std::vector<Entry> entries;
    };

    // The file's current size and modification time; false when it is not a readable file.
    bool StampOf(const QString &path, Stamp &stamp);
    std::shared_ptr<const void> Find(const QString &path, const std::type_info &type,
                                     const Stamp &stamp);
    void Store(const QString &path, const std::type_info &type, const Stamp &stamp,
               std::shared_ptr<const void> table);
    void Forget(const QString &path, const std::type_info &type);

    std::mutex m_mutex;
    QHash<QString, Slot> m_slots;
};

} // namespace qwc
