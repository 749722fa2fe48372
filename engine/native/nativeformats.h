#pragma once

#include "engine/word/documentreader.h"

#include <QString>

#include <memory>

namespace inkwright {

// Opens the document at `path` with the reader of its format, chosen from the file's content.
// Throws DocumentError when the file is missing, not a regular file, or not a readable document
// of a format read natively.
std::unique_ptr<DocumentReader> OpenNativeDocument(const QString& path);

} // namespace inkwright
