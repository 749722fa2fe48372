#pragma once

#include "engine/files/pathstyle.h"

#include <QString>

namespace inkwright {

// Where a renamed copy goes: the folder, the name taken from the document (or the source's base
// name), the collision suffix of "!" characters and the source's extension (empty when the
// source has none).
struct TargetParts
{
    QString folder;
    QString name;
    QString suffix;
    QString extension;
};

// The full target path, the name cut so that the path stays within the limits of the path
// style: with the Windows style the whole path within 254 characters; with the POSIX style the
// file name within 254 characters and NAME_MAX bytes, and the whole path within PATH_MAX bytes.
// The cut falls on the name only, never inside a character. Throws RunTimeError when the folder
// leaves no room for a name, DocumentError (NoFreeName) when the collision suffix leaves none.
QString TargetPath(const TargetParts& parts, PathStyle style);

} // namespace inkwright
