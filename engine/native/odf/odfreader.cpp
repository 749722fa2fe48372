#include "../nativeformats.h"

#include "../../runtimeerror.h"

namespace inkwright {

std::unique_ptr<DocumentReader> OpenOdfDocument(const QString&)
{
    throw DocumentError(DocumentErrorCode::Unsupported,
                        QStringLiteral("OpenDocument documents are not read yet."));
}

std::unique_ptr<DocumentReader> OpenFlatOdfDocument(const QString&)
{
    throw DocumentError(DocumentErrorCode::Unsupported,
                        QStringLiteral("OpenDocument documents are not read yet."));
}

} // namespace inkwright
