/*
 * Checks the native Word 97-2003 reader against stored fixtures and against files built in memory
 * by BuildWordStreams and BuildStyledWordStreams. The fixture cases compare the page count with
 * the text from the first page and the text from the last page. The built files isolate single
 * concerns: piece decoding, field and table control characters, and page breaks that come from
 * break characters or from paragraph styles. RecordBody shows each page-break event as "|", which
 * tells breaks that raise an event apart from section marks that only stay in the text. A sink
 * that refuses further text checks that reading stops at once.
 */
#include "engine/native/common/pagination.h"
#include "engine/native/nativeformats.h"
#include "tests/engine/native/wordbinary/wordfilebuilder.h"
#include "tests/support/fixtures.h"
#include "tests/support/storyrecorder.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace inkwright::test {
namespace {

// Word limit passed to TextFromPage. It is far above the length of any text here, so each call
// returns everything from the page's start to the end of the story.
constexpr int WholeStory = 1 << 20;

// Fixtures sit under the wordbinary folder of the fixture tree, and the reader opens them straight
// from that path.
std::unique_ptr<DocumentReader> openFixture(const QString& name)
{
    return OpenNativeDocument(FixturePath(QStringLiteral("wordbinary/") + name));
}

// One fixture file with its expected page count and the text from page 1 and from the last page.
// For a one-page file the two strings are the same.
struct FixtureCase
{
    const char* file;
    int pages;
    const char16_t* firstPage;
    const char16_t* lastPage;
};

class WordBinaryFixtureText : public testing::TestWithParam<FixtureCase>
{
};

// The last page is read with c.pages as its number, so a wrong page count also shows up as wrong
// text for that page.
TEST_P(WordBinaryFixtureText, ReadsTextAndPagesAsWordShowsThem)
{
    const FixtureCase& c = GetParam();
    const auto reader = openFixture(QString::fromLatin1(c.file));
    EXPECT_EQ(CountPages(*reader), c.pages);
    EXPECT_EQ(TextFromPage(*reader, 1, WholeStory), QString::fromUtf16(c.firstPage));
    EXPECT_EQ(TextFromPage(*reader, c.pages, WholeStory), QString::fromUtf16(c.lastPage));
}

// Each expected text runs from the page's start to the end of the story, so page 1 always holds
// the whole text. An empty file still yields one paragraph mark. In table.doc each cell end and
// row end comes back as a paragraph mark followed by \a.
INSTANTIATE_TEST_SUITE_P(LibreOfficeFiles, WordBinaryFixtureText,
    testing::Values(FixtureCase { "empty.doc", 1, u"\r", u"\r" },
        FixtureCase { "non-ascii.doc", 1,
            u"Ελληνικά γράμματα και русский текст\rZweite Zeile mit Umlauten: äöü ß "
            u"東京\r",
            u"Ελληνικά γράμματα και русский текст\rZweite Zeile mit Umlauten: äöü ß "
            u"東京\r" },
        FixtureCase { "fields.doc", 1, u"Page 1 of the minutes\rDated 3/4/21 here\r",
            u"Page 1 of the minutes\rDated 3/4/21 here\r" },
        FixtureCase { "tracked-changes.doc", 1, u"Kept inserted words stay.\r",
            u"Kept inserted words stay.\r" },
        FixtureCase { "table.doc", 1,
            u"Before the table.\rPlums\r\acheap\r\a\r\aFigs\rdried\r\adear\r\a\r\a"
            u"After the table.\r",
            u"Before the table.\rPlums\r\acheap\r\a\r\aFigs\rdried\r\adear\r\a\r\a"
            u"After the table.\r" },
        FixtureCase { "page-breaks.doc", 3,
            u"Alpha page words.\rBeta page words.\rGamma page words.\r", u"Gamma page words.\r" },
        FixtureCase { "style-page-break.doc", 3,
            u"Preface text.\rChapter one text.\rMore of chapter one.\rChapter two "
            u"text.\r",
            u"Chapter two text.\r" },
        // The second section starts a page, the third is continuous.
        FixtureCase { "sections.doc", 2,
            u"First section text.\fSecond section on a new page.\fThird part in two "
            u"columns.\fClosing words.\r",
            u"Second section on a new page.\fThird part in two columns.\fClosing "
            u"words.\r" }));

// Every section break stays in the text as its character, but only a section that starts a new
// page raises a page-break event ("|").
TEST(WordBinaryPages, OnlyASectionOnANewPageRaisesABreakEvent)
{
    // sections.doc holds three \f section marks. Only the one before the second section, which
    // starts a new page, is followed by the "|" event; the other two raise none.
    const auto reader = openFixture(QStringLiteral("sections.doc"));
    EXPECT_EQ(RecordBody(*reader),
        QStringLiteral("First section text.\f|Second section on a new page.\fThird part in two "
                       "columns.\fClosing words.\r"));
}

TEST(WordBinaryPages, PageTwoStartsAtTheBreakAndRunsToTheEnd)
{
    // Page 2 runs from the first break to the end of the story. Page 9 lies past the file's three
    // pages, yet it yields the text of the last page rather than nothing.
    const auto reader = openFixture(QStringLiteral("page-breaks.doc"));
    EXPECT_EQ(TextFromPage(*reader, 2, WholeStory),
        QStringLiteral("Beta page words.\rGamma page words.\r"));
    EXPECT_EQ(TextFromPage(*reader, 9, WholeStory), QStringLiteral("Gamma page words.\r"));
}

struct HeaderCase
{
    const char* file;
    const char16_t* header;
    const char16_t* footer;
};

class WordBinaryHeaders : public testing::TestWithParam<HeaderCase>
{
};

// Header and footer come from the primary stories of the first section. A file without them yields
// a single paragraph mark, as the plain-ascii.doc and empty.doc cases expect.
TEST_P(WordBinaryHeaders, ReadsThePrimaryStoriesOfTheFirstSection)
{
    const HeaderCase& c = GetParam();
    const auto reader = openFixture(QString::fromLatin1(c.file));
    EXPECT_EQ(reader->firstSectionHeaderText(), QString::fromUtf16(c.header));
    EXPECT_EQ(reader->firstSectionFooterText(), QString::fromUtf16(c.footer));
}

INSTANTIATE_TEST_SUITE_P(LibreOfficeFiles, WordBinaryHeaders,
    testing::Values(
        // The file also holds a different first-page header and footer ("Cover ...").
        HeaderCase { "headers-footers.doc", u"Running header words\r",
            u"Running footer line\rsecond footer line\r" },
        HeaderCase { "plain-ascii.doc", u"\r", u"\r" }, HeaderCase { "empty.doc", u"\r", u"\r" }));

// Writes the built streams as a compound file named built.doc in the temporary folder and opens
// it, so the reader takes the same path from a file as it does for fixtures.
std::unique_ptr<DocumentReader> openBuilt(const TempDir& dir, const WordStreams& streams)
{
    return OpenNativeDocument(dir.write(QStringLiteral("built.doc"), streams.file()));
}

// Whole story text, read from page 1 with the large word limit, so page breaks in the built text
// do not cut it short.
QString wholeText(const TempDir& dir, const WordStreams& streams)
{
    const auto reader = openBuilt(dir, streams);
    return TextFromPage(*reader, 1, WholeStory);
}

// Bytes 0x80, 0x93 and 0x94 lie where Windows-1252 differs from Latin-1. A Latin-1 decode of this
// compressed piece would show control characters instead of the euro sign and the quotes.
TEST(WordBinaryPieces, DecodesOneBytePiecesAsWindows1252)
{
    const TempDir dir;
    const WordStreams streams
        = BuildWordStreams({ CompressedPiece("\x93Quoted\x94 caf\xE9 \x80 5\r") });
    EXPECT_EQ(wholeText(dir, streams), QStringLiteral("“Quoted” café € 5\r"));
}

// BuildWordStreams stores the pieces in the stream in reverse order, so the expected text holds
// only if the reader follows the piece table. The middle piece is two-byte and the others
// one-byte, which mixes both decodings in one story.
TEST(WordBinaryPieces, JoinsPiecesInTextOrderWhateverTheirPlaceInTheStream)
{
    const TempDir dir;
    const WordStreams streams = BuildWordStreams({ CompressedPiece("First "),
        WidePiece(QStringLiteral("zweite Δ ")), CompressedPiece("third\r") });
    EXPECT_EQ(wholeText(dir, streams), QStringLiteral("First zweite Δ third\r"));
}

// A story as stored in one two-byte piece, paired with the text the reader should show for it. The
// name becomes the test name.
struct ControlCase
{
    const char* name;
    const char16_t* stored;
    const char16_t* shown;
};

class WordBinaryControls : public testing::TestWithParam<ControlCase>
{
};

TEST_P(WordBinaryControls, ShowsTheTextWordShows)
{
    const TempDir dir;
    const WordStreams streams
        = BuildWordStreams({ WidePiece(QString::fromUtf16(GetParam().stored)) });
    EXPECT_EQ(wholeText(dir, streams), QString::fromUtf16(GetParam().shown));
}

// As the pairs show, \x13 opens a field, \x14 separates its code from its result, and \x15 closes
// it. The code is hidden and the result shown. A field without a separator shows nothing. A field
// nested in a code stays hidden, while one nested in a result is shown. A cell or row end \a gains
// a paragraph mark before it.
INSTANTIATE_TEST_SUITE_P(Story, WordBinaryControls,
    testing::Values(ControlCase { "FieldShowsItsResult",
                        u"Page \x13 PAGE \x14"
                        u"7\x15 end\r",
                        u"Page 7 end\r" },
        ControlCase { "FieldWithoutResultShowsNothing",
            u"A\x13 TC \"x\" \x15"
            u"B\r",
            u"AB\r" },
        ControlCase { "FieldInsideACodeIsHidden",
            u"<\x13 IF \x13 PAGE \x14"
            u"1\x15 = 1 \x14yes\x15>\r",
            u"<yes>\r" },
        ControlCase { "FieldInsideAResultIsShown",
            u"<\x13 LINK \x14"
            u"a\x13 REF \x14"
            u"b\x15"
            u"c\x15>\r",
            u"<abc>\r" },
        ControlCase { "CellAndRowEndsBecomeCrBell", u"x\ay\a\a", u"x\r\ay\r\a\r\a" },
        ControlCase { "TabsLineBreaksAndAnchorsStay", u"a\tb\vc\x01\x08\r", u"a\tb\vc\x01\x08\r" }),
    [](const testing::TestParamInfo<ControlCase>& info) { return info.param.name; });

// The \f stays in the text of page 1 and also raises a page event, which gives two pages. Page 2
// starts right after the \f.
TEST(WordBinaryPages, PageBreakCharacterStartsAPageAndStaysInTheText)
{
    const TempDir dir;
    const auto reader
        = openBuilt(dir, BuildWordStreams({ WidePiece(QStringLiteral("One\fTwo\r")) }));
    EXPECT_EQ(RecordBody(*reader), QStringLiteral("One\f|Two\r"));
    EXPECT_EQ(CountPages(*reader), 2);
    EXPECT_EQ(TextFromPage(*reader, 1, WholeStory), QStringLiteral("One\fTwo\r"));
    EXPECT_EQ(TextFromPage(*reader, 2, WholeStory), QStringLiteral("Two\r"));
}

// The built style sheet gives style 1 a break-before setting and gives style 2 only its base style
// 1. Subchapter two must inherit the break through that base to start page 3, while Body (style 0)
// stays on page 2.
TEST(WordBinaryPages, ParagraphStylesBreakBeforeThroughTheirBaseStyle)
{
    const TempDir dir;
    const auto reader = openBuilt(dir,
        BuildStyledWordStreams(
            { { QStringLiteral("Preface"), 0, {} }, { QStringLiteral("Chapter one"), 1, {} },
                { QStringLiteral("Body"), 0, {} }, { QStringLiteral("Subchapter two"), 2, {} } }));
    EXPECT_EQ(CountPages(*reader), 3);
    EXPECT_EQ(TextFromPage(*reader, 2, WholeStory),
        QStringLiteral("Chapter one\rBody\rSubchapter two\r"));
    EXPECT_EQ(TextFromPage(*reader, 3, WholeStory), QStringLiteral("Subchapter two\r"));
}

// The two settings differ only in their last byte. The own setting on Chapter kept cancels its
// style's break, and the one on a style-0 paragraph adds a break. Page 2 therefore holds only the
// last paragraph; with the styles alone it would start at Chapter kept.
TEST(WordBinaryPages, ParagraphsOwnSettingOverridesItsStyle)
{
    const TempDir dir;
    const QByteArray noBreak("\x07\x24\x00", 3);
    const QByteArray breakBefore("\x07\x24\x01", 3);
    const auto reader = openBuilt(dir,
        BuildStyledWordStreams(
            { { QStringLiteral("Preface"), 0, {} }, { QStringLiteral("Chapter kept"), 1, noBreak },
                { QStringLiteral("Plain but breaking"), 0, breakBefore } }));
    EXPECT_EQ(CountPages(*reader), 2);
    EXPECT_EQ(TextFromPage(*reader, 2, WholeStory), QStringLiteral("Plain but breaking\r"));
}

// Stops at once when told to, so that a long document costs no more than its first words.
class StoppingSink : public BodySink
{
public:
    // Returning false asks the reader to stop after this text. calls counts every call the reader
    // makes, whether for text or for a break.
    bool text(QStringView) override
    {
        ++calls;
        return false;
    }
    // Returns true, so a break reported first would not stop reading and would show up as an extra
    // call.
    bool pageBreak() override
    {
        ++calls;
        return true;
    }
    int calls = 0;
};

TEST(WordBinaryReading, StopsAsSoonAsTheSinkSaysSo)
{
    const TempDir dir;
    // 3000 copies of a paragraph plus a page break give 18000 characters and 3000 breaks. A count
    // of exactly one means the reader made no further call, text or break, after the first text
    // was refused.
    const auto reader = openBuilt(
        dir, BuildWordStreams({ WidePiece(QStringLiteral("Line\r\f").repeated(3000)) }));
    StoppingSink sink;
    reader->readBody(sink);
    EXPECT_EQ(sink.calls, 1);
}

} // namespace
} // namespace inkwright::test
