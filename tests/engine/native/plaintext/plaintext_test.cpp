/*
 * Writes bytes to a temporary file and opens it through the sniffing opener, to check how plain
 * text is recognised and read. Every encoding and line-end convention must come out as paragraphs
 * ended by \r, and a final line without an end is included. A character or a CR LF pair cut at the
 * reader's chunk boundary must join up again. Form feeds split pages. Bytes that look binary, or
 * that begin like a PDF, are refused with their own codes.
 */
#include "engine/native/nativeformats.h"
#include "engine/native/plaintext/plaintextreader.h"
#include "runtime/runtimeerror.h"
#include "tests/support/modereading.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace inkwright::test {
namespace {

// Past the reader's chunk, so that a character or a line end split between two reads shows.
const QByteArray ChunkFiller(64 * 1024 - 1, 'a');

// Named as a Word document: the format comes from the content, never from the name.
QString readBody(const QByteArray& bytes)
{
    const TempDir dir;
    const auto reader = OpenNativeDocument(dir.write(QStringLiteral("notes.docx"), bytes));
    return ReadInMode(*reader, { RenameMode::Body });
}

struct EncodingCase
{
    const char* what;
    QByteArray bytes;
    QString body;
};

TEST(PlainText, ReadsEachEncodingAndLineEndAsParagraphs)
{
    // The byte-order mark chooses UTF-16 and its byte order. CR LF is one line end there just as
    // in 8-bit text. ChunkFiller is 65535 bytes long, so the CR, or the first byte of é, is the
    // last byte of a 64 KiB read, and its partner arrives in the next read.
    const EncodingCase cases[] = {
        { "UTF-8",
            "Gr\xC3\xBC\xC3\x9F"
            "e aus K\xC3\xB6ln\nzweite Zeile",
            QStringLiteral("Grüße aus Köln\rzweite Zeile\r") },
        { "UTF-8 with a byte-order mark", "\xEF\xBB\xBFHello world\r\n",
            QStringLiteral("Hello world\r") },
        { "UTF-16 little-endian", QByteArray("\xFF\xFEH\0i\0\n\0\xAC\x20", 10),
            QStringLiteral("Hi\r€\r") },
        { "UTF-16 big-endian", QByteArray("\xFE\xFF\0H\0i\0\r\0\n", 10), QStringLiteral("Hi\r") },
        { "Windows-1252 where the bytes are not UTF-8", "Caf\xE9 \x80 5 \x93quoted\x94\n",
            QStringLiteral("Café € 5 “quoted”\r") },
        { "lines ended by CR alone", "one\rtwo\r\rthree", QStringLiteral("one\rtwo\r\rthree\r") },
        { "tabs kept, control characters of UTF-16 dropped",
            QByteArray("\xFF\xFE"
                       "a\0\t\0b\0\x01\0c\0",
                12),
            QStringLiteral("a\tbc\r") },
        { "a CR LF split between two reads is one line end", ChunkFiller + "\r\nb",
            QString::fromLatin1(ChunkFiller) + QStringLiteral("\rb\r") },
        { "a character split between two reads", ChunkFiller + "\xC3\xA9",
            QString::fromLatin1(ChunkFiller) + QStringLiteral("é\r") },
    };
    // A CR alone ends a line, and two CRs in a row keep the empty paragraph between them.
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readBody(c.bytes), c.body);
    }
}

TEST(PlainText, AFormFeedStartsAPageAndThereIsNoHeaderOrFooter)
{
    // A form feed starts a new page. The newline before the first form feed still ends Title
    // page's paragraph.
    const TempDir dir;
    const auto reader = OpenNativeDocument(
        dir.write(QStringLiteral("pages.txt"), "Title page\n\fSecond page\nmore\fLast page\n"));
    // Form feeds after the chosen page stay in the text, as \f between more and Last page.
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::PageTwo }),
        QStringLiteral("Second page\rmore\fLast page\r"));
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::LastPage }), QStringLiteral("Last page\r"));
    // A pageY of 9 lies past the three pages, so it gives the last page.
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::PageY, 2, 9 }), QStringLiteral("Last page\r"));
    // Plain text has no running lines, so both modes read as one empty paragraph.
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::Header }), QStringLiteral("\r"));
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::Footer }), QStringLiteral("\r"));
    // Pages come from form feeds rather than from a layout, so their count is exact.
    EXPECT_TRUE(reader->pagesAreExact());
}

TEST(PlainText, BinaryFilesAndPdfAreNotReadAsText)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
        DocumentErrorCode code;
    } cases[] = {
        { "a NUL byte", QByteArray("text\0more", 9), DocumentErrorCode::NotADocument },
        { "a control character", "text\x01more", DocumentErrorCode::NotADocument },
        { "UTF-16 without a byte-order mark", QByteArray("H\0i\0", 4),
            DocumentErrorCode::NotADocument },
        { "a damaged PDF whose start is all text", "%PDF-1.4\n1 0 obj << /Type /Catalog >>\n",
            DocumentErrorCode::Corrupt },
    };
    const TempDir dir;
    // A NUL or a \x01 byte refuses the file as not a document. UTF-16 without a mark is full of
    // NULs and is refused the same way. A PDF start wins over the .txt name and fails as a corrupt
    // PDF.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            OpenNativeDocument(dir.write(QStringLiteral("file.txt"), c.bytes));
            ADD_FAILURE() << "read as text";
        } catch (const DocumentError& error) {
            EXPECT_EQ(error.code(), c.code);
        }
    }
}

} // namespace
} // namespace inkwright::test
