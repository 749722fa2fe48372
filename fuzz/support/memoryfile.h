#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace inkwright::fuzz {

// A file that lives only in memory, for readers that take a path: each input replaces the whole
// content, and nothing is left behind on disk when the process ends, however it ends.
class MemoryFile
{
public:
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Replaces the content with `size` bytes of `data` and returns a path that opens it.
    QString write(const uint8_t* data, size_t size);

private:
    int m_fd;
    QString m_path;
};

} // namespace inkwright::fuzz
