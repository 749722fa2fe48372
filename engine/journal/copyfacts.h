#pragma once

#include "engine/files/copyidentity.h"
#include "engine/files/filecopy.h"

#include <QString>

#include <sys/stat.h>

namespace inkwright {

// The identity of the regular file at `path` (a symbolic link is not followed). Throws
// RunTimeError when it cannot be read.
CopyIdentity DescribeCopy(const QString& path);

// The identity of the file open at `fd`, whose status is `status`: its bytes are read for the
// digest. Throws RunTimeError naming `what` when they cannot be read.
CopyIdentity DescribeOpenFile(int fd, const struct stat& status, const QString& what);

} // namespace inkwright
