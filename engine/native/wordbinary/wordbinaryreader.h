#pragma once

#include "engine/word/documentreader.h"

#include <QString>

#include <memory>

namespace inkwright::wordbinary {

// Opens a Word 97-2003 document. Throws DocumentError when the file is missing, not a regular
// file, protected by a password, or not a readable document of this format.
std::unique_ptr<DocumentReader> OpenDocument(const QString& path);

} // namespace inkwright::wordbinary
