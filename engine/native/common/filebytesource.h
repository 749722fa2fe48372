#pragma once

#include "engine/files/filecopy.h"
#include "engine/native/common/bytesource.h"

#include <QString>

namespace inkwright {

// A regular file read from its start. Anything but a regular file (a FIFO, a device) is refused
// before a byte is read, so that opening can never block.
class FileByteSource : public ByteSource
{
public:
    // Throws DocumentError (NotFound, NotARegularFile, Corrupt) when the file cannot be read.
    explicit FileByteSource(const QString& path);

    qint64 read(char* data, qint64 maxSize) override;

private:
    FileDescriptor m_fd;
};

} // namespace inkwright
