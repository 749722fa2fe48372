/*
 * Reads a file through a raw POSIX descriptor. It is opened non-blocking so that opening a FIFO
 * cannot wait for a writer, then checked with fstat to be a regular file before any read. read
 * retries when interrupted and turns other failures into DocumentError.
 */
#include "filebytesource.h"

#include "../../runtimeerror.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace inkwright::odf {

namespace {

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

FileByteSource::FileByteSource(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK keeps the open from waiting on a FIFO. O_NOCTTY stops a terminal from becoming
    // the controlling terminal. O_CLOEXEC keeps the descriptor out of child processes.
    m_fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (m_fd < 0) {
        // A missing file or path component gives NotFound; any other failure, such as a permission
        // error, gives Corrupt.
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        throw DocumentError(missing ? DocumentErrorCode::NotFound : DocumentErrorCode::Corrupt,
            QStringLiteral("The document cannot be opened: %1.").arg(systemReason()));
    }
    struct stat st = {};
    // The check runs on the opened descriptor, so the file checked is the file that gets read.
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(m_fd);
        throw DocumentError(DocumentErrorCode::NotARegularFile,
            QStringLiteral("The document cannot be opened: it is not a regular file."));
    }
}

FileByteSource::~FileByteSource()
{
    ::close(m_fd);
}

qint64 FileByteSource::read(char* data, qint64 maxSize)
{
    for (;;) {
        const ssize_t n = ::read(m_fd, data, static_cast<size_t>(maxSize));
        // Zero is returned at the end of the file.
        if (n >= 0) {
            return n;
        }
        if (errno != EINTR) {
            throw DocumentError(DocumentErrorCode::Corrupt,
                QStringLiteral("The document cannot be read: %1.").arg(systemReason()));
        }
    }
}

} // namespace inkwright::odf
