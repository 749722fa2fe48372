/*
 * Describes a file as a copy identity: its status together with the SHA-256 digest of its bytes.
 * DescribeCopy opens and checks a path itself, while DescribeOpenFile serves callers that already
 * hold the descriptor and its status.
 */
#include "engine/journal/copyfacts.h"

#include "engine/files/filedigest.h"
#include "engine/files/pathbytes.h"
#include "runtime/runtimeerror.h"

#include <fcntl.h>
#include <unistd.h>

namespace inkwright {

namespace {

void requireRegular(const struct stat& status, const QString& path)
{
    if (!S_ISREG(status.st_mode)) {
        throw RunTimeError(QStringLiteral("Cannot read %1: it is not a regular file").arg(path));
    }
}

} // namespace

CopyIdentity DescribeOpenFile(int fd, const struct stat& status, const QString& what)
{
    return IdentityOf(status, Sha256Hex(fd, what));
}

CopyIdentity DescribeCopy(const QString& path)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO, which requireRegular then refuses before
    // any byte is read.
    const FileDescriptor fd(
        ::open(BytesOfPath(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status
    {
    };
    if (!fd.isOpen() || ::fstat(fd.get(), &status) != 0) {
        throw RunTimeError(QStringLiteral("Cannot read %1: %2").arg(path, LastErrorText()));
    }
    requireRegular(status, path);
    return DescribeOpenFile(fd.get(), status, path);
}

} // namespace inkwright
