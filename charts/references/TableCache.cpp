/*
 * Keeps one slot per path and, in each slot, one parsed table per type. The cache's lock guards
 * the list of slots, and each slot's lock guards its entries; Get holds the latter while it uses
 * Find, Keep, Drop and StampOf. Slots are not removed before the cache goes, so callers may hold
 * on to their pointers.
 */
#include "TableCache.h"

#include <QFile>

#include <sys/stat.h>

namespace qwc {

CTableCache::Slot *CTableCache::SlotFor(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    std::lock_guard lock(m_mutex);
    // The reference points into the hash, so the assignment below fills the new entry; it must not
    // outlive the lock, as another insertion may move it.
    Slot *&slot = m_byPath[path];
    if (!slot) {
        auto made = std::make_unique<Slot>();
        made->m_path = path;
        made->m_native = QFile::encodeName(path);
        made->m_file = CChangeNotice::FileOf(path);
        slot = made.get();
        m_slots.push_back(std::move(made));
    }
    return slot;
}

void CTableCache::Clear()
{
    std::lock_guard lock(m_mutex);
    for (const auto &slot : m_slots) {
        std::lock_guard slotLock(slot->m_mutex);
        // Tables already handed out live on through their shared pointers.
        slot->m_entries.clear();
    }
}

CTableCache::Slot::Entry *CTableCache::Slot::Find(const std::type_info &type)
{
    for (Entry &entry : m_entries) {
        if (*entry.type == type)
            return &entry;
    }
    return nullptr;
}

void CTableCache::Slot::Keep(const std::type_info &type, const Stamp &stamp,
                             const CChangeNotice::Counts &counts, bool trusted,
                             std::shared_ptr<const void> table)
{
    // The pointer holds only until the next Keep or Drop, since both may move the entries.
    Entry *entry = Find(type);
    if (!entry)
        entry = &m_entries.emplace_back();
    entry->type = &type;
    entry->stamp = stamp;
    entry->counts = counts;
    entry->trusted = trusted;
    entry->table = std::move(table);
}

void CTableCache::Slot::Drop(const std::type_info &type)
{
    std::erase_if(m_entries, [&type](const Entry &entry) { return *entry.type == type; });
}

bool CTableCache::Slot::StampOf(Stamp &stamp, bool &single) const
{
    struct stat info {};
    // lstat looks at the name itself and so reveals a link; the stat below then replaces info with
    // the target's size and time.
    if (::lstat(m_native.constData(), &info) != 0)
        return false;
    single = !S_ISLNK(info.st_mode);
    if (!single && ::stat(m_native.constData(), &info) != 0)
        return false;
    if (!S_ISREG(info.st_mode))
        return false;
    stamp.size = std::int64_t(info.st_size);
    stamp.modifiedNs = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

} // namespace qwc
