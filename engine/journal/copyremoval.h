#pragma once

#include "engine/files/copyidentity.h"

#include <QString>

namespace inkwright {

// What undo did with one copy a run made.
struct UndoStep
{
    enum class Result {
        Removed,
        // Already gone: nothing to do.
        Gone,
        // Left alone, for `reason`.
        Kept,
    };

    QString target;
    Result result = Result::Kept;
    QString reason;
};

// Whether a journal knows the file of a copy or only its bytes.
enum class CopyCheck {
    // The device and inode, size, modification time and digest must all match.
    FileAndBytes,
    // Journals of version 1: the size, modification time and digest must match.
    BytesOnly,
};

// Removes the file at `target` only while it is the copy `copy`. Its folder is opened without
// following a symbolic link anywhere on the way, and the file in it without following one either;
// once it matched, the file is moved aside to a private name in the same folder and removed only
// when that name still holds the very file that was checked; otherwise it is moved back. The
// name `target` is never taken for a file other than the one checked.
UndoStep RemoveCopy(const QString& target, const CopyIdentity& copy, CopyCheck check);

} // namespace inkwright
