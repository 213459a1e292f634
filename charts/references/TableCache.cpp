#include "TableCache.h"

#include <QFile>

#include <sys/stat.h>

namespace qwc {

std::string CTableCache::Key(const QString &path, const std::type_info &type)
{
    std::string key = path.toStdString();
    key.push_back('\0');
    key += type.name();
    return key;
}

bool CTableCache::StampOf(const QString &path, Stamp &stamp)
{
    if (path.isEmpty())
        return false;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    stamp.size = std::int64_t(info.st_size);
    stamp.modifiedNs = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

std::shared_ptr<const void> CTableCache::Find(const std::string &key, const Stamp &stamp)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_entries.find(key);
    if (it == m_entries.end() || !(it->second.stamp == stamp))
        return nullptr;
    return it->second.table;
}

void CTableCache::Store(const std::string &key, const Stamp &stamp,
                        std::shared_ptr<const void> table)
{
    std::lock_guard lock(m_mutex);
    m_entries[key] = Entry{stamp, std::move(table)};
}

void CTableCache::Forget(const std::string &key)
{
    std::lock_guard lock(m_mutex);
    m_entries.erase(key);
}

void CTableCache::Clear()
{
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

} // namespace qwc
