#include "runtime/runtimeerror.h"
#include "tests/engine/libreoffice/officefixture.h"
#include "tests/support/fixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace inkwright::test {

namespace {

QString fixture(const char* name)
{
    return FixturePath(QStringLiteral("libreoffice/%1").arg(QLatin1String(name)));
}

using LibreOfficeReaderTest = OfficeTest;

// The same letter saved in four formats reads the same in every mode.
TEST_F(LibreOfficeReaderTest, ReadsEveryModeOfEveryFormat)
{
    const QString body = QStringLiteral("Minutes of the\vharbour board meeting\r"
                                        "High\r\aLow\r\a\r\aSecond page \tstarts here.\r");
    for (const char* name : { "letter.docx", "letter.doc", "letter.odt", "letter.rtf" }) {
        SCOPED_TRACE(name);
        const QString path = fixture(name);
        EXPECT_EQ(ReadMode(office(), path, 0).toStdU16String(), body.toStdU16String());
        EXPECT_EQ(ReadMode(office(), path, 1), QStringLiteral("Harbour Board\rMinutes\r"));
        EXPECT_EQ(ReadMode(office(), path, 2), QStringLiteral("Kept by the clerk\r"));
        EXPECT_EQ(ReadMode(office(), path, 3), body) << "one page: page 2 stops at page 1";
        EXPECT_EQ(ReadMode(office(), path, 4), body);
        EXPECT_EQ(ReadMode(office(), path, 5, 7), body);
    }
}

TEST_F(LibreOfficeReaderTest, PageTwoOfAFlowingParagraphStartsWhereTheLayoutBreaksIt)
{
    const QString path = fixture("flowing-no-rendered-breaks.docx");
    const QString page2 = ReadMode(office(), path, 3);
    EXPECT_FALSE(page2.startsWith(QStringLiteral("Opening words"))) << page2.left(80).toStdString();
    EXPECT_TRUE(ReadMode(office(), path, 0).endsWith(page2));
    const QString last = ReadMode(office(), path, 4);
    EXPECT_TRUE(page2.endsWith(last));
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
        const QString text = document.selectionText(std::numeric_limits<int>::max());
        EXPECT_EQ(text.startsWith(QStringLiteral("Opening words ")), page == 1);
        if (page > 1) {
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
    const QString page2 = QStringLiteral("Left\r\aRight\r\a\r\aAfter the table\r");
    EXPECT_EQ(ReadMode(office(), path, 3), page2);
    EXPECT_EQ(ReadMode(office(), path, 4), page2);
    EXPECT_EQ(ReadMode(office(), path, 0), QStringLiteral("First page\r") + page2);
}

TEST_F(LibreOfficeReaderTest, SelectionStopsOnceTheWordsWantedAreRead)
{
    auto application = office().start();
    WordDocument& document = application->open(fixture("flowing-no-rendered-breaks.docx"));
    document.goToPage(1);
    document.extendToEnd();
    const QString prefix = document.selectionText(3);
    EXPECT_TRUE(prefix.startsWith(QStringLiteral("Opening words of a long")));
    EXPECT_FALSE(prefix.contains(QStringLiteral("Closing paragraph")))
        << "the second paragraph is not needed for three words";
    application->quit();
}

TEST_F(LibreOfficeReaderTest, DifferentFirstPageReadsThePrimaryHeaderAndFooter)
{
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
    QByteArray noise(4096, Qt::Uninitialized);
    for (qsizetype i = 0; i < noise.size(); ++i) {
        noise[i] = char((i * 7919 + 13) % 251);
    }
    const QString cases[] = {
        folder.write(QStringLiteral("noise.docx"), noise),
        folder.filePath(QStringLiteral("missing.odt")),
        folder.mkdir(QStringLiteral("folder.doc")),
    };
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        auto application = office().start();
        EXPECT_THROW(application->open(path), RunTimeError);
        application->quit();
        EXPECT_EQ(
            ReadMode(office(), fixture("letter.odt"), 2), QStringLiteral("Kept by the clerk\r"));
    }
}

// Loading has no interaction handler, so the office cannot ask for the password and sit waiting
// until the watchdog ends it: the load fails at once, the office stays up for the next file.
TEST_F(LibreOfficeReaderTest, APasswordProtectedDocumentFailsWithoutAPrompt)
{
    auto application = office().start();
    try {
        application->open(fixture("password-protected.odt"));
        ADD_FAILURE() << "an encrypted document opened";
    } catch (const DocumentError& error) {
        EXPECT_EQ(error.code(), DocumentErrorCode::NotADocument);
    }
    application->quit();
    EXPECT_EQ(
        ReadMode(office(), fixture("letter.odt"), 1), QStringLiteral("Harbour Board\rMinutes\r"));
}

// An office that dies while a document is open (a crash, the out-of-memory killer) fails that
// document: the program goes on, and the next document gets a new office.
TEST_F(LibreOfficeReaderTest, AnOfficeThatDiesUnderADocumentFailsOnlyThatDocument)
{
    auto application = office().start();
    WordDocument& document = application->open(fixture("letter.odt"));
    killOfficeProcesses();
    EXPECT_THROW(
        {
            document.goToPage(1);
            document.extendToEnd();
            document.selectionText(100);
        },
        RunTimeError);
    application->quit();
    EXPECT_EQ(ReadMode(office(), fixture("letter.odt"), 2), QStringLiteral("Kept by the clerk\r"));
}

TEST_F(LibreOfficeReaderTest, AttachNeverFindsAnInstance)
{
    EXPECT_THROW(office().attach(), RunTimeError);
}

TEST_F(LibreOfficeReaderTest, ADocumentOverItsTimeEndsTheOfficeAndTheNextStartsAnew)
{
    LibreOfficeSettings hurried = settings();
    hurried.profileFolder += QStringLiteral("-hurried");
    hurried.documentTimeout = std::chrono::milliseconds(1);
    LibreOfficeWordAutomation word(hurried);
    auto application = word.start();
    EXPECT_THROW(application->open(fixture("flowing-no-rendered-breaks.docx")), RunTimeError);
    application->quit();
    EXPECT_THROW(ReadMode(word, fixture("letter.odt"), 0), RunTimeError)
        << "a fresh office runs under the same short watchdog";
}

} // namespace

} // namespace inkwright::test
