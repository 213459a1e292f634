#include "TableCache.h"

#include <QFile>

#include <sys/stat.h>

namespace qwc {

bool CTableCache::StampOf(const QString &path, Stamp &stamp)
{
    // The encoded name is kept per path; the file itself is asked on every query.
    QByteArray native;
    {
        std::lock_guard lock(m_mutex);
        Slot &slot = m_slots[path];
        if (slot.native.isEmpty())
            slot.native = QFile::encodeName(path);
        native = slot.native;
    }
    struct stat info {};
    if (::stat(native.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    stamp.size = std::int64_t(info.st_size);
    stamp.modifiedNs = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

std::shared_ptr<const void> CTableCache::Find(const QString &path, const std::type_info &type,
                                              const Stamp &stamp)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_slots.constFind(path);
    if (it == m_slots.cend())
        return nullptr;
    for (const Entry &entry : it->entries) {
        if (*entry.type == type)
            return entry.stamp == stamp ? entry.table : nullptr;
    }
    return nullptr;
}

void CTableCache::Store(const QString &path, const std::type_info &type, const Stamp &stamp,
                        std::shared_ptr<const void> table)
{
    std::lock_guard lock(m_mutex);
    Slot &slot = m_slots[path];
    for (Entry &entry : slot.entries) {
        if (*entry.type == type) {
            entry.stamp = stamp;
            entry.table = std::move(table);
            return;
        }
    }
    slot.entries.push_back(Entry{&type, stamp, std::move(table)});
}

void CTableCache::Forget(const QString &path, const std::type_info &type)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_slots.find(path);
    if (it == m_slots.end())
        return;
    auto &entries = it->entries;
    for (auto e = entries.begin(); e != entries.end(); ++e) {
        if (*e->type == type) {
            entries.erase(e);
            return;
        }
    }
}

void CTableCache::Clear()
{
    std::lock_guard lock(m_mutex);
    m_slots.clear();
}

} // namespace qwc
