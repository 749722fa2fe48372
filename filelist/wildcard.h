#pragma once

#include <QStringView>

namespace inkwright {

// True when the file name `name` matches `pattern` under the rules of a directory search: "*"
// stands for any run of characters, "?" for one, letter case is ignored, a pattern ending in
// ".*" also takes names without an extension (so "*.*" takes every name), and a three-letter
// extension also takes longer extensions that begin with it ("*.doc" takes "a.docx"), as the
// short 8.3 names of other platforms do.
bool MatchesWildcard(QStringView name, QStringView pattern);

} // namespace inkwright
