#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <sys/stat.h>

namespace inkwright {

// What tells one written copy from every other file, now and later: the file itself (device and
// inode) and the bytes it was written with. A name can be given to another file; an inode that
// still holds the same size, time and digest is the copy.
struct CopyIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    // Lower-case hexadecimal SHA-256 of the content.
    QByteArray sha256;

    bool operator==(const CopyIdentity&) const = default;
};

// The identity of the file whose status is `status` and whose bytes have the digest `digest`.
CopyIdentity IdentityOf(const struct stat& status, const QByteArray& digest);

} // namespace inkwright
