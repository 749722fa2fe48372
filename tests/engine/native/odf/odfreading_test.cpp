/*
 * Checks how the reader streams an OpenDocument text body: it stops when the sink asks, restarts
 * on every read, splits pages at break marks, reads the stored page count, skips embedded binary
 * data and accepts templates. Most inputs come from ManyParagraphs, written either as a package or
 * as flat XML. The last test runs fixture files through several RenameMode readings and compares
 * page counts, leading words of chosen pages, the header and the footer.
 */
#include "engine/native/common/pagination.h"
#include "engine/native/nativeformats.h"
#include "engine/word/wordtake.h"
#include "tests/engine/native/odf/odfbuilder.h"
#include "tests/support/fixtures.h"
#include "tests/support/modereading.h"
#include "tests/support/storyrecorder.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace inkwright::test {
namespace {

// Counts every text and page-break callback and returns false on the one that reaches
// eventsWanted, which tells the reader to stop. Any later callback would push events past that
// number.
class CountingSink : public BodySink
{
public:
    explicit CountingSink(int eventsWanted)
        : m_eventsWanted(eventsWanted)
    { }
    bool text(QStringView) override { return ++events < m_eventsWanted; }
    bool pageBreak() override { return ++events < m_eventsWanted; }
    int events = 0;

private:
    int m_eventsWanted;
};

// Each paragraph is followed by a soft page break, so 3 paragraphs give the events text, break,
// text, break, text, break.
OdfParts ManyParagraphs(int count)
{
    OdfParts parts;
    for (int i = 0; i < count; ++i) {
        parts.body += QStringLiteral("<text:p>Paragraph %1</text:p><text:soft-page-break/>").arg(i);
    }
    return parts;
}

TEST(OdfReadingTest, StopsAtOnceWhenTheSinkHasEnough)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("long.odt"));
    WriteZip(path, OdtEntries(ManyParagraphs(500)));
    const auto reader = OpenNativeDocument(path);
    // The same reader is read three times, which also shows that a stopped read leaves nothing
    // behind for the next one.
    for (const int wanted : { 1, 2, 3 }) {
        CountingSink sink(wanted);
        reader->readBody(sink);
        EXPECT_EQ(sink.events, wanted);
    }
}

TEST(OdfReadingTest, EveryReadStartsAtTheBeginning)
{
    TempDir dir;
    const QString path = dir.write(QStringLiteral("two.fodt"), FlatXml(ManyParagraphs(2)));
    const auto reader = OpenNativeDocument(path);
    // RecordBody writes a page break as |. The header read between the two body reads must not
    // move where the next body read starts.
    const QString expected = QStringLiteral("Paragraph 0\r|Paragraph 1\r|");
    EXPECT_EQ(RecordBody(*reader), expected);
    EXPECT_EQ(reader->firstSectionHeaderText(), "\r");
    EXPECT_EQ(RecordBody(*reader), expected);
}

TEST(OdfReadingTest, PagesFromBreaks)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("pages.odt"));
    WriteZip(path, OdtEntries(ManyParagraphs(3)));
    const auto reader = OpenNativeDocument(path);
    // Three paragraphs with a break after each give three pages, not four, because the trailing
    // break opens no page.
    EXPECT_EQ(CountPages(*reader), 3);
    // The result is the text from page 2 onward. Page 9 lies past the last page and is expected to
    // give the last page's text.
    EXPECT_EQ(TextFromPage(*reader, 2, 100), "Paragraph 1\rParagraph 2\r");
    EXPECT_EQ(TextFromPage(*reader, 9, 100), "Paragraph 2\r");
}

