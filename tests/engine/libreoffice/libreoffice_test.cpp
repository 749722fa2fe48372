/*
 * Tests the LibreOffice reader on its own: every read mode over fixture files in several formats,
 * page starts taken from the office's layout, small hand-written documents read by both readers,
 * and the ways a read can fail. Most checks go through ReadMode, which starts the office, opens,
 * reads one mode and quits. A few drive a WordDocument directly with goToPage, extendToEnd and
 * selectionText. Failure tests check that after each error the next read still works, so an error
 * must not leave the shared office unusable.
 */
#include "engine/native/nativewordautomation.h"
#include "runtime/runtimeerror.h"
#include "tests/engine/libreoffice/officefixture.h"
#include "tests/engine/native/ooxml/docxbuilder.h"
#include "tests/support/fixtures.h"
#include "tests/support/tempdir.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace inkwright::test {

namespace {

QString fixture(const char* name)
{
    // Fixture files for these tests live in the libreoffice subfolder.
    return FixturePath(QStringLiteral("libreoffice/%1").arg(QLatin1String(name)));
}

using LibreOfficeReaderTest = OfficeTest;

// The same letter saved in four formats reads the same in every mode.
TEST_F(LibreOfficeReaderTest, ReadsEveryModeOfEveryFormat)
{
    // Expected mode-0 text: a line break (\v), paragraph marks (\r), a two-cell table whose cells
    // and row end in \r\a, and a tab on the second paragraph.
    const QString body = QStringLiteral("Minutes of the\vharbour board meeting\r"
                                        "High\r\aLow\r\a\r\aSecond page \tstarts here.\r");
    for (const char* name : { "letter.docx", "letter.doc", "letter.odt", "letter.rtf" }) {
        SCOPED_TRACE(name);
        const QString path = fixture(name);
        // Compared as UTF-16 strings, unit by unit.
        EXPECT_EQ(ReadMode(office(), path, 0).toStdU16String(), body.toStdU16String());
        // Mode 1 reads the header and mode 2 the footer.
        EXPECT_EQ(ReadMode(office(), path, 1), QStringLiteral("Harbour Board\rMinutes\r"));
        EXPECT_EQ(ReadMode(office(), path, 2), QStringLiteral("Kept by the clerk\r"));
        EXPECT_EQ(ReadMode(office(), path, 3), body) << "one page: page 2 stops at page 1";
        EXPECT_EQ(ReadMode(office(), path, 4), body);
        // Mode 5 with page 7 on a one-page letter also reads from page 1.
        EXPECT_EQ(ReadMode(office(), path, 5, 7), body);
    }
}

// A copy without a name is read through its descriptor's path, which the office cannot load
// itself: it reads a private copy, in every mode, and leaves none behind.
TEST_F(LibreOfficeReaderTest, ReadsADocumentThroughItsDescriptorAndLeavesNoPrivateCopy)
{
    const ScopedTempFolder temporary;
    const QString path = fixture("letter.docx");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The /proc/<pid>/fd/<n> path names the open file only while file stays open, which it does
    // until the test ends.
    const QString descriptor = QStringLiteral("/proc/%1/fd/%2")
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(file.handle());
    // Modes 0, 1 and 4 read the same through the descriptor as through the real path.
    for (const int mode : { 0, 1, 4 }) {
        EXPECT_EQ(ReadMode(office(), descriptor, mode), ReadMode(office(), path, mode)) << mode;
    }
    // Any private copy made for the office would be left here as an entry.
    EXPECT_EQ(temporary.entries(), QStringList());
}

// The fixture is one long paragraph that the office's layout spreads over pages, with no recorded
// page breaks.
TEST_F(LibreOfficeReaderTest, PageTwoOfAFlowingParagraphStartsWhereTheLayoutBreaksIt)
{
    const QString path = fixture("flowing-no-rendered-breaks.docx");
    const QString page2 = ReadMode(office(), path, 3);
    EXPECT_FALSE(page2.startsWith(QStringLiteral("Opening words"))) << page2.left(80).toStdString();
    // Page 2 reads on to the end, so it is a suffix of the whole text.
    EXPECT_TRUE(ReadMode(office(), path, 0).endsWith(page2));
    const QString last = ReadMode(office(), path, 4);
    EXPECT_TRUE(page2.endsWith(last));
    // Strictly shorter: the last page starts after page 2 does.
    EXPECT_LT(last.size(), page2.size());
    EXPECT_TRUE(last.endsWith(QStringLiteral("Closing paragraph.\r")));
    EXPECT_EQ(ReadMode(office(), path, 5, 999), last) << "past the end stops at the last page";
}

// Each page of the flowing paragraph begins part way into it, after the start of the page
// before, and reads on to the end of the document.
TEST_F(LibreOfficeReaderTest, EveryPageOfAFlowingParagraphStartsLaterThanTheOneBefore)
{
    const QString path = fixture("flowing-no-rendered-breaks.docx");
    auto application = office().start();
    WordDocument& document = application->open(path);
    const int pages = document.pageCount();
    EXPECT_GT(pages, 2);
    QString previous;
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        document.goToPage(page);
        document.extendToEnd();
        // The int maximum puts no word limit on the read.
        const QString text = document.selectionText(std::numeric_limits<int>::max());
        // Only page 1 opens with the document's first words.
        EXPECT_EQ(text.startsWith(QStringLiteral("Opening words ")), page == 1);
        if (page > 1) {
            // Each page is a strictly shorter suffix of the page before, which holds only if every
            // page starts later.
            EXPECT_TRUE(previous.endsWith(text));
            EXPECT_LT(text.size(), previous.size());
        }
        previous = text;
    }
    application->quit();
}

