/*
 * Backs MemoryFile with an anonymous memfd and exposes it through /proc/self/fd, so readers that
 * take a path can open it. Each write truncates the file and then writes the whole buffer from
 * offset 0, and every failure throws std::runtime_error.
 */
#include "fuzz/support/memoryfile.h"

#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace inkwright::fuzz {

MemoryFile::MemoryFile()
    : m_fd(memfd_create("inkwright-fuzz-input", MFD_CLOEXEC))
{
    if (m_fd < 0) {
        throw std::runtime_error("memfd_create failed");
    }
    // The path goes through the process's own descriptor table and stays valid while m_fd is open.
    m_path = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
}

MemoryFile::~MemoryFile()
{
    ::close(m_fd);
}

QString MemoryFile::write(const uint8_t* data, size_t size)
{
    // Truncating first ensures a shorter input leaves none of the previous input's bytes.
    if (::ftruncate(m_fd, 0) != 0) {
        throw std::runtime_error("ftruncate failed");
    }
    size_t done = 0;
    // pwrite may write fewer bytes than asked, so the loop continues at the offset reached so far.
    while (done < size) {
        const ssize_t n = ::pwrite(m_fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0) {
            throw std::runtime_error("pwrite failed");
        }
        done += static_cast<size_t>(n);
    }
    return m_path;
}

} // namespace inkwright::fuzz