TEST(OdfReadingTest, SoftPageBreaksAreTheRecordOfRenderedPages)
{
    // This document has no soft breaks, only a paragraph style that forces a page break before b,
    // and it is stored flat.
    OdfParts explicitBreak;
    explicitBreak.automaticStyles
        = QStringLiteral("<style:style style:name='P1' style:family='paragraph'>"
                         "<style:paragraph-properties fo:break-before='page'/></style:style>");
    explicitBreak.body
        = QStringLiteral("<text:p>a</text:p><text:p text:style-name='P1'>b</text:p>");
    TempDir dir;
    const QString withRecord = dir.filePath(QStringLiteral("soft.odt"));
    WriteZip(withRecord, OdtEntries(ManyParagraphs(2)));
    const QString withoutRecord
        = dir.write(QStringLiteral("explicit.fodt"), FlatXml(explicitBreak));
    const auto recorded = OpenNativeDocument(withRecord);
    // The packaged document contains soft breaks and so reports rendered breaks. The flat one does
    // not, yet its page 2 still starts at the explicit break before b.
    EXPECT_TRUE(recorded->recordsRenderedPageBreaks());
    EXPECT_EQ(TextFromPage(*recorded, 2, 100), "Paragraph 1\r");
    const auto unrecorded = OpenNativeDocument(withoutRecord);
    EXPECT_FALSE(unrecorded->recordsRenderedPageBreaks());
    EXPECT_EQ(TextFromPage(*unrecorded, 2, 100), "b\r");
}

// The statistics are a hint about the layout, not text: damaged ones store no count.
TEST(OdfReadingTest, StoredPageCountComesFromTheStatistics)
{
    // The same statistic element goes into meta.xml for the package, and directly before
    // office:body for the flat file.
    const QByteArray statistics = "<office:meta><meta:document-statistic "
                                  "xmlns:meta='urn:oasis:names:tc:opendocument:xmlns:meta:1.0' "
                                  "meta:page-count='4'/></office:meta>";
    const QByteArray metaPart = "<office:document-meta "
                                "xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0'>"
        + statistics + "</office:document-meta>";
    TempDir dir;
    const QString packaged = dir.filePath(QStringLiteral("counted.odt"));
    WriteZip(
        packaged, OdtEntries(ManyParagraphs(2)) << qMakePair(QStringLiteral("meta.xml"), metaPart));
    const QString flat = dir.write(QStringLiteral("counted.fodt"),
        FlatXml(ManyParagraphs(2)).replace("<office:body>", statistics + "<office:body>"));
    const QString damaged = dir.filePath(QStringLiteral("damaged.odt"));
    // "<x" is not well-formed XML. The stored count is dropped, but the body is still read, as the
    // last check shows.
    WriteZip(damaged,
        OdtEntries(ManyParagraphs(2)) << qMakePair(QStringLiteral("meta.xml"), QByteArray("<x")));
    const QString uncounted = dir.filePath(QStringLiteral("uncounted.odt"));
    WriteZip(uncounted, OdtEntries(ManyParagraphs(2)));

    EXPECT_EQ(OpenNativeDocument(packaged)->storedPageCount(), 4);
    EXPECT_EQ(OpenNativeDocument(flat)->storedPageCount(), 4);
    EXPECT_EQ(OpenNativeDocument(damaged)->storedPageCount(), std::nullopt);
    EXPECT_EQ(OpenNativeDocument(uncounted)->storedPageCount(), std::nullopt);
    EXPECT_EQ(CountPages(*OpenNativeDocument(damaged)), 2) << "the body stays readable";
}

TEST(OdfReadingTest, EmptyDocumentHasOneEmptyPage)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.odt"));
    // Default parts give an empty body. One empty page remains, and a page past it also reads as
    // empty.
    WriteZip(path, OdtEntries({}));
    const auto reader = OpenNativeDocument(path);
    EXPECT_EQ(CountPages(*reader), 1);
    EXPECT_EQ(TextFromPage(*reader, 1, 5), "");
    EXPECT_EQ(TextFromPage(*reader, 3, 5), "");
}

TEST(OdfReadingTest, EmbeddedImageOfFlatDocumentIsSkipped)
{
    TempDir dir;
    OdfParts parts;
    // 3 << 20 bytes of 'A' become 4 MiB of base64 text inside office:binary-data. Only the text
    // around the frame is expected in the output.
    const QByteArray picture = QByteArray(3 << 20, 'A').toBase64();
    parts.body = QStringLiteral("<text:p>before<draw:frame><draw:image><office:binary-data>%1"
                                "</office:binary-data></draw:image></draw:frame></text:p>"
                                "<text:p>after</text:p>")
                     .arg(QString::fromLatin1(picture));
    const QString path = dir.write(QStringLiteral("picture.fodt"), FlatXml(parts));
    const auto reader = OpenNativeDocument(path);
    EXPECT_EQ(RecordBody(*reader), "before\rafter\r");
}