// A table's anchor belongs to no text, so what follows the table is found in the main text.
TEST_F(LibreOfficeReaderTest, APageThatOpensWithATableReadsOnPastIt)
{
    const QString path = fixture("page-two-opens-with-a-table.docx");
    // Page 2 opens on a one-row table, Left and Right, and reads on into the paragraph after it.
    const QString page2 = QStringLiteral("Left\r\aRight\r\a\r\aAfter the table\r");
    EXPECT_EQ(ReadMode(office(), path, 3), page2);
    EXPECT_EQ(ReadMode(office(), path, 4), page2);
    // Mode 0 joins page 1's text to the same page-2 text.
    EXPECT_EQ(ReadMode(office(), path, 0), QStringLiteral("First page\r") + page2);
}

TEST_F(LibreOfficeReaderTest, SelectionStopsOnceTheWordsWantedAreRead)
{
    auto application = office().start();
    WordDocument& document = application->open(fixture("flowing-no-rendered-breaks.docx"));
    document.goToPage(1);
    document.extendToEnd();
    // The argument is a word count: three words need only the start of the first paragraph.
    const QString prefix = document.selectionText(3);
    EXPECT_TRUE(prefix.startsWith(QStringLiteral("Opening words of a long")));
    EXPECT_FALSE(prefix.contains(QStringLiteral("Closing paragraph")))
        << "the second paragraph is not needed for three words";
    application->quit();
}

TEST_F(LibreOfficeReaderTest, DifferentFirstPageReadsThePrimaryHeaderAndFooter)
{
    // Checked in an ODF and a Word file: modes 1 and 2 give the running header and footer, not
    // those of the first page.
    for (const char* name : { "different-first-page.odt", "different-first-page.docx" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadMode(office(), fixture(name), 1), QStringLiteral("Running header\r"));
        EXPECT_EQ(ReadMode(office(), fixture(name), 2), QStringLiteral("Running footer\r"));
        EXPECT_EQ(ReadMode(office(), fixture(name), 3), QStringLiteral("Second page\r"));
    }
}

