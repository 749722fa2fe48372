#pragma once

#include <QtGlobal>

namespace inkwright {

// A forward-only stream of bytes: a part inside a container, or a file.
class ByteSource
{
public:
    virtual ~ByteSource() = default;

    // Reads up to `maxSize` bytes into `data`; 0 at the end. Throws DocumentError on a damaged
    // stream or when the stream grows past the limit its owner set.
    virtual qint64 read(char* data, qint64 maxSize) = 0;
};

} // namespace inkwright
