#pragma once

#include "engine/rename/renamemode.h"
#include "engine/word/documentreader.h"
#include "engine/word/wordautomation.h"

#include <QString>

#include <functional>
#include <limits>
#include <memory>

namespace inkwright::test {

// One reading that a rename makes of a document.
struct ModeReading
{
    RenameMode mode;
    // The words of the new name, which the rename asks the selection for; by default all.
    int wordsWanted = std::numeric_limits<int>::max();
    // The page that PageY reads from.
    int pageY = 1;
};

// The text that a rename in `reading.mode` takes its words from: the first section's header or
// footer, or the selection from the mode's page to the end of the main text. None reads nothing.
QString ReadInMode(WordDocument& document, const ModeReading& reading);

// The same of a document that the reader of one format opened, read as the native reader serves
// a rename, so that the format is read in the modes without the other formats' readers.
QString ReadInMode(DocumentReader& reader, const ModeReading& reading);

// Opens a document of one format; throws DocumentError when it is none.
using DocumentOpener = std::function<std::unique_ptr<DocumentReader>(const QString& path)>;

// Opens `path` and makes every reading that a rename mode makes of a document: the first, second
// and last pages, pages far out of range both ways, the whole story and no words of it, and the
// first section's header and footer. Each reading that fails does so with DocumentError, and the
// next one still runs on the same document, as the engine does after reporting a failed step.
// Any other exception escapes to the caller.
void ReadInEveryMode(const DocumentOpener& open, const QString& path);

} // namespace inkwright::test
