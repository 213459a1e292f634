#include "ChangeNotice.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#ifdef __linux__
#include <linux/io_uring.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#endif

namespace qwc {

namespace {
enum WatchState : std::uint8_t { kUnknown, kWatched, kNever };
} // namespace

class CNoticedFolder
{
public:
    int id = 0;
    QByteArray path; // absolute and clean, in the file system's encoding
    std::atomic<std::uint64_t> count{0};
    std::atomic<std::uint8_t> state{kUnknown}; // written under the registry's lock
    QHash<QByteArray, CNoticedFile *> files;   // under the registry's lock
    std::vector<int> watches;                  // its own and those above it; same lock
};

class CNoticedFile
{
public:
    CNoticedFolder *folder = nullptr;
    QByteArray path; // the folder's path and the name
    std::atomic<std::uint64_t> count{0};
    std::atomic<std::uint8_t> state{kUnknown}; // written under the registry's lock
    int watch = -1;                            // same lock
};

namespace {

// The watches are the program's (one inotify instance, its events read once by whichever
// thread comes first); folders and files are made once and never freed, since threads keep
// pointers to them and may ask after the program's statics are gone.
struct Registry
{
    std::mutex mutex;
    QHash<QByteArray, CNoticedFolder *> folders;
    std::vector<CNoticedFolder *> byId;
    int inotify = -2; // -2 not tried yet, -1 refused
};

Registry &TheRegistry()
{
    static Registry *registry = new Registry;
    return *registry;
}

void LoadCounts(const CNoticedFile &file, CChangeNotice::Counts &counts)
{
    counts.file = file.count.load(std::memory_order_acquire);
    counts.folder = file.folder->count.load(std::memory_order_acquire);
}

} // namespace

CNoticedFile *CChangeNotice::FileOf(const QString &path)
{
#ifdef __linux__
    if (!path.startsWith(u'/'))
        return nullptr;
    const QString clean = QDir::cleanPath(path);
    const qsizetype slash = clean.lastIndexOf(u'/');
    const QByteArray folderPath = QFile::encodeName(slash == 0 ? QStringLiteral("/") : clean.left(slash));
    const QByteArray name = QFile::encodeName(clean.mid(slash + 1));
    if (name.isEmpty())
        return nullptr;
    Registry &registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    CNoticedFolder *&folder = registry.folders[folderPath];
    if (!folder) {
        folder = new CNoticedFolder;
        folder->id = int(registry.byId.size());
        folder->path = folderPath;
        registry.byId.push_back(folder);
    }
    CNoticedFile *&file = folder->files[name];
    if (!file) {
        file = new CNoticedFile;
        file->folder = folder;
        file->path = folderPath + (folderPath.endsWith('/') ? "" : "/") + name;
    }
    return file;
#else
    Q_UNUSED(path);
    return nullptr;
#endif
}

#ifdef __linux__
namespace {

// The folder's own watch: anything done to its entries or to itself.
constexpr std::uint32_t kOwnEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_FROM
                                     | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_DELETE_SELF
                                     | IN_MOVE_SELF;
// A folder above: only its own move or removal changes where the path leads (a folder in the
// path cannot be replaced while it holds entries; moving one reports on its own watch), so busy
// folders such as /tmp wake nobody.
constexpr std::uint32_t kAboveEvents = IN_DELETE_SELF | IN_MOVE_SELF;
// A table file itself: its content or attributes changed under any of its names.
constexpr std::uint32_t kFileEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF
                                      | IN_MOVE_SELF;
constexpr std::uint32_t kGoneEvents = IN_IGNORED | IN_UNMOUNT | IN_DELETE_SELF | IN_MOVE_SELF;
// Events after which a name leads to another file or none.
constexpr std::uint32_t kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

// File systems whose changes all pass through this kernel, so that inotify sees every one.
bool LocalFileSystem(unsigned long type)
{
    switch (type) {
    case 0xEF53:     // ext2, ext3, ext4
    case 0x58465342: // xfs
    case 0x9123683E: // btrfs
    case 0x01021994: // tmpfs
    case 0x858458F6: // ramfs
    case 0xF2F52010: // f2fs
    case 0x2FC12FC1: // zfs
    case 0xCA451A4E: // bcachefs
    case 0x794C7630: // overlayfs (the layers below are read-only images)
    case 0x52654973: // reiserfs
    case 0x3153464A: // jfs
    case 0x4D44:     // vfat
    case 0x2011BAB0: // exfat
    case 0x7366746E: // ntfs3
        return true;
    default:
        return false;
    }
}

// An io_uring with one poll for the readiness of one file descriptor at a time. Its completion
// ring is mapped into the program, so a completion is seen by reading memory.
class CPollRing
{
public:
    CPollRing() = default;
    CPollRing(const CPollRing &) = delete;
    CPollRing &operator=(const CPollRing &) = delete;
    ~CPollRing()
    {
        if (m_sqes != MAP_FAILED)
            munmap(m_sqes, m_sqesSize);
        if (m_cqMap != MAP_FAILED && m_cqMap != m_sqMap)
            munmap(m_cqMap, m_cqMapSize);
        if (m_sqMap != MAP_FAILED)
            munmap(m_sqMap, m_sqMapSize);
        if (m_ring >= 0)
            close(m_ring);
    }

