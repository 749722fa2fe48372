/*
 * Packs a file's device, inode, size and nanosecond modification time with a given digest into one
 * identity.
 */
#include "engine/files/copyidentity.h"

namespace inkwright {

CopyIdentity IdentityOf(const struct stat& status, const QByteArray& digest)
{
    return { quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
        qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec, digest };
}

} // namespace inkwright
