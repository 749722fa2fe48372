#include "engine/journal/copyfacts.h"

#include "runtime/runtimeerror.h"

#include <QCryptographicHash>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace inkwright {

namespace {

QByteArray sha256Of(int fd, const QString& what)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (off_t offset = 0;;) {
        const ssize_t count = ::pread(fd, buffer.data(), buffer.size(), offset);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            throw RunTimeError(QStringLiteral("Cannot read %1: %2").arg(what, LastErrorText()));
        }
        if (count == 0) {
            return hash.result().toHex();
        }
        hash.addData(QByteArrayView(buffer.constData(), count));
        offset += count;
    }
}

} // namespace

CopyFacts DescribeOpenFile(int fd, const struct stat& status, const QString& what)
{
    const qint64 modified = qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return { qint64(status.st_size), modified, sha256Of(fd, what) };
}

CopyFacts DescribeCopy(const QString& path)
{
    const FileDescriptor fd(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status
    {
    };
    if (!fd.isOpen() || ::fstat(fd.get(), &status) != 0) {
        throw RunTimeError(QStringLiteral("Cannot read %1: %2").arg(path, LastErrorText()));
    }
    return DescribeOpenFile(fd.get(), status, path);
}

} // namespace inkwright