    bool Open(int fd)
    {
        io_uring_params params{};
        // Completions are posted when the thread next leaves the kernel, without interrupting
        // it; kernels before 5.19 refuse the flag and interrupt instead.
        params.flags = IORING_SETUP_COOP_TASKRUN;
        m_ring = int(syscall(__NR_io_uring_setup, 2, &params));
        if (m_ring < 0 && errno == EINVAL) {
            params = io_uring_params{};
            m_ring = int(syscall(__NR_io_uring_setup, 2, &params));
        }
        if (m_ring < 0)
            return false;
        m_sqMapSize = params.sq_off.array + params.sq_entries * sizeof(unsigned);
        m_cqMapSize = params.cq_off.cqes + params.cq_entries * sizeof(io_uring_cqe);
        const bool single = params.features & IORING_FEAT_SINGLE_MMAP;
        if (single)
            m_sqMapSize = m_cqMapSize = std::max(m_sqMapSize, m_cqMapSize);
        m_sqMap = mmap(nullptr, m_sqMapSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE,
                       m_ring, IORING_OFF_SQ_RING);
        if (m_sqMap == MAP_FAILED)
            return false;
        m_cqMap = single ? m_sqMap
                         : mmap(nullptr, m_cqMapSize, PROT_READ | PROT_WRITE,
                                MAP_SHARED | MAP_POPULATE, m_ring, IORING_OFF_CQ_RING);
        if (m_cqMap == MAP_FAILED)
            return false;
        m_sqesSize = params.sq_entries * sizeof(io_uring_sqe);
        m_sqes = mmap(nullptr, m_sqesSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE,
                      m_ring, IORING_OFF_SQES);
        if (m_sqes == MAP_FAILED)
            return false;
        char *sq = static_cast<char *>(m_sqMap);
        char *cq = static_cast<char *>(m_cqMap);
        m_sqHead = reinterpret_cast<unsigned *>(sq + params.sq_off.head);
        m_sqTail = reinterpret_cast<unsigned *>(sq + params.sq_off.tail);
        m_sqMask = reinterpret_cast<unsigned *>(sq + params.sq_off.ring_mask);
        m_sqArray = reinterpret_cast<unsigned *>(sq + params.sq_off.array);
        m_cqHead = reinterpret_cast<unsigned *>(cq + params.cq_off.head);
        m_cqTail = reinterpret_cast<unsigned *>(cq + params.cq_off.tail);
        m_fd = fd;
        return true;
    }

