#include "engine/journal/copyfacts.h"

#include "engine/files/filedigest.h"
#include "runtime/runtimeerror.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace inkwright {

namespace {

qint64 modifiedNanoseconds(const struct stat& status)
{
    return qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
}

} // namespace

CopyFacts DescribeOpenFile(int fd, const struct stat& status, const QString& what)
{
    return { qint64(status.st_size), modifiedNanoseconds(status), Sha256Hex(fd, what) };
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

CopyFacts DescribeWrittenCopy(const QString& path, const QByteArray& digest)
{
    struct stat status
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
        throw RunTimeError(QStringLiteral("Cannot read %1: %2").arg(path, LastErrorText()));
    }
    return { qint64(status.st_size), modifiedNanoseconds(status), digest };
}

} // namespace inkwright
