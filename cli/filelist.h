#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

namespace inkwright {

// The absolute paths listed in `from` ("-": `in`), one a line or NUL-separated; empty entries
// are skipped, each path is kept byte for byte (see pathbytes.h). Throws RunTimeError when
// the list cannot be read.
QStringList ReadFileList(const QString& from, QIODevice& in, bool nullSeparated);

} // namespace inkwright
