#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace inkwright {

// The system's 8-bit character set, as far as file names are concerned: which characters a name
// may hold, and how text becomes bytes.
class CodePage
{
public:
    // The character set of the locale (LC_CTYPE).
    static const CodePage& system();
    static CodePage utf8();
    // A character set by its iconv name, e.g. "WINDOWS-1252"; UTF-8 when the name is unknown.
    static CodePage named(const QByteArray& name);

    bool isUtf8() const { return m_utf8; }

    // The characters a name may hold: LF, CR, 32..126 and what the code page gives for the bytes
    // 128..255. With UTF-8 every character but controls, format characters, line and paragraph
    // separators, surrogates, unassigned and private-use code points.
    bool isAllowed(char32_t c) const;

    // Text to the code page's bytes and back. Characters outside the code page are dropped.
    QByteArray encode(QStringView text) const;
    QString decode(const QByteArray& bytes) const;

private:
    CodePage() = default;

    bool m_utf8 = true;
    QByteArray m_name;
    // For a single-byte code page: the character of each byte 128..255 (0 where there is none).
    std::vector<char32_t> m_upperHalf;
};

// `text` with only the characters of `set` kept (keep = true) or removed (keep = false).
QString FilterChars(QStringView text, QStringView set, bool keep);

// `text` with only the characters a file name may hold on `codePage`.
QString KeepAllowedChars(QStringView text, const CodePage& codePage);

} // namespace inkwright
