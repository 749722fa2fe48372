#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>
#include <utility>
#include <vector>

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
    // Gives the descriptor up to a new owner.
    int release() { return std::exchange(m_fd, -1); }
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};

// A file opened for reading only when it is a regular file.
struct RegularFile
{
    // Invalid when the file could not be opened or is not a regular file.
    FileDescriptor fd;
    struct stat status
    {
    };
    // The error of a failed open; 0 when the file opened but is not a regular file.
    int openError = 0;
};

// The path through which this process reaches the file open at `fd` itself (/proc/self/fd/N),
// with no look-up of the file's name.
QByteArray OwnDescriptorPath(int fd);

// Opens `path` for reading without ever blocking: its type is known before it is opened, so a
// folder, FIFO, socket or device is never opened for reading, and the file opened is the one
// looked at (same device and inode).
RegularFile OpenRegularFile(const QString& path);

// Creates a new file named .inkwright-XXXXXX.tmp (the Xs made unique) in `folder`, exclusively
// and readable by its owner only; `path` receives its path. Throws RunTimeError on failure.
FileDescriptor CreateUniqueFile(const QString& folder, QString& path);

// Copies every byte from `from` (read from its start) to `to`. Throws RunTimeError naming
// `source` when reading fails and `destination` when writing fails (a full disk included).
void CopyBytes(int from, int to, const QString& source, const QString& destination);

// Waits until the data written to `fd` is on the disk. Throws RunTimeError naming `destination`.
void SyncData(int fd, const QString& destination);

// Puts the data of a group of files on the disk with one syncfs per file system: far cheaper than
// an fdatasync of each file, which waits for the disk once per file.
class FileSystemSync
{
public:
    // Waits until the data written to `fd` is on the disk, by syncing its file system unless this
    // group already did. Throws RunTimeError naming `what`.
    void cover(int fd, const QString& what);

private:
    std::vector<dev_t> m_synced;
};

// The description of the C library's last error, for messages.
QString LastErrorText();

} // namespace inkwright
