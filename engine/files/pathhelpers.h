#pragma once

#include "engine/files/pathstyle.h"

#include <QString>
#include <QStringView>

namespace inkwright {

// Pure functions over path strings in a path style; none touches the file system.

// The text after the last separator; the whole text when it holds none; empty when it ends with
// one.
QString FileNameOf(QStringView path, PathStyle style = HostPathStyle());

// The text up to and including the last separator; empty when it holds none.
QString FolderOf(QStringView path, PathStyle style = HostPathStyle());

// The text before its last "." (anywhere in the text, a folder name included), unless that "."
// is the first character or there is none.
QString StripExtension(QStringView text);

// The text after the last "." anywhere in the path; the whole path when it holds no ".".
QString ExtensionOf(QStringView path);

// Doubled separators made single: each non-overlapping pair becomes one. A leading run of
// separators becomes exactly two with the Windows style (a network share) and exactly one with
// the POSIX style.
QString CollapseBackslashes(QStringView path, PathStyle style = HostPathStyle());

} // namespace inkwright
