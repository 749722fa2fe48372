#pragma once

#include "../bytesource.h"

#include <QString>

namespace inkwright::odf {

// A regular file read from its start. Anything but a regular file (a FIFO, a device) is refused
// before a byte is read, so that opening can never block.
class FileByteSource : public ByteSource
{
public:
    // Throws DocumentError (NotFound, NotARegularFile, Corrupt) when the file cannot be read.
    explicit FileByteSource(const QString& path);
    ~FileByteSource() override;
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    qint64 read(char* data, qint64 maxSize) override;

private:
    int m_fd = -1;
};

} // namespace inkwright::odf
