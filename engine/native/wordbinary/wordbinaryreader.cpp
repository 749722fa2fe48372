#include "../nativeformats.h"

#include "../../runtimeerror.h"

namespace inkwright {

std::unique_ptr<DocumentReader> OpenWordBinaryDocument(const QString&)
{
    throw DocumentError(DocumentErrorCode::Unsupported,
                        QStringLiteral("Word 97-2003 documents are not read yet."));
}

} // namespace inkwright
