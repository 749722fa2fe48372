#pragma once

#include "engine/native/common/documentreader.h"

#include <QString>

#include <memory>

namespace inkwright::odf {

// Open a text document of the OpenDocument format, packaged (a ZIP file) or flat (one XML file).
// Each throws DocumentError when the file is missing, not a regular file, encrypted, or not a
// readable text document of its form.
std::unique_ptr<DocumentReader> OpenDocument(const QString& path);
std::unique_ptr<DocumentReader> OpenFlatDocument(const QString& path);

} // namespace inkwright::odf
