#pragma once

#include "runtime/eventpump.h"

#include <QString>

namespace inkwright {

// File system helpers that never raise: every failure reads as false or as doing nothing.

// True when the last-modified time of `path` can be read.
bool FileExists(const QString& path);

// True when `path` names an existing folder.
bool FolderExists(const QString& path);

// True when `path` names an existing regular file (never a folder, FIFO, socket or device).
bool IsRegularFile(const QString& path);

// Lets the window process its pending events, then deletes the file at `path`, read-only files
// included. A missing file is no error.
void RemoveFile(const QString& path, EventPump& pump);

} // namespace inkwright
