/*
 * Reads a document file through a raw descriptor from OpenDocumentFile, so every failure to open
 * arrives as a DocumentError.
 */
#include "engine/native/common/filebytesource.h"

#include "engine/native/common/documentfile.h"
#include "runtime/runtimeerror.h"

#include <cerrno>
#include <cstring>

namespace inkwright {

namespace {

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

FileByteSource::FileByteSource(const QString& path)
    : m_fd(std::move(OpenDocumentFile(path).fd))
{ }

qint64 FileByteSource::read(char* data, qint64 maxSize)
{
    // A read interrupted by a signal is retried. A short read is returned as it is, 0 means the
    // end of the file, and any other failure becomes Corrupt.
    for (;;) {
        const ssize_t n = ::read(m_fd.get(), data, static_cast<size_t>(maxSize));
        if (n >= 0) {
            return n;
        }
        if (errno != EINTR) {
            throw DocumentError(DocumentErrorCode::Corrupt,
                QStringLiteral("The document cannot be read: %1.").arg(systemReason()));
        }
    }
}

} // namespace inkwright
