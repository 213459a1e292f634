// Change notices for the folders of the reference tables, so that a kept table can be trusted
// on the query path without asking the file system.
//
// Each table file has a record with two change counts. Its file count moves when an event names
// the file (written, its times or rights changed, created, deleted, renamed or replaced): its
// content may differ even where size and time do not, so it is read again. Its folder count
// moves when the folder may have changed without a named event (a thread began watching it, the
// folder's own attributes changed): the file's size and time then decide. A change of the
// folder itself or of a folder above it (renamed, deleted, replaced, unmounted, events lost)
// moves both.
//
// Every thread that asks has its own notice: on Linux inotify watches on each table folder, on
// every folder above it and on each table file's inode (changes made through another name of
// the file included), whose readiness is polled through io_uring. The kernel posts the completion into a ring that lies in the program's memory
// before it returns to the thread from the system call that made the change, and before it
// next returns to a watching thread of the program from any system call or interrupt; so the
// query path reads memory only. Events are read (system calls) only once a completion is there.
//
// No notice can be had on other systems, for a relative path, a folder reached through a
// symbolic link, a file system other than a local one, or when the kernel refuses inotify or
// io_uring: Current then answers false and the caller asks the file system on every query.
#pragma once

#include <QString>

#include <cstdint>

namespace qwc {

class CNoticedFile; // one table file; made once per path, kept for the program's life

class CChangeNotice
{
public:
    struct Counts
    {
        std::uint64_t file = 0;
        std::uint64_t folder = 0;
        bool operator==(const Counts &) const = default;
    };

    // The record of the file at path; null when no change of that path can be noticed (a
    // relative or empty path, another system).
    static CNoticedFile *FileOf(const QString &path);

    // The file's change counts, after taking in the changes this thread's notice has received.
    // True when this thread's notice watches the file's folder, so that equal counts mean an
    // unchanged file; false when the file system must be asked.
    static bool Current(CNoticedFile &file, Counts &counts);
};

} // namespace qwc
