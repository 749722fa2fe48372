#pragma once

#include <QStringView>

namespace inkwright {

class CodePage;

// True when `name` holds a character that a folder walk must not follow: in the code page's
// form a code below 32, from 127 to 159, or "?", where a character the code page cannot
// represent counts as "?". With UTF-8 the codes are the characters' own (C0, DEL and C1
// controls), since every byte of a multi-byte character is 128 or more. An empty name is safe.
bool HasUnsafeChars(QStringView name, const CodePage& codePage);

} // namespace inkwright
