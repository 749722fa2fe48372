/*
 * Converts between raw path bytes and QString without losing any byte. Valid UTF-8 decodes as
 * text, and each other byte becomes one lone surrogate that BytesOfPath turns back into that byte.
 * EscapedPath and PathFromEscaped build a one-line text form on the same byte view, and both rely
 * on sequenceAt to tell valid sequences from stray bytes.
 */
#include "engine/files/pathbytes.h"

#include <algorithm>

namespace inkwright {

namespace {

// A stray byte b is stored as U+DC00 + b. Only 0x80..0xFF occur, since a byte below 0x80 is always
// valid, so byte 0xE9 becomes U+DCE9.
constexpr char16_t EscapedByteBase = 0xDC00;

// A low surrogate in the range of the escaped bytes that is not the second half of a pair.
bool isEscapedByte(const QString& path, qsizetype at)
{
    const char16_t c = path[at].unicode();
    // A low surrogate right after a high one is the second half of a real supplementary character,
    // not an escaped byte.
    const bool paired = at > 0 && path[at - 1].isHighSurrogate();
    return c >= EscapedByteBase + 0x80 && c <= EscapedByteBase + 0xFF && !paired;
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at `at`, and its code point; 0 when none starts there.
int sequenceAt(const QByteArray& bytes, qsizetype at, char32_t& codePoint)
{
    // Overlong forms, surrogates and values past U+10FFFF are rejected below. C3 A9 gives (0x03 <<
    // 6) | 0x29 = 0xE9 with length 2, while C0 80 gives 0, which is below its minimum of 0x80, so
    // it returns 0.
    const auto lead = static_cast<unsigned char>(bytes[at]);
    int length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[at + i]);
        if (!isContinuation(byte)) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < minimum || codePoint > 0x10FFFF || surrogate ? 0 : length;
}

bool isControl(char32_t codePoint)
{
    // Covers the C0 controls, DEL and the C1 range U+0080..U+009F.
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// The value of the digit `c` as EscapedPath() writes it; -1 for any other character.
int lowerHexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The byte that the escape at `at` (just after its backslash) stands for, and its length.
std::optional<std::pair<char, int>> escapedByteAt(QByteArrayView text, qsizetype at)
{
    if (at >= text.size()) {
        return std::nullopt;
    }
    switch (text[at]) {
    case '\\':
        return std::pair { '\\', 1 };
    case 'n':
        return std::pair { '\n', 1 };
    case 't':
        return std::pair { '\t', 1 };
    case 'x': {
        // Both digits must lie inside the text. Uppercase digits are refused, since
        // QByteArray::number writes lowercase.
        const int high = at + 2 < text.size() ? lowerHexDigit(text[at + 1]) : -1;
        const int low = at + 2 < text.size() ? lowerHexDigit(text[at + 2]) : -1;
        return high < 0 || low < 0 ? std::nullopt
                                   : std::optional(std::pair { char(high * 16 + low), 3 });
    }
    default:
        return std::nullopt;
    }
}

} // namespace

QString PathFromBytes(const QByteArray& bytes)
{
    // Most paths are ASCII, each byte its own character: reading journals of many thousand rows
    // (a resumed run) spends its time here.
    if (std::all_of(bytes.begin(), bytes.end(), [](char byte) { return quint8(byte) < 0x80; })) {
        // ASCII reads the same as Latin-1 and as UTF-8.
        return QString::fromLatin1(bytes);
    }
    QString path;
    path.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t codePoint = 0;
        const int length = sequenceAt(bytes, at, codePoint);
        if (length == 0) {
            // A stray byte takes one character and decoding resumes at the next byte, so "a",
            // 0xE9, "b" gives a, U+DCE9, b.
            path += QChar(char16_t(EscapedByteBase + static_cast<unsigned char>(bytes[at])));
            ++at;
            continue;
        }
        path += QString::fromUcs4(&codePoint, 1);
        at += length;
    }
    return path;
}

QByteArray BytesOfPath(const QString& path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype start = 0;
    // The index runs up to path.size() so that the last run of text is flushed too.
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i == path.size() || isEscapedByte(path, i)) {
            bytes += QStringView(path).sliced(start, i - start).toUtf8();
            if (i < path.size()) {
                bytes += char(path[i].unicode() - EscapedByteBase);
            }
            start = i + 1;
        }
    }
    return bytes;
}

bool HasUndecodableBytes(const QString& path)
{
    for (qsizetype at = 0; at < path.size(); ++at) {
        if (isEscapedByte(path, at)) {
            return true;
        }
    }
    return false;
}

QByteArray EscapedPath(const QString& path)
{
    const QByteArray bytes = BytesOfPath(path);
    QByteArray text;
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        char32_t codePoint = 0;
        const int length = sequenceAt(bytes, at, codePoint);
        if (byte == '\\') {
            text += "\\\\";
        } else if (byte == '\n') {
            text += "\\n";
        } else if (byte == '\t') {
            text += "\\t";
        } else if (length == 0 || isControl(codePoint)) {
            // Each stray byte is written alone. U+0085 is valid as C2 85 but is a control, so it
            // is written "\xc2\x85", because 0x85 read alone starts no sequence.
            text += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0');
        } else {
            text += bytes.mid(at, length);
            // Skips the rest of a multibyte sequence; the loop's increment adds the final step.
            at += length - 1;
        }
    }
    return text;
}

std::optional<QString> PathFromEscaped(QByteArrayView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] != '\\') {
            bytes += text[at];
            continue;
        }
        const auto escaped = escapedByteAt(text, at + 1);
        if (!escaped) {
            return std::nullopt;
        }
        bytes += escaped->first;
        // The loop's increment then moves past the last character of the escape.
        at += escaped->second;
    }
    return PathFromBytes(bytes);
}

} // namespace inkwright