    // Asks for one completion once fd is readable (at once when it is already).
    bool Arm()
    {
        const unsigned tail = *m_sqTail;
        const unsigned index = tail & *m_sqMask;
        io_uring_sqe &sqe = static_cast<io_uring_sqe *>(m_sqes)[index];
        std::memset(&sqe, 0, sizeof sqe);
        sqe.opcode = IORING_OP_POLL_ADD;
        sqe.fd = m_fd;
        std::uint32_t events = POLLIN;
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        events = (events << 16) | (events >> 16); // the kernel reads the mask's halves swapped
#endif
        sqe.poll32_events = events;
        m_sqArray[index] = index;
        __atomic_store_n(m_sqTail, tail + 1, __ATOMIC_RELEASE);
        long done;
        do {
            done = syscall(__NR_io_uring_enter, m_ring, 1, 0, 0, nullptr, 0);
        } while (done < 0 && errno == EINTR && __atomic_load_n(m_sqHead, __ATOMIC_ACQUIRE) != tail + 1);
        return __atomic_load_n(m_sqHead, __ATOMIC_ACQUIRE) == tail + 1;
    }

    bool Completed() const
    {
        return __atomic_load_n(m_cqTail, __ATOMIC_ACQUIRE) != __atomic_load_n(m_cqHead, __ATOMIC_RELAXED);
    }

    // Every completion so far is taken (what it says does not matter: it only says "look").
    void TakeCompletions()
    {
        __atomic_store_n(m_cqHead, __atomic_load_n(m_cqTail, __ATOMIC_ACQUIRE), __ATOMIC_RELEASE);
    }

private:
    int m_ring = -1;
    int m_fd = -1;
    void *m_sqMap = MAP_FAILED;
    void *m_cqMap = MAP_FAILED;
    void *m_sqes = MAP_FAILED;
    std::size_t m_sqMapSize = 0;
    std::size_t m_cqMapSize = 0;
    std::size_t m_sqesSize = 0;
    unsigned *m_sqHead = nullptr;
    unsigned *m_sqTail = nullptr;
    unsigned *m_sqMask = nullptr;
    unsigned *m_sqArray = nullptr;
    unsigned *m_cqHead = nullptr;
    unsigned *m_cqTail = nullptr;
};

// The program's watches: on each table folder, on every folder above one, and on each table
// file's present inode (which reports changes made through any of its names). Every member
// runs under the registry's lock.
class CWatches
{
public:
    explicit CWatches(Registry &registry) : m_registry(registry) {}

