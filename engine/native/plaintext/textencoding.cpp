/*
 * Picks a text file's encoding from its first bytes and decodes the file chunk by chunk. A
 * byte-order mark decides first, then a trial UTF-8 decode of the head, with Windows-1252 as the
 * fallback. TextDecoder keeps a QStringDecoder for the Unicode encodings, so a character split
 * across chunks survives. Windows-1252 is mapped byte by byte through FromWindows1252 and needs no
 * state.
 */
#include "engine/native/plaintext/textencoding.h"

#include "engine/native/common/windows1252.h"

namespace inkwright::plaintext {

namespace {

// Windows-1252 never reaches the QStringDecoder, since decode maps it itself; the Utf8 returned
// for it only fills the member.
QStringConverter::Encoding unicodeEncoding(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf16LittleEndian:
        return QStringConverter::Utf16LE;
    case TextEncoding::Utf16BigEndian:
        return QStringConverter::Utf16BE;
    case TextEncoding::Utf8:
    case TextEncoding::Windows1252:
        break;
    }
    return QStringConverter::Utf8;
}

// The decoder holds back a sequence cut off at the end rather than flagging it, so a head cut
// mid-character still counts as UTF-8.
bool isValidUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

DetectedEncoding DetectEncoding(QByteArrayView head)
{
    if (head.startsWith("\xEF\xBB\xBF")) {
        return { TextEncoding::Utf8, 3 };
    }
    if (head.startsWith("\xFF\xFE")) {
        return { TextEncoding::Utf16LittleEndian, 2 };
    }
    if (head.startsWith("\xFE\xFF")) {
        return { TextEncoding::Utf16BigEndian, 2 };
    }
    // No mark leaves byteOrderMarkLength at 0, so nothing is skipped before decoding.
    return { isValidUtf8(head) ? TextEncoding::Utf8 : TextEncoding::Windows1252 };
}

TextDecoder::TextDecoder(TextEncoding encoding)
    : m_encoding(encoding)
    , m_unicode(unicodeEncoding(encoding), QStringConverter::Flag::Default)
{ }

QString TextDecoder::decode(QByteArrayView chunk)
{
    if (m_encoding != TextEncoding::Windows1252) {
        return m_unicode.decode(chunk);
    }
    // Each byte gives exactly one UTF-16 unit, so the string is sized to the chunk and filled in
    // place.
    QString text(chunk.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < chunk.size(); ++i) {
        text[i] = QChar(FromWindows1252(quint8(chunk[i])));
    }
    return text;
}

} // namespace inkwright::plaintext
