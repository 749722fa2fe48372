#pragma once

#include <QByteArray>
#include <QString>

namespace inkwright {

// The SHA-256 digest, in hexadecimal, of every byte of the file open at `fd` (read from its
// start). Throws RunTimeError naming `what` when it cannot be read.
QByteArray Sha256Hex(int fd, const QString& what);

} // namespace inkwright
