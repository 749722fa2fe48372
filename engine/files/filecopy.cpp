/*
 * Low-level file handling on Linux descriptors: opening only regular files without blocking,
 * creating unique temporary files, copying bytes, and putting written data on the disk. Bytes are
 * copied in the kernel or, failing that, through a buffer. Data reaches the disk one file at a
 * time or once per file system. FileDescriptor owns each descriptor, so every early return or
 * throw closes it. Failures throw RunTimeError carrying LastErrorText.
 */
#include "engine/files/filecopy.h"

#include "runtime/runtimeerror.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace inkwright {

FileDescriptor::~FileDescriptor()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

QByteArray OwnDescriptorPath(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

QString LastErrorText()
{
    // errno is read at the time of the call, so this must come straight after the failing call,
    // before anything else can change it.
    return QString::fromLocal8Bit(std::strerror(errno));
}

namespace {

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens the file that `located` names for reading, through its descriptor, so that the name is
// not looked up a second time; by name (checked by the caller) where /proc is not mounted.
FileDescriptor reopenForReading(int located, const QByteArray& name)
{
    constexpr int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    // Reopening /proc/self/fd/N opens the same file as the O_PATH descriptor. ENOENT there means
    // /proc is absent, and only then is the name opened again.
    FileDescriptor fd(::open(OwnDescriptorPath(located).constData(), flags));
    if (!fd.isOpen() && errno == ENOENT) {
        fd = FileDescriptor(::open(name.constData(), flags));
    }
    return fd;
}

} // namespace

RegularFile OpenRegularFile(const QString& path)
{
    RegularFile file;
    const QByteArray name = QFile::encodeName(path);
    // A descriptor that only names the file lets its type be known without opening it: even an
    // open that does not block wakes a writer waiting on a FIFO.
    const FileDescriptor located(::open(name.constData(), O_PATH | O_CLOEXEC));
    if (!located.isOpen()) {
        // openError keeps the look-up's error. A file that is not regular, or whose status cannot
        // be read, returns with no descriptor and openError 0.
        file.openError = errno;
        return file;
    }
    struct stat seen
    {
    };
    if (::fstat(located.get(), &seen) != 0 || !S_ISREG(seen.st_mode)) {
        return file;
    }
    file.fd = reopenForReading(located.get(), name);
    if (!file.fd.isOpen()) {
        file.openError = errno;
    } else if (::fstat(file.fd.get(), &file.status) != 0 || !sameFile(file.status, seen)) {
        // Another file took the name between the look and an open by name.
        file.fd = FileDescriptor();
    }
    return file;
}

FileDescriptor CreateUniqueFile(const QString& folder, QString& path)
{
    QByteArray name = QFile::encodeName(folder);
    if (!name.endsWith('/')) {
        name += '/';
    }
    name += ".inkwright-XXXXXX.tmp";
    // The 4 is the length of the ".tmp" suffix, which mkostemps keeps while replacing the six Xs;
    // the file is created exclusively with mode 0600.
    const int fd = ::mkostemps(name.data(), 4, O_CLOEXEC);
    if (fd < 0) {
        throw RunTimeError(
            QStringLiteral("Cannot create a file in %1: %2")
                .arg(folder.isEmpty() ? QStringLiteral("\"\"") : folder, LastErrorText()));
    }
    path = QFile::decodeName(name);
    return FileDescriptor(fd);
}

namespace {

// Copies inside the kernel. False when the file systems cannot, before anything was copied.
bool copyInKernel(int from, int to, const QString& destination)
{
    for (bool first = true;; first = false) {
        // Null offsets make each call advance both descriptors' own positions. A call moves at
        // most 1 GiB, and a return of 0 means the source is exhausted.
        const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
        if (n == 0) {
            return true;
        }
        if (n > 0) {
            continue;
        }
        if (errno == EINTR) {
            continue;
        }
        // Only the first call may fall back to the buffered copy; once bytes have moved in the
        // kernel, any error is thrown.
        if (first
            && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP
                || errno == EBADF)) {
            return false;
        }
        throw RunTimeError(QStringLiteral("Cannot write %1: %2").arg(destination, LastErrorText()));
    }
}

} // namespace

void CopyBytes(int from, int to, const QString& source, const QString& destination)
{
    // The copy starts at the source's beginning, whatever its position was before.
    if (::lseek(from, 0, SEEK_SET) < 0) {
        throw RunTimeError(QStringLiteral("Cannot read %1: %2").arg(source, LastErrorText()));
    }
    if (copyInKernel(from, to, destination)) {
        return;
    }
    char buffer[128 * 1024];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            throw RunTimeError(QStringLiteral("Cannot read %1: %2").arg(source, LastErrorText()));
        }
        if (n == 0) {
            return;
        }
        // write may take fewer bytes than asked, so the loop writes the rest of the chunk from
        // where it stopped.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) {
                continue;
            }
            if (w < 0) {
                throw RunTimeError(
                    QStringLiteral("Cannot write %1: %2").arg(destination, LastErrorText()));
            }
            done += w;
        }
    }
}

void SyncData(int fd, const QString& destination)
{
    while (::fdatasync(fd) != 0) {
        if (errno != EINTR) {
            throw RunTimeError(
                QStringLiteral("Cannot write %1: %2").arg(destination, LastErrorText()));
        }
    }
}

void FileSystemSync::cover(int fd, const QString& what)
{
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0) {
        throw RunTimeError(QStringLiteral("Cannot write %1: %2").arg(what, LastErrorText()));
    }
    // One syncfs has already flushed every file on this device for this group, so later files
    // there need none.
    if (std::find(m_synced.begin(), m_synced.end(), status.st_dev) != m_synced.end()) {
        return;
    }
    if (::syncfs(fd) != 0) {
        throw RunTimeError(QStringLiteral("Cannot write %1: %2").arg(what, LastErrorText()));
    }
    // A device is recorded only after its sync succeeds, so a failed sync is tried again for the
    // next file on it.
    m_synced.push_back(status.st_dev);
}

} // namespace inkwright
