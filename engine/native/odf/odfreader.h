#pragma once

#include "engine/word/documentreader.h"

#include <QString>

#include <memory>

namespace inkwright::odf {

// Opens an OpenDocument text kept as a package (a ZIP file). Throws DocumentError when the file is
// missing, not a regular file, encrypted, or not a readable text document of this format.
std::unique_ptr<DocumentReader> OpenDocument(const QString& path);

// Opens an OpenDocument text kept flat, as one XML file. Throws DocumentError when the file is
// missing, not a regular file, or not a readable text document of this format.
std::unique_ptr<DocumentReader> OpenFlatDocument(const QString& path);

} // namespace inkwright::odf
