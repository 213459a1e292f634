// Parsed reference tables kept in memory, so that a calculator need not re-read its table
// file on every query. A table behaves as if read afresh each time: it is read again when its
// file's size or modification time changes, and a file that cannot be read is not remembered
// (the next query tries it again).
//
// One cache belongs to one calculator object (no cache is shared behind the caller's back).
// It is safe to use from several threads.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <unordered_map>
#include <string>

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
        const std::string key = Key(path, typeid(Table));
        Stamp stamp;
        if (!StampOf(path, stamp)) {
            Forget(key);
            return nullptr;
        }
        if (auto kept = Find(key, stamp))
            return std::static_pointer_cast<const Table>(kept);
        auto table = std::make_shared<Table>();
        if (!load(path, *table)) {
            Forget(key);
            return nullptr;
        }
        Store(key, stamp, table);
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
        Stamp stamp;
        std::shared_ptr<const void> table;
    };

    static std::string Key(const QString &path, const std::type_info &type);
    static bool StampOf(const QString &path, Stamp &stamp);
    std::shared_ptr<const void> Find(const std::string &key, const Stamp &stamp);
    void Store(const std::string &key, const Stamp &stamp, std::shared_ptr<const void> table);
    void Forget(const std::string &key);

    std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_entries;
};

} // namespace qwc
