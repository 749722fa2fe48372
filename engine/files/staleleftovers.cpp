#include "engine/files/staleleftovers.h"

#include "engine/files/filecopy.h"

#include <QFile>
#include <QSet>

#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace inkwright {

namespace {

constexpr std::time_t OneDay = 24 * 60 * 60;

// .inkwright- followed by six characters, then `ending`.
bool isOurName(const char* name, const QByteArray& ending)
{
    const QByteArray text(name);
    const QByteArray prefix(".inkwright-");
    return text.size() == prefix.size() + 6 + ending.size() && text.startsWith(prefix)
        && text.endsWith(ending);
}

bool isStaleAndOurs(int folder, const char* name, mode_t type)
{
    struct stat st
    {
    };
    return ::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && (st.st_mode & S_IFMT) == type
        && st.st_uid == ::geteuid() && st.st_mtime < std::time(nullptr) - OneDay;
}

// Calls `visit` with every entry name of the folder open as `folder`.
void forEachEntry(int folder, const std::function<void(const char*)>& visit)
{
    const int listed = ::dup(folder);
    DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        if (listed >= 0) {
            ::close(listed);
        }
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        visit(entry->d_name);
    }
    ::closedir(entries);
}

FileDescriptor openFolder(int parent, const char* name, int flags = 0)
{
    return FileDescriptor(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags));
}

void removeScratchFolder(int parent, const char* name)
{
    const FileDescriptor folder = openFolder(parent, name, O_NOFOLLOW);
    if (!folder.isOpen()) {
        return;
    }
    forEachEntry(folder.get(), [&](const char* entry) {
        if (isOurName(entry, ".tmp")) {
            ::unlinkat(folder.get(), entry, 0);
        }
    });
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

// True the first time a folder is named in this process. One sweep per folder is enough: what
// this process leaves it removes itself, and the many writers of a parallel run would otherwise
// each list the same folders again.
bool firstSweepOf(const QString& folder)
{
    static std::mutex mutex;
    static QSet<QString> swept;
    const std::lock_guard lock(mutex);
    if (swept.contains(folder)) {
        return false;
    }
    swept.insert(folder);
    return true;
}

} // namespace

void RemoveStaleScratchFolders(const QString& temporaryFolder)
{
    if (!firstSweepOf(temporaryFolder)) {
        return;
    }
    const FileDescriptor folder
        = openFolder(AT_FDCWD, QFile::encodeName(temporaryFolder).constData());
    forEachEntry(folder.get(), [&](const char* name) {
        if (isOurName(name, {}) && isStaleAndOurs(folder.get(), name, S_IFDIR)) {
            removeScratchFolder(folder.get(), name);
        }
    });
}

void RemoveStaleCopies(const QString& destinationFolder)
{
    if (!firstSweepOf(destinationFolder)) {
        return;
    }
    const FileDescriptor folder
        = openFolder(AT_FDCWD, QFile::encodeName(destinationFolder).constData());
    forEachEntry(folder.get(), [&](const char* name) {
        if (isOurName(name, ".tmp") && isStaleAndOurs(folder.get(), name, S_IFREG)) {
            ::unlinkat(folder.get(), name, 0);
        }
    });
}

} // namespace inkwright
