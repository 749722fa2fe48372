#pragma once

#include "engine/files/filecopy.h"
#include "engine/journal/journalformat.h"

#include <QString>

namespace inkwright {

// The facts of the regular file at `path` (a symbolic link is not followed). Throws
// RunTimeError when it cannot be read.
CopyFacts DescribeCopy(const QString& path);

// The facts of the regular file at `path` (a symbolic link is not followed) whose bytes have the
// SHA-256 digest `digest`, known from the bytes it was written with. Throws RunTimeError when it
// cannot be read.
CopyFacts DescribeWrittenCopy(const QString& path, const QByteArray& digest);

// The facts of the file open at `fd`, whose status is `status`.
CopyFacts DescribeOpenFile(int fd, const struct stat& status, const QString& what);

} // namespace inkwright
