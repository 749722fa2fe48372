#include "../nativeformats.h"

#include "../../runtimeerror.h"

namespace inkwright {

std::unique_ptr<DocumentReader> OpenOoxmlDocument(const QString&)
{
    throw DocumentError(DocumentErrorCode::Unsupported,
                        QStringLiteral("Office Open XML documents are not read yet."));
}

} // namespace inkwright