    // Reads the events that have come and moves the counts they concern.
    void TakeIn()
    {
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t got = read(m_registry.inotify, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                Handle(*event);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

    // Watches the file and its folder; false (the file system to be asked) when that cannot be
    // done now, or ever for this folder.
    bool Watch(CNoticedFile &file)
    {
        return (file.folder->state.load(std::memory_order_relaxed) == kWatched || WatchFolder(*file.folder))
               && (file.state.load(std::memory_order_relaxed) == kWatched || WatchFile(file));
    }

private:
    enum Role : std::uint8_t { kOwn, kAbove, kFile };
    struct Watcher
    {
        Role role;
        CNoticedFolder *folder; // the table folder (kOwn, kAbove)
        CNoticedFile *file;     // the table file (kFile)
        bool operator==(const Watcher &) const = default;
    };

    void Handle(const inotify_event &event)
    {
        if (event.mask & IN_Q_OVERFLOW) {
            // Events were lost: anything watched may have changed.
            for (CNoticedFolder *folder : m_registry.byId) {
                if (folder->state.load(std::memory_order_relaxed) == kWatched)
                    ChangeAll(*folder);
            }
            return;
        }
        const auto found = m_watchers.find(event.wd);
        if (found == m_watchers.end())
            return;
        const bool gone = event.mask & kGoneEvents;
        const QByteArray name = event.len ? QByteArray(event.name) : QByteArray();
        const std::vector<Watcher> watchers = found->second; // the Forget members edit the lists
        for (const Watcher &watcher : watchers) {
            if (watcher.role == kFile) {
                watcher.file->count.fetch_add(1, std::memory_order_acq_rel);
                if (gone)
                    ForgetFile(*watcher.file);
            } else if (gone) {
                // The path may lead elsewhere now: every file changes, and the folder is
                // watched anew by its path on the next query.
                ChangeAll(*watcher.folder);
                ForgetFolder(*watcher.folder);
            } else if (watcher.role == kOwn && name.isEmpty()) {
                watcher.folder->count.fetch_add(1, std::memory_order_acq_rel);
            } else if (watcher.role == kOwn) {
                if (CNoticedFile *file = watcher.folder->files.value(name)) {
                    file->count.fetch_add(1, std::memory_order_acq_rel);
                    if (event.mask & kNameEvents)
                        ForgetFile(*file); // the name leads to another file now
                }
            }
        }
        if (event.mask & IN_IGNORED)
            m_watchers.erase(event.wd);
    }

    static void ChangeAll(CNoticedFolder &folder)
    {
        for (CNoticedFile *file : std::as_const(folder.files))
            file->count.fetch_add(1, std::memory_order_acq_rel);
        folder.count.fetch_add(1, std::memory_order_acq_rel);
    }

    int AddWatch(const QByteArray &path, std::uint32_t events, const Watcher &watcher)
    {
        const int wd = inotify_add_watch(m_registry.inotify, path.constData(), events | IN_MASK_ADD);
        if (wd < 0)
            return -1;
        std::vector<Watcher> &watchers = m_watchers[wd];
        if (std::find(watchers.begin(), watchers.end(), watcher) == watchers.end())
            watchers.push_back(watcher);
        return wd;
    }

    void DropWatch(int wd, const Watcher &watcher)
    {
        const auto found = m_watchers.find(wd);
        if (found == m_watchers.end())
            return;
        std::erase(found->second, watcher);
        if (found->second.empty()) {
            inotify_rm_watch(m_registry.inotify, wd);
            m_watchers.erase(found);
        }
    }

    bool WatchFolder(CNoticedFolder &folder)
    {
        if (folder.state.load(std::memory_order_relaxed) == kNever)
            return false;
        struct statfs system {};
        if (statfs(folder.path.constData(), &system) != 0)
            return false; // missing for now: tried again on the next query
        if (!LocalFileSystem(static_cast<unsigned long>(system.f_type))) {
            folder.state.store(kNever, std::memory_order_release);
            return false;
        }
        // Through a symbolic link the path can change without an event on the folders.
        char *real = realpath(folder.path.constData(), nullptr);
        if (!real)
            return false;
        const bool direct = folder.path == real;
        std::free(real);
        if (!direct) {
            folder.state.store(kNever, std::memory_order_release);
            return false;
        }
        // From the root down, so that a folder moved while this runs is seen by the watch above.
        QByteArray at("/");
        for (const QByteArray &part : folder.path.mid(1).split('/')) {
            if (part.isEmpty())
                break; // the root itself
            const int wd = AddWatch(at, kAboveEvents | IN_ONLYDIR, Watcher{kAbove, &folder, nullptr});
            if (wd < 0)
                return FolderFailed(folder);
            folder.watches.push_back(wd);
            if (!at.endsWith('/'))
                at += '/';
            at += part;
        }
        const int wd = AddWatch(at, kOwnEvents | IN_ONLYDIR, Watcher{kOwn, &folder, nullptr});
        if (wd < 0)
            return FolderFailed(folder);
        folder.watches.push_back(wd);
        folder.state.store(kWatched, std::memory_order_release);
        // Tables kept while nothing watched are checked against their files once.
        folder.count.fetch_add(1, std::memory_order_acq_rel);
        return true;
    }

    bool FolderFailed(CNoticedFolder &folder)
    {
        const int error = errno;
        ForgetFolder(folder);
        // A folder missing or closed for now is tried again; a full watch table is not.
        if (error != ENOENT && error != ENOTDIR && error != EACCES)
            folder.state.store(kNever, std::memory_order_release);
        return false;
    }

    // Watches the file's present inode; false while there is no file.
    bool WatchFile(CNoticedFile &file)
    {
        const int wd = AddWatch(file.path, kFileEvents, Watcher{kFile, nullptr, &file});
        if (wd < 0)
            return false;
        file.watch = wd;
        file.state.store(kWatched, std::memory_order_release);
        file.folder->count.fetch_add(1, std::memory_order_acq_rel);
        return true;
    }

    void ForgetFile(CNoticedFile &file)
    {
        if (file.state.load(std::memory_order_relaxed) != kWatched)
            return;
        file.state.store(kUnknown, std::memory_order_release);
        DropWatch(file.watch, Watcher{kFile, nullptr, &file});
        file.watch = -1;
    }

    void ForgetFolder(CNoticedFolder &folder)
    {
        if (folder.state.load(std::memory_order_relaxed) == kWatched)
            folder.state.store(kUnknown, std::memory_order_release);
        for (int wd : folder.watches) {
            DropWatch(wd, Watcher{kOwn, &folder, nullptr});
            DropWatch(wd, Watcher{kAbove, &folder, nullptr});
        }
        folder.watches.clear();
        for (CNoticedFile *file : std::as_const(folder.files))
            ForgetFile(*file);
    }

    Registry &m_registry;
    std::unordered_map<int, std::vector<Watcher>> m_watchers;
};

// The program's watches, with the inotify instance made on first use; null when refused.
// The registry's lock is held.
CWatches *TheWatches(Registry &registry)
{
    static CWatches *watches = nullptr;
    if (registry.inotify == -2) {
        registry.inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (registry.inotify >= 0)
            watches = new CWatches(registry);
    }
    return watches;
}

// Each thread's own ring polling the program's inotify instance: the kernel completes the
// poll of every thread when an event comes, so a thread learns of it by reading its ring.
class CThreadNotice
{
public:
    bool Open(int inotify) { return m_ring.Open(inotify) && m_ring.Arm(); }

    bool Current(CNoticedFile &file, CChangeNotice::Counts &counts)
    {
        Registry &registry = TheRegistry();
        if (m_ring.Completed()) {
            m_ring.TakeCompletions();
            {
                std::lock_guard lock(registry.mutex);
                TheWatches(registry)->TakeIn();
            }
            if (!m_ring.Arm())
                m_broken = true; // from now on this thread asks the file system
        }
        bool watched = !m_broken && file.folder->state.load(std::memory_order_acquire) == kWatched
                       && file.state.load(std::memory_order_acquire) == kWatched;
        if (!watched && !m_broken) {
            std::lock_guard lock(registry.mutex);
            watched = TheWatches(registry)->Watch(file);
        }
        LoadCounts(file, counts);
        return watched;
    }

private:
    CPollRing m_ring;
    bool m_broken = false;
};

// Plain thread-local values (no guard on access); the notice itself is freed at thread exit,
// after which the thread asks the file system.
struct ThreadSlot
{
    CThreadNotice *notice = nullptr;
    bool tried = false;
};
thread_local ThreadSlot t_slot;

struct ThreadReaper
{
    ~ThreadReaper()
    {
        delete t_slot.notice;
        t_slot.notice = nullptr;
    }
};

CThreadNotice *ThisThreadsNotice()
{
    if (t_slot.tried)
        return t_slot.notice;
    t_slot.tried = true;
    thread_local ThreadReaper reaper;
    (void)reaper;
    int inotify;
    {
        Registry &registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        if (!TheWatches(registry))
            return nullptr;
        inotify = registry.inotify;
    }
    auto notice = std::make_unique<CThreadNotice>();
    if (notice->Open(inotify))
        t_slot.notice = notice.release();
    return t_slot.notice;
}

} // namespace
#endif

bool CChangeNotice::Current(CNoticedFile &file, Counts &counts)
{
#ifdef __linux__
    if (CThreadNotice *notice = ThisThreadsNotice())
        return notice->Current(file, counts);
#endif
    LoadCounts(file, counts);
    return false;
}

} // namespace qwc
