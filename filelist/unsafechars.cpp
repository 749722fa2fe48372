/*
 * Decides whether a name is unsafe in one of two ways: with UTF-8 by the characters themselves,
 * and otherwise by the bytes the code page gives. Both ways share one code test.
 */
#include "filelist/unsafechars.h"

#include "runtime/codepage.h"

#include <algorithm>

namespace inkwright {

namespace {

bool IsUnsafeCode(char32_t code)
{
    // For example, a tab (9) and code 133 are unsafe, while "A" (65) and code 160 are not.
    return code < 32 || (code >= 127 && code <= 159) || code == u'?';
}

bool HasUnsafeCharacter(QStringView name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        // A valid surrogate pair is a character beyond 16 bits and is skipped whole. A lone
        // surrogate is unsafe.
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate() || IsUnsafeCode(c.unicode())) {
            return true;
        }
    }
    return false;
}

bool HasUnsafeByte(QStringView name, const CodePage& codePage)
{
    // A name of 5 characters that encodes to 4 bytes has lost one character, and so counts as
    // unsafe.
    const QByteArray bytes = codePage.encode(name);
    // Characters the code page lacks are dropped by the encoding; each one counts as "?".
    return bytes.size() != name.size() || std::any_of(bytes.begin(), bytes.end(), [](char byte) {
        return IsUnsafeCode(static_cast<unsigned char>(byte));
    });
}

} // namespace

bool HasUnsafeChars(QStringView name, const CodePage& codePage)
{
    return codePage.isUtf8() ? HasUnsafeCharacter(name) : HasUnsafeByte(name, codePage);
}

} // namespace inkwright
