/*
 * Opens the PDF fixtures through the format-sniffing opener and checks two things: what each
 * reading mode returns, and which error code refuses a damaged, encrypted or hostile file.
 * refusalOf turns a thrown DocumentError into a comparable value, so each table row needs only one
 * EXPECT_EQ. The refusal table reopens a good fixture after every bad one. One refused file
 * therefore cannot leave the reader unusable for the next document.
 */
#include "engine/native/nativeformats.h"
#include "engine/native/pdf/pdfreader.h"
#include "runtime/runtimeerror.h"
#include "tests/support/fixtures.h"
#include "tests/support/modereading.h"

#include <gtest/gtest.h>

#include <optional>

namespace inkwright::pdf {
namespace {

using test::ReadInMode;

QString fixture(const char* name)
{
    return test::FixturePath(QStringLiteral("pdf/") + QLatin1String(name));
}

// The code a fixture is refused with; none when it opens.
std::optional<DocumentErrorCode> refusalOf(const QString& path)
{
    // Only DocumentError is caught here; any other exception escapes and fails the test that
    // called this helper.
    try {
        OpenNativeDocument(path);
        return std::nullopt;
    } catch (const DocumentError& error) {
        return error.code();
    }
}

// The office's export: a running head, and a running foot that numbers the pages.
TEST(PdfFixtures, TheOfficesExportIsReadPageByPage)
{
    const auto reader = OpenNativeDocument(fixture("office-report.pdf"));
    // The body starts with the first page's own words, so that page's running head has been left
    // out of it.
    EXPECT_TRUE(ReadInMode(*reader, { RenameMode::Body })
                    .startsWith(u"Quarterly figures of the northern office\rSales rose again.\r"));
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::PageTwo }),
        QStringLiteral("Second page opening words\rClosing page with the signatures\r"));
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::LastPage }),
        QStringLiteral("Closing page with the signatures\r"));
    // Reading from pageY 3 gives the same text as LastPage, so this fixture has three pages.
    EXPECT_EQ(ReadInMode(*reader, { .mode = RenameMode::PageY, .pageY = 3 }),
        QStringLiteral("Closing page with the signatures\r"));
    EXPECT_EQ(
        ReadInMode(*reader, { RenameMode::Header }), QStringLiteral("Company Confidential\r"));
    // The footer is given in the first page's form, Page 1, though its number changes from page to
    // page.
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::Footer }), QStringLiteral("Page 1\r"));
}

TEST(PdfFixtures, AHandWrittenPdfIsNamedByItsFirstRealWords)
{
    const auto reader = OpenNativeDocument(fixture("handwritten.pdf"));
    // Only the first 31 characters are compared, which is exactly the length of the expected
    // title.
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::Body, 5 }).left(31),
        QStringLiteral("Minutes of the garden committee"));
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::LastPage }),
        QStringLiteral("Decisions taken and who acts on them\r"));
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::Footer }), QStringLiteral("Page 1\r"));
}

// Each file that is no readable PDF ends with a plain reason, and the helper that a hostile one
// stopped is started afresh for the next document.
TEST(PdfFixtures, ScansEncryptedAndBrokenFilesEndInTheirReason)
{
    const struct
    {
        const char* name;
        DocumentErrorCode code;
    } cases[] = {
        { "scan-without-text.pdf", DocumentErrorCode::NoText },
        { "office-encrypted.pdf", DocumentErrorCode::Encrypted },
        { "broken-no-objects-after-header.pdf", DocumentErrorCode::Corrupt },
        { "broken-truncated-in-half.pdf", DocumentErrorCode::Corrupt },
        { "broken-page-tree-loop.pdf", DocumentErrorCode::NoText },
        { "broken-arrays-nested-10000-deep.pdf", DocumentErrorCode::NoText },
        { "broken-content-stream-inflates-to-1-gb.pdf", DocumentErrorCode::ReaderStopped },
    };
    // The page tree that loops and the arrays nested 10000 deep are refused as having no text, not
    // as corrupt.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusalOf(fixture(c.name)), c.code);
        // This check runs after every case, including the last one, whose reader was stopped, so
        // the restart shows even though no case follows it.
        EXPECT_EQ(refusalOf(fixture("handwritten.pdf")), std::nullopt);
    }
}

} // namespace
} // namespace inkwright::pdf
