#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

namespace inkwright::plaintext {

enum class TextEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian, Windows1252 };

// The encoding of a text file and the length of the byte-order mark it starts with.
struct DetectedEncoding
{
    TextEncoding encoding = TextEncoding::Utf8;
    qsizetype byteOrderMarkLength = 0;
};

// Tells the encoding from the first bytes of a file: a UTF-8 or UTF-16 byte-order mark, else
// UTF-8 when these bytes are valid UTF-8 (a sequence cut off at their end included), else
// Windows-1252, which every byte is a character of.
DetectedEncoding DetectEncoding(QByteArrayView head);

// Decodes a text chunk by chunk; a character split between two chunks comes whole with the
// second. Bytes that are not valid in the encoding become U+FFFD.
class TextDecoder
{
public:
    explicit TextDecoder(TextEncoding encoding);

    QString decode(QByteArrayView chunk);

private:
    TextEncoding m_encoding;
    QStringDecoder m_unicode;
};

} // namespace inkwright::plaintext