TEST_F(LibreOfficeReaderTest, UnreadableFilesFailCleanlyAndTheNextFileIsRead)
{
    TempDir folder;
    // 4096 bytes from a fixed formula, so the file is the same on every run and is not a document.
    QByteArray noise(4096, Qt::Uninitialized);
    for (qsizetype i = 0; i < noise.size(); ++i) {
        noise[i] = char((i * 7919 + 13) % 251);
    }
    // A file of noise, a path with no file, and a folder named like a document.
    const QString cases[] = {
        folder.write(QStringLiteral("noise.docx"), noise),
        folder.filePath(QStringLiteral("missing.odt")),
        folder.mkdir(QStringLiteral("folder.doc")),
    };
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        // A new application for each case, so each failure is met from a fresh start.
        auto application = office().start();
        EXPECT_THROW(application->open(path), RunTimeError);
        application->quit();
        // After each failure a good file still reads.
        EXPECT_EQ(
            ReadMode(office(), fixture("letter.odt"), 2), QStringLiteral("Kept by the clerk\r"));
    }
}

// Loading has no interaction handler, so the office cannot ask for the password and sit waiting
// until the watchdog ends it: the load fails at once, the office stays up for the next file.
TEST_F(LibreOfficeReaderTest, APasswordProtectedDocumentFailsWithoutAPrompt)
{
    const QString path = fixture("password-protected.odt");
    auto application = office().start();
    try {
        application->open(path);
        ADD_FAILURE() << "an encrypted document opened";
    } catch (const DocumentError& error) {
        // The office alone reports NotADocument, not Encrypted.
        EXPECT_EQ(error.code(), DocumentErrorCode::NotADocument);
        EXPECT_EQ(error.description(), QStringLiteral("LibreOffice could not read the document."))
            << "the office's own message is for the log";
    }
    application->quit();
    // The log names the file that failed.
    EXPECT_TRUE(logText().contains(path)) << logText().toStdString();
    EXPECT_EQ(
        ReadMode(office(), fixture("letter.odt"), 1), QStringLiteral("Harbour Board\rMinutes\r"));
}

// An office that dies while a document is open (a crash, the out-of-memory killer) fails that
// document: the program goes on, and the next document gets a new office.
TEST_F(LibreOfficeReaderTest, AnOfficeThatDiesUnderADocumentFailsOnlyThatDocument)
{
    auto application = office().start();
    WordDocument& document = application->open(fixture("letter.odt"));
    // Kills every office process of this profile and waits until they are gone, while the document
    // is still open.
    killOfficeProcesses();
    try {
        document.goToPage(1);
        document.extendToEnd();
        // The read is the first step that needs the office, so the error comes from here.
        document.selectionText(100);
        ADD_FAILURE() << "a document of a dead office was read";
    } catch (const DocumentError& error) {
        EXPECT_EQ(error.code(), DocumentErrorCode::ReaderStopped);
        EXPECT_EQ(error.description(),
            QStringLiteral("LibreOffice stopped while reading the document and was restarted."));
    }
    application->quit();
    // Reads through a new office, since the old one is dead.
    EXPECT_EQ(ReadMode(office(), fixture("letter.odt"), 2), QStringLiteral("Kept by the clerk\r"));
}

// Small documents whose text the office's model holds otherwise than the own readers' text:
// each is written by hand and read by both readers.
struct SameText
{
    // Shown in test output through PrintTo.
    const char* what;
    // Writes the document into the given folder and returns its path.
    std::function<QString(const TempDir&)> write;
    // The expected mode-0 text.
    QString text;
    // The text from page 2 on; empty for a document of one page.
    QString pageTwo = {};
};

// Lets gtest name a parameter by its what string instead of printing its bytes.
void PrintTo(const SameText& each, std::ostream* os)
{
    *os << each.what;
}

QString docx(const TempDir& folder, const QString& body)
{
    // The path of a .docx whose body is the given XML.
    return WriteDocx(folder, DocxBuilder(body));
}

// Attributes every tracked change in the Word cases needs, put in through %1.
const QString Change = QStringLiteral("w:author=\"Ann\" w:date=\"2024-05-01T10:00:00Z\"");

// Writes a flat ODF document, a single XML file, with text placed inside office:text.
QString flatOdt(const TempDir& folder, const QString& text)
{
    return folder.write(QStringLiteral("test.fodt"),
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
            "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" office:version=\"1.2\" "
            "office:mimetype=\"application/vnd.oasis.opendocument.text\">"
            "<office:body><office:text>%1</office:text></office:body></office:document>")
            .arg(text)
            .toUtf8());
}

