#pragma once

#include "engine/native/common/documentreader.h"

#include <QString>

#include <functional>

namespace inkwright::fuzz {

// Opens a document of one format; throws DocumentError when it is none.
using DocumentOpener = std::function<std::unique_ptr<DocumentReader>(const QString& path)>;

// Opens `path` and runs every reading that a rename mode makes of a document: the page count,
// the text from the first, second, last and out-of-range pages, and the first section's header
// and footer. Each reading that fails does so with DocumentError, and the next one still runs
// on the same document, as the engine does after reporting a failed step. Any other exception
// escapes to the caller.
void ReadInEveryMode(const DocumentOpener& open, const QString& path);

} // namespace inkwright::fuzz
