/*
 * Tests the automatic reader, built from the native reader and a LibreOffice reader, against a
 * running office. Most tests wrap the fixture's office in a shared_ptr with an empty deleter, so
 * the wrapper can use it without ending it. The timeout test instead gives the wrapper an office
 * of its own under a 1 ms watchdog. Each expectation compares the wrapper's text with what one
 * reader gives alone, which shows which reader answered: the native side for encrypted files and
 * recorded page breaks, the office for rich text and for layout without recorded breaks.
 */
#include "engine/libreoffice/libreofficewordautomation.h"
#include "engine/native/nativewordautomation.h"
#include "engine/readerchoice/automaticwordautomation.h"
#include "runtime/runtimeerror.h"
#include "tests/engine/libreoffice/officefixture.h"
#include "tests/engine/native/ooxml/docxbuilder.h"
#include "tests/support/fixtures.h"
#include "tests/support/modereading.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace inkwright::test {

namespace {

using AutomaticWithOfficeTest = OfficeTest;

TEST_F(AutomaticWithOfficeTest, AnEncryptedDocumentIsNeverHandedToTheOffice)
{
    // The native reader comes first and the office second; the empty deleter keeps the office
    // alive for the rest of the suite after this wrapper is gone.
    AutomaticWordAutomation word(std::make_shared<NativeWordAutomation>(),
        std::shared_ptr<WordAutomation>(&office(), [](WordAutomation*) {}));
    auto application = word.start();
    try {
        application->open(FixturePath(QStringLiteral("libreoffice/password-protected.odt")));
        ADD_FAILURE() << "an encrypted document opened";
    } catch (const DocumentError& error) {
        // The office on its own reports NotADocument for this file, so the Encrypted code shows
        // the file was turned away before the office was asked.
        EXPECT_EQ(error.code(), DocumentErrorCode::Encrypted);
    }
    // Reached on both paths, since the catch takes the expected error.
    application->quit();
}

TEST_F(AutomaticWithOfficeTest, RichTextGoesToTheOffice)
{
    AutomaticWordAutomation word(std::make_shared<NativeWordAutomation>(),
        std::shared_ptr<WordAutomation>(&office(), [](WordAutomation*) {}));
    // Mode 0 reads the whole text; \v is the line break inside the first paragraph, \r a paragraph
    // mark.
    const QString text = ReadMode(word, FixturePath(QStringLiteral("libreoffice/letter.rtf")), 0);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Minutes of the\vharbour board meeting\r")));
}

// A page the producer recorded is trusted even where the office would lay the text out on one
// page; without such records the office's layout decides where page 2 starts.
TEST_F(AutomaticWithOfficeTest, PageModesFollowTheRenderedBreaksTheDocumentRecords)
{
    TempDir folder;
    const QString recorded = folder.filePath(QStringLiteral("recorded.docx"));
    // lastRenderedPageBreak records that a page began at Beta, though two short paragraphs fit on
    // one page.
    DocxBuilder(QStringLiteral("<w:p><w:r><w:t>Alpha</w:t></w:r></w:p>"
                               "<w:p><w:r><w:lastRenderedPageBreak/><w:t>Beta</w:t></w:r></w:p>"))
        .writeTo(recorded);
    const QString flowing
        = FixturePath(QStringLiteral("libreoffice/flowing-no-rendered-breaks.docx"));
    AutomaticWordAutomation word(std::make_shared<NativeWordAutomation>(),
        std::shared_ptr<WordAutomation>(&office(), [](WordAutomation*) {}));

    // Mode 3 is page 2 and mode 4 the last page; with the recorded break both start at Beta.
    EXPECT_EQ(ReadMode(word, recorded, 3), QStringLiteral("Beta\r"));
    EXPECT_EQ(ReadMode(word, recorded, 4), QStringLiteral("Beta\r"));
    EXPECT_EQ(ReadMode(office(), recorded, 3), QStringLiteral("Alpha\rBeta\r"))
        << "the office alone lays both paragraphs out on one page";
    const QString page2 = ReadMode(word, flowing, 3);
    EXPECT_FALSE(page2.startsWith(QStringLiteral("Opening words")));
    // Without recorded breaks the wrapper gives exactly the office's page 2.
    EXPECT_EQ(page2, ReadMode(office(), flowing, 3));
    // Page 999 of mode 5 lies past the end, so it reads as the office's last page.
    EXPECT_EQ(ReadMode(word, flowing, 5, 999), ReadMode(office(), flowing, 4));
}

// An office that runs out of time over the layout leaves the page to the breaks the document
// records, and the document says so.
TEST_F(AutomaticWithOfficeTest, APageTheOfficeFailsToLayOutComesFromTheRecordedBreaks)
{
    LibreOfficeSettings hurried = settings();
    hurried.profileFolder += QStringLiteral("-hurried");
    // A 1 ms watchdog makes the layout time out; the separate profile folder keeps this office
    // apart from the fixture's.
    hurried.documentTimeout = std::chrono::milliseconds(1);
    const QString path = FixturePath(QStringLiteral("libreoffice/flowing-no-rendered-breaks.docx"));
    auto native = std::make_shared<NativeWordAutomation>();
    AutomaticWordAutomation word(native, std::make_shared<LibreOfficeWordAutomation>(hurried));

    auto application = word.start();
    WordDocument& document = application->open(path);
    const QString page2 = ReadInMode(document, { .mode = RenameMode::PageTwo });
    // Asked before quit, while the document is still open.
    const auto notice = document.pagesNotLaidOut();
    application->quit();

    // The fallback page 2 is the native reader's page 2.
    EXPECT_EQ(page2, ReadMode(*native, path, 3));
    ASSERT_TRUE(notice.has_value());
    EXPECT_TRUE(notice->startsWith(QStringLiteral("LibreOffice took longer than")))
        << notice->toStdString();
}

} // namespace

} // namespace inkwright::test
