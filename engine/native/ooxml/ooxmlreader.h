#pragma once

#include "engine/word/documentreader.h"

#include <QString>

#include <memory>

namespace inkwright::ooxml {

// Opens an Office Open XML word-processing document. Throws DocumentError when the file is
// missing, not a regular file, or not a readable document of this format.
std::unique_ptr<DocumentReader> OpenDocument(const QString& path);

} // namespace inkwright::ooxml