QString sectionBreak()
{
    // The first paragraph holds a section properties block of type nextPage, so a new section and
    // page start at "Second".
    return QStringLiteral("<w:p><w:pPr><w:sectPr><w:type w:val=\"nextPage\"/></w:sectPr></w:pPr>"
                          "<w:r><w:t>First alpha beta</w:t></w:r></w:p>"
                          "<w:p><w:r><w:t>Second</w:t></w:r></w:p>");
}

// The change-info block every ODF tracked-change region needs, put in through %1.
const QString ChangeInfo = QStringLiteral(
    "<office:change-info><dc:creator>Ann</dc:creator><dc:date>2024-05-01T10:00:00</dc:date>"
    "</office:change-info>");

class SameTextTest : public OfficeTest, public ::testing::WithParamInterface<SameText>
{
};

// Deleted tracked text is no text and inserted text is, whatever the document shows; note
// reference marks are no text either; a section break in Word's formats stands in place of the
// paragraph mark before it. Mode 0 and a page mode that starts on page 1 read the same.
TEST_P(SameTextTest, BothReadersReadTheSameText)
{
    TempDir folder;
    // Each case writes into its own temporary folder.
    const QString path = GetParam().write(folder);
    // The native reader needs no office and is made fresh for each case.
    NativeWordAutomation native;
    EXPECT_EQ(ReadMode(native, path, 0), GetParam().text) << "the own reader";
    EXPECT_EQ(ReadMode(office(), path, 0), GetParam().text) << "the office, mode 0";
    // An empty pageTwo marks a one-page document, whose page 2 reads as the whole text.
    const QString pageTwo = GetParam().pageTwo.isEmpty() ? GetParam().text : GetParam().pageTwo;
    EXPECT_EQ(ReadMode(native, path, 3), pageTwo) << "the own reader, page 2";
    EXPECT_EQ(ReadMode(office(), path, 3), pageTwo) << "the office, page 2";
}

INSTANTIATE_TEST_SUITE_P(Documents, SameTextTest,
    ::testing::Values(SameText { "deleted and inserted runs",
                          [](const TempDir& folder) {
                              // "Removed " is in a deletion and "Added " in an insertion, so only
                              // the insertion is read.
                              return docx(folder,
                                  QStringLiteral(
                                      "<w:p><w:r><w:t xml:space=\"preserve\">Kept </w:t></w:r>"
                                      "<w:del w:id=\"1\" %1><w:r><w:delText xml:space=\"preserve\">"
                                      "Removed </w:delText></w:r></w:del>"
                                      "<w:ins w:id=\"2\" %1><w:r><w:t xml:space=\"preserve\">Added "
                                      "</w:t></w:r></w:ins><w:r><w:t>tail words</w:t></w:r></w:p>")
                                      .arg(Change));
                          },
                          QStringLiteral("Kept Added tail words\r") },
        SameText { "deleted paragraph mark",
            [](const TempDir& folder) {
                // The first paragraph's mark is deleted, so Alpha and beta join into one
                // paragraph.
                return docx(folder,
                    QStringLiteral("<w:p><w:pPr><w:rPr><w:del w:id=\"1\" %1/></w:rPr></w:pPr>"
                                   "<w:r><w:t>Alpha</w:t></w:r></w:p>"
                                   "<w:p><w:r><w:t>beta</w:t></w:r></w:p>")
                        .arg(Change));
            },
            QStringLiteral("Alphabeta\r") },
        SameText { "moved-from text",
            [](const TempDir& folder) {
                // Text in moveFrom is gone from here, so it is not read.
                return docx(folder,
                    QStringLiteral("<w:p><w:moveFrom w:id=\"1\" %1><w:r><w:t xml:space="
                                   "\"preserve\">Moved away </w:t></w:r></w:moveFrom>"
                                   "<w:r><w:t>Stays here</w:t></w:r></w:p>")
                        .arg(Change));
            },
            QStringLiteral("Stays here\r") },
        SameText { "ODF deletion region",
            [](const TempDir& folder) {
                // ct1 marks where the deleted "Removed " stood; ct2 encloses "Added ", which is
                // read.
                return flatOdt(folder,
                    QStringLiteral("<text:tracked-changes>"
                                   "<text:changed-region text:id=\"ct1\"><text:deletion>%1"
                                   "<text:p>Removed </text:p></text:deletion></text:changed-region>"
                                   "<text:changed-region text:id=\"ct2\"><text:insertion>%1"
                                   "</text:insertion></text:changed-region></text:tracked-changes>"
                                   "<text:p>Kept <text:change text:change-id=\"ct1\"/>"
                                   "<text:change-start text:change-id=\"ct2\"/>Added "
                                   "<text:change-end text:change-id=\"ct2\"/>tail words</text:p>")
                        .arg(ChangeInfo));
            },
            QStringLiteral("Kept Added tail words\r") },
        SameText { "footnote reference",
            [](const TempDir& folder) {
                // Neither the citation nor the note body is in the main text.
                return flatOdt(folder,
                    QStringLiteral("<text:p>Body<text:note text:id=\"n1\" text:note-class="
                                   "\"footnote\"><text:note-citation>1</text:note-citation>"
                                   "<text:note-body><text:p>Note text</text:p></text:note-body>"
                                   "</text:note> words</text:p>"));
            },
            QStringLiteral("Body words\r") },
        SameText { "section break",
            [](const TempDir& folder) { return docx(folder, sectionBreak()); },
            QStringLiteral("First alpha beta\fSecond\r"), QStringLiteral("Second\r") },
        SameText { "OpenDocument section",
            [](const TempDir& folder) {
                // An ODF section starts no new page, so its text follows a plain paragraph mark.
                return flatOdt(folder,
                    QStringLiteral("<text:p>First alpha beta</text:p>"
                                   "<text:section text:name=\"S1\"><text:p>Second</text:p>"
                                   "</text:section>"));
            },
            QStringLiteral("First alpha beta\rSecond\r") }));

