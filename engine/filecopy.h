#pragma once

#include <QByteArray>
#include <QString>

#include <utility>

namespace inkwright {

// An open file descriptor, closed when the holder goes.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1)
        : m_fd(fd)
    { }
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
    { }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};

// Creates a new file named .inkwright-XXXXXX.tmp (the Xs made unique) in `folder`, exclusively
// and readable by its owner only; `path` receives its path. Throws RunTimeError on failure.
FileDescriptor CreateUniqueFile(const QString& folder, QString& path);

// Copies every byte from `from` (read from its start) to `to`. Throws RunTimeError on failure.
void CopyBytes(int from, int to, const QString& what);

// The description of the C library's last error, for messages.
QString LastErrorText();

} // namespace inkwright
