/*
 * Wraps Linux descriptor calls so that a file can be made without a name inside a folder held
 * open, and given a name only later. PinnedFolder keeps an O_PATH descriptor, and
 * CreateNamelessFile and NameNamelessFile act through it, so a path that comes to name another
 * folder does not redirect them.
 */
#include "engine/files/namelessfile.h"

#include "runtime/runtimeerror.h"

#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace inkwright {

std::optional<PinnedFolder> PinnedFolder::Open(const QString& path)
{
    FileDescriptor fd(
        ::open(QFile::encodeName(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!fd.isOpen()) {
        return std::nullopt;
    }
    return PinnedFolder(std::move(fd));
}

QString PinnedFolder::realPath() const
{
    char target[PATH_MAX];
    const ssize_t size
        = ::readlink(OwnDescriptorPath(m_fd.get()).constData(), target, sizeof target);
    // readlink adds no closing null byte and truncates without saying so, so a result that fills
    // the whole buffer may be cut short and is refused.
    if (size <= 0 || size == ssize_t(sizeof target)) {
        throw RunTimeError(
            QStringLiteral("Cannot tell where a destination folder lies: %1").arg(LastErrorText()));
    }
    return QFile::decodeName(QByteArray(target, size));
}

bool PinnedFolder::isReachedBy(const QString& path) const
{
    struct stat pinned
    {
    };
    struct stat named
    {
    };
    // stat follows symbolic links, so a path that runs through a link to this folder also counts;
    // device and inode together identify the folder.
    return ::fstat(m_fd.get(), &pinned) == 0
        && ::stat(QFile::encodeName(path).constData(), &named) == 0 && pinned.st_dev == named.st_dev
        && pinned.st_ino == named.st_ino;
}

std::optional<FileDescriptor> CreateNamelessFile(const PinnedFolder& folder)
{
    FileDescriptor fd(::openat(folder.fd(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (!fd.isOpen()) {
        return std::nullopt;
    }
    return fd;
}

QString PathOfOpenFile(int fd)
{
    // For process 4120 and descriptor 7 this gives "/proc/4120/fd/7".
    return QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(fd);
}

bool IsPathOfOpenFile(const QString& path)
{
    static const QRegularExpression form(QStringLiteral("^/proc/\\d+/fd/\\d+$"));
    return form.match(path).hasMatch();
}

bool NameNamelessFile(
    int fd, const PinnedFolder& folder, const QString& name, const QString& target)
{
    // Linking a descriptor itself (AT_EMPTY_PATH) needs a privilege; its /proc path does not.
    if (::linkat(AT_FDCWD, OwnDescriptorPath(fd).constData(), folder.fd(),
            QFile::encodeName(name).constData(), AT_SYMLINK_FOLLOW)
        == 0) {
        return true;
    }
    if (errno == EEXIST) {
        return false;
    }
    throw RunTimeError(QStringLiteral("Cannot create %1: %2").arg(target, LastErrorText()));
}

} // namespace inkwright
