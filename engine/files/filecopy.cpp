#include "engine/files/filecopy.h"

#include "runtime/runtimeerror.h"

#include <QFile>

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

QString LastErrorText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

RegularFile OpenRegularFile(const QString& path)
{
    RegularFile file;
    file.fd = FileDescriptor(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.fd.isOpen()) {
        file.openError = errno;
    } else if (::fstat(file.fd.get(), &file.status) != 0 || !S_ISREG(file.status.st_mode)) {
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
bool copyInKernel(int from, int to, const QString& what)
{
    for (bool first = true;; first = false) {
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
        if (first
            && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP
                || errno == EBADF)) {
            return false;
        }
        throw RunTimeError(
            QStringLiteral("Cannot write the copy of %1: %2").arg(what, LastErrorText()));
    }
}

} // namespace

void CopyBytes(int from, int to, const QString& what)
{
    if (::lseek(from, 0, SEEK_SET) < 0) {
        throw RunTimeError(QStringLiteral("Cannot read %1: %2").arg(what, LastErrorText()));
    }
    if (copyInKernel(from, to, what)) {
        return;
    }
    char buffer[128 * 1024];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            throw RunTimeError(QStringLiteral("Cannot read %1: %2").arg(what, LastErrorText()));
        }
        if (n == 0) {
            return;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) {
                continue;
            }
            if (w < 0) {
                throw RunTimeError(
                    QStringLiteral("Cannot write the copy of %1: %2").arg(what, LastErrorText()));
            }
            done += w;
        }
    }
}

} // namespace inkwright