TEST(OdfReadingTest, TemplatesAreTextDocuments)
{
    TempDir dir;
    const OdfParts parts { "<text:p>Template text</text:p>", {}, {}, {} };
    const QString mimeType = QStringLiteral("application/vnd.oasis.opendocument.text-template");
    ZipEntries entries = OdtEntries(parts);
    // OdtEntries puts the mimetype entry first, so replacing the first entry's bytes changes the
    // declared type to a template.
    entries.first().second = mimeType.toUtf8();
    const QString packaged = dir.filePath(QStringLiteral("letter.ott"));
    WriteZip(packaged, entries);
    const QString flat = dir.write(QStringLiteral("letter.fodt"), FlatXml(parts, mimeType));
    // Both the packaged and the flat template must read like plain text documents.
    for (const QString& path : { packaged, flat }) {
        const auto reader = OpenNativeDocument(path);
        EXPECT_EQ(RecordBody(*reader), "Template text\r");
    }
}

struct LibreOfficeCase
{
    const char* file;
    int pages;
    QString firstWords;
    QString secondPageWords;
    QString lastPageWords;
    QString header;
    QString footer;
};

void PrintTo(const LibreOfficeCase& c, std::ostream* os)
{
    *os << c.file;
}

// The packaged and flat report share their expectations, so both formats must give the same pages,
// words, header and footer.
const LibreOfficeCase LibreOfficeCases[] = {
    { "libreoffice-report.odt", 4, "Harbour Chronicle report Paragraph 01", "Paragraph 25 tells",
        "Paragraph 56 tells", "Harbour Chronicle 0\r", "Printed by the town council\r" },
    { "libreoffice-report.fodt", 4, "Harbour Chronicle report Paragraph 01", "Paragraph 25 tells",
        "Paragraph 56 tells", "Harbour Chronicle 0\r", "Printed by the town council\r" },
    { "libreoffice-letter.odt", 2, "Letter to the harbour master Dear", "Second page of the",
        "Second page of the", "\r", "\r" },
};

class LibreOfficeFileTest : public testing::TestWithParam<LibreOfficeCase>
{
};

// Reads in the given mode with x as its limit, normalises the selection and keeps its first x
// words.
QString Words(DocumentReader& reader, RenameMode mode, int x)
{
    return TakeFirstWords(NormaliseSelection(ReadInMode(reader, { mode, x })), x);
}

TEST_P(LibreOfficeFileTest, ReadsWhatLibreOfficeLaidOut)
{
    const LibreOfficeCase& c = GetParam();
    const auto reader = OpenNativeDocument(FixturePath(QStringLiteral("odf/") + c.file));
    EXPECT_EQ(CountPages(*reader), c.pages);
    // The word count is the number of spaces plus one. For example, "Paragraph 25 tells" gives 3,
    // so each check asks for exactly the words it expects.
    const auto count = [](const QString& s) { return int(s.count(u' ')) + 1; };
    EXPECT_EQ(Words(*reader, RenameMode::Body, count(c.firstWords)), c.firstWords);
    EXPECT_EQ(Words(*reader, RenameMode::PageTwo, count(c.secondPageWords)), c.secondPageWords);
    EXPECT_EQ(Words(*reader, RenameMode::LastPage, count(c.lastPageWords)), c.lastPageWords);
    // The header and footer are compared whole, including their closing \r. The letter has
    // neither, so both read as a lone \r.
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::Header }), c.header);
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::Footer }), c.footer);
}

INSTANTIATE_TEST_SUITE_P(Files, LibreOfficeFileTest, testing::ValuesIn(LibreOfficeCases));

} // namespace
} // namespace inkwright::test
