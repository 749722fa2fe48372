#pragma once

#include "engine/files/filecopy.h"

#include <QString>

namespace inkwright {

// Opens a document file for reading; a folder, FIFO, socket or device is refused before a byte is
// read, so that opening never blocks. Throws DocumentError (NotFound, NotARegularFile, Corrupt).
RegularFile OpenDocumentFile(const QString& path);

} // namespace inkwright
