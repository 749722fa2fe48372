/*
 * Opens a document path through OpenRegularFile and turns each kind of failure into its own
 * DocumentError code.
 */
#include "engine/native/common/documentfile.h"

#include "runtime/runtimeerror.h"

#include <cstring>

namespace inkwright {

RegularFile OpenDocumentFile(const QString& path)
{
    RegularFile file = OpenRegularFile(path);
    if (file.fd.isOpen()) {
        return file;
    }
    // No descriptor with an error of 0 means the path exists but is not a regular file.
    if (file.openError == 0) {
        throw DocumentError(DocumentErrorCode::NotARegularFile,
            QStringLiteral("The document cannot be opened: it is not a regular file."));
    }
    // Any other error, such as EACCES, is reported as Corrupt.
    const bool missing = file.openError == ENOENT || file.openError == ENOTDIR;
    throw DocumentError(missing ? DocumentErrorCode::NotFound : DocumentErrorCode::Corrupt,
        QStringLiteral("The document cannot be opened: %1.")
            .arg(QString::fromLocal8Bit(std::strerror(file.openError))));
}

} // namespace inkwright
