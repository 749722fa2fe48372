#pragma once

#include "engine/files/filecopy.h"

#include <QString>

#include <optional>

namespace inkwright {

// A folder held open, so that every later step acts on the folder that was opened, whatever its
// path comes to name meanwhile.
class PinnedFolder
{
public:
    // Nothing when `path` is not a folder that can be opened.
    static std::optional<PinnedFolder> Open(const QString& path);

    int fd() const { return m_fd.get(); }
    // The folder's path as the system resolves it now: no symbolic link on the way.
    QString realPath() const;
    // True when `path` leads to this very folder.
    bool isReachedBy(const QString& path) const;

private:
    explicit PinnedFolder(FileDescriptor fd)
        : m_fd(std::move(fd))
    { }

    FileDescriptor m_fd;
};

// Creates a file without a name in `folder`, readable and writable by its owner only; it vanishes
// when its last descriptor is closed unless it is given a name first. Nothing when the file
// system cannot make such files (some network and FUSE file systems) or the folder refuses one.
std::optional<FileDescriptor> CreateNamelessFile(const PinnedFolder& folder);

// A path to the file open at `fd` that this process and other processes of this user can open,
// while the descriptor stays open.
QString PathOfOpenFile(int fd);

// True when `path` is a path to an open file, as PathOfOpenFile() makes.
bool IsPathOfOpenFile(const QString& path);

// Gives the nameless file open at `fd` the name `name` in `folder`, never replacing an existing
// name. Returns false when the name is taken. Throws RunTimeError naming `target` otherwise.
bool NameNamelessFile(
    int fd, const PinnedFolder& folder, const QString& name, const QString& target);

} // namespace inkwright
