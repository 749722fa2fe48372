/*
 * Models the locale's character set for file names. named() probes iconv once for each byte
 * 128..255 and keeps the resulting characters in m_upperHalf. isAllowed, encode and decode work
 * from that table, pass ASCII through unchanged, and hand UTF-8 to Qt directly. system() builds
 * the locale's page once, on first call.
 */
#include "runtime/codepage.h"

#include <algorithm>
#include <clocale>
#include <iconv.h>
#include <langinfo.h>

namespace inkwright {

namespace {

// The character that one byte of a code page stands for; 0 when the byte alone stands for
// none (a lead byte of a multi-byte code page, or an unassigned byte).
char32_t decodeByte(iconv_t cd, unsigned char byte)
{
    char in[1] = { static_cast<char>(byte) };
    char32_t out[2] = {};
    char* inPtr = in;
    size_t inLeft = 1;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof out;
    // Resets the converter's shift state so that each byte is decoded alone, unaffected by the
    // byte probed before it.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // A byte counts only when it yields exactly one UTF-32 character; an error or any other amount
    // of output gives 0.
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)
        || outLeft != sizeof out - sizeof(char32_t)) {
        return 0;
    }
    return out[0];
}

bool isNameCharacterInUnicode(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

bool isUtf8Name(const QByteArray& name)
{
    // Example: "utf8" and "UTF-8" match, but "UTF_8" does not.
    const QByteArray n = name.toUpper();
    return n == "UTF-8" || n == "UTF8";
}

// Applies `keep` to each code point of `text`; a lone surrogate is one code point that no set
// holds.
template<typename Keep> QString filterCodePoints(QStringView text, Keep keep)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A valid surrogate pair is tested as one code point and is kept or dropped whole. An
        // unpaired surrogate is tested by its own value.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            if (keep(QChar::surrogateToUcs4(c, text[i + 1]))) {
                result.append(c).append(text[i + 1]);
            }
            ++i;
        } else if (keep(c.unicode())) {
            result.append(c);
        }
    }
    return result;
}

} // namespace

const CodePage& CodePage::system()
{
    static const CodePage page = [] {
        // Adopts the environment's character-type locale so that nl_langinfo reports the user's
        // character set rather than that of the "C" locale. Being static, this runs once per
        // process.
        std::setlocale(LC_CTYPE, "");
        return named(QByteArray(nl_langinfo(CODESET)));
    }();
    return page;
}

CodePage CodePage::utf8()
{
    return CodePage();
}

CodePage CodePage::named(const QByteArray& name)
{
    CodePage page;
    if (isUtf8Name(name)) {
        return page;
    }
    const iconv_t cd = iconv_open("UTF-32LE", name.constData());
    // A name iconv cannot open leaves the UTF-8 page.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return page;
    }
    page.m_utf8 = false;
    page.m_name = name;
    page.m_upperHalf.resize(128);
    for (int byte = 128; byte < 256; ++byte) {
        page.m_upperHalf[byte - 128] = decodeByte(cd, static_cast<unsigned char>(byte));
    }
    iconv_close(cd);
    return page;
}

bool CodePage::isAllowed(char32_t c) const
{
    // Controls below 32 other than LF and CR, and 127, are never allowed. Above 126, a single-byte
    // page allows a character only if some byte 128..255 decodes to it.
    if (c == u'\n' || c == u'\r' || (c >= 32 && c <= 126)) {
        return true;
    }
    if (m_utf8) {
        return c > 127 && isNameCharacterInUnicode(c);
    }
    // c != 0 keeps 0 from matching the entries that mark bytes with no character.
    return c != 0 && std::find(m_upperHalf.begin(), m_upperHalf.end(), c) != m_upperHalf.end();
}

QByteArray CodePage::encode(QStringView text) const
{
    if (m_utf8) {
        return text.toUtf8();
    }
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        // Each UTF-16 unit is looked up alone, so a character outside the Basic Multilingual Plane
        // never matches and is dropped.
        if (c.unicode() < 128) {
            bytes.append(static_cast<char>(c.unicode()));
            continue;
        }
        const auto it = std::find(m_upperHalf.begin(), m_upperHalf.end(), char32_t(c.unicode()));
        if (it != m_upperHalf.end()) {
            // The byte is 128 plus the table position; for example, the character at index 36
            // becomes byte 164.
            bytes.append(static_cast<char>(128 + (it - m_upperHalf.begin())));
        }
    }
    return bytes;
}

QString CodePage::decode(const QByteArray& bytes) const
{
    if (m_utf8) {
        return QString::fromUtf8(bytes);
    }
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        if (byte < 128) {
            text.append(QChar(byte));
        } else if (const char32_t c = m_upperHalf[byte - 128]; c != 0) {
            text.append(QString::fromUcs4(&c, 1));
        }
    }
    return text;
}

QString FilterChars(QStringView text, QStringView set, bool keep)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (set.contains(c) == keep) {
            result.append(c);
        }
    }
    return result;
}

QString KeepAllowedChars(QStringView text, const CodePage& codePage)
{
    return filterCodePoints(text, [&](char32_t c) { return codePage.isAllowed(c); });
}

} // namespace inkwright
