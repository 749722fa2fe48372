#include "engine/native/plaintext/plaintextreader.h"

#include "engine/native/common/filebytesource.h"
#include "engine/native/plaintext/textencoding.h"
#include "engine/native/plaintext/textstory.h"

#include <algorithm>

namespace inkwright::plaintext {

namespace {

// Enough of a file to tell UTF-8 from Windows-1252, and no more than a name ever needs.
constexpr qsizetype EncodingSniffSize = 1 << 20;
constexpr qsizetype ChunkSize = 64 << 10;

// Up to `size` bytes, read a chunk at a time so that a small file costs a small buffer.
QByteArray readUpTo(ByteSource& source, qsizetype size)
{
    QByteArray bytes;
    while (bytes.size() < size) {
        const qsizetype filled = bytes.size();
        bytes.resize(filled + qMin(ChunkSize, size - filled));
        const qint64 n = source.read(bytes.data() + filled, bytes.size() - filled);
        bytes.truncate(filled + qMax<qint64>(n, 0));
        if (n <= 0) {
            break;
        }
    }
    return bytes;
}

class PlainTextReader : public DocumentReader
{
public:
    explicit PlainTextReader(const QString& path)
        : m_path(path)
    {
        FileByteSource source(path);
        m_encoding = DetectEncoding(readUpTo(source, EncodingSniffSize));
    }

    void readBody(BodySink& sink) override
    {
        FileByteSource source(m_path);
        readUpTo(source, m_encoding.byteOrderMarkLength);
        TextDecoder decoder(m_encoding.encoding);
        TextStory story(sink);
        for (;;) {
            const QByteArray chunk = readUpTo(source, ChunkSize);
            if (chunk.isEmpty()) {
                story.finish();
                return;
            }
            if (!story.feed(decoder.decode(chunk))) {
                return;
            }
        }
    }

    // A page of plain text ends only where a form feed ends it.
    bool pagesAreExact() override { return true; }

private:
    QString m_path;
    DetectedEncoding m_encoding;
};

bool isTextByte(char byte)
{
    const auto b = quint8(byte);
    return (b >= 0x20 && b != 0x7F) || (b >= u'\t' && b <= u'\r');
}

} // namespace

bool LooksLikeText(const QByteArray& head)
{
    if (head.startsWith("\xEF\xBB\xBF") || head.startsWith("\xFF\xFE")
        || head.startsWith("\xFE\xFF")) {
        return true;
    }
    return std::all_of(head.begin(), head.end(), isTextByte);
}

std::unique_ptr<DocumentReader> OpenDocument(const QString& path)
{
    return std::make_unique<PlainTextReader>(path);
}

} // namespace inkwright::plaintext