// The connection to the office carries text as UTF-8, which cannot hold a lone surrogate: such
// a character is dropped, as the cleaning of a name drops it, and the office stays up.
TEST_F(LibreOfficeReaderTest, ALoneSurrogateIsDroppedAndTheOfficeStaysUp)
{
    // Reads one file first so the office is running before its process ids are taken.
    ReadMode(office(), fixture("letter.odt"), 0);
    const auto running = officeProcessIds();
    TempDir folder;
    const QString path = folder.write(QStringLiteral("lone-surrogate.rtf"),
        "{\\rtf1\\ansi\\uc1 One two \\u-10240?three four five six seven eight nine ten\\par}");
    const QString expected = QStringLiteral("One two three four five six seven eight nine ten\r");
    EXPECT_EQ(ReadMode(office(), path, 0), expected);
    EXPECT_EQ(ReadMode(office(), path, 3), expected);
    // The same processes still run, so the office was not restarted.
    EXPECT_EQ(officeProcessIds(), running);
}

TEST_F(LibreOfficeReaderTest, AttachNeverFindsAnInstance)
{
    // attach throws here every time; the office is only ever started.
    EXPECT_THROW(office().attach(), RunTimeError);
}

TEST_F(LibreOfficeReaderTest, ADocumentOverItsTimeEndsTheOfficeAndTheNextStartsAnew)
{
    LibreOfficeSettings hurried = settings();
    hurried.profileFolder += QStringLiteral("-hurried");
    // 1 ms is too short for the long flowing document, so opening it goes over time.
    hurried.documentTimeout = std::chrono::milliseconds(1);
    LibreOfficeWordAutomation word(hurried);
    auto application = word.start();
    EXPECT_THROW(application->open(fixture("flowing-no-rendered-breaks.docx")), RunTimeError);
    application->quit();
    // Reads through word, which starts its next office with the same 1 ms watchdog.
    EXPECT_THROW(ReadMode(word, fixture("letter.odt"), 0), RunTimeError)
        << "a fresh office runs under the same short watchdog";
}

} // namespace

} // namespace inkwright::test
