// Where pages start: page-break-before from paragraphs and styles, and the sections that start
// on a new page, checked through the page count and the text from a page on.

#include "engine/native/common/pagination.h"
#include "engine/native/nativeformats.h"
#include "runtime/runtimeerror.h"
#include "tests/engine/native/ooxml/docxbuilder.h"
#include "tests/support/storyrecorder.h"

#include <gtest/gtest.h>

namespace inkwright::test {
namespace {

// One paragraph with one run; `properties` goes inside its pPr, which stays present but empty when
// none are given.
QString paragraph(const QString& text, const QString& properties = {})
{
    return QStringLiteral("<w:p><w:pPr>%1</w:pPr><w:r><w:t>%2</w:t></w:r></w:p>")
        .arg(properties, text);
}

// A paragraph that holds a page break and nothing else.
const QString PageBreakParagraph = QStringLiteral("<w:p><w:r><w:br w:type='page'/></w:r></w:p>");

// A paragraph at whose start the word processor's layout began a page.
QString rendered(const QString& text)
{
    return QStringLiteral("<w:p><w:r><w:lastRenderedPageBreak/><w:t>%1</w:t></w:r></w:p>")
        .arg(text);
}

// A paragraph of style `style`; `more` follows the pStyle in the same pPr, so a direct property
// there, such as pageBreakBefore off, is read against the style's.
QString styleParagraph(const QString& style, const QString& text, const QString& more = {})
{
    return paragraph(text, QStringLiteral("<w:pStyle w:val='%1'/>%2").arg(style, more));
}

// A paragraph that closes a section whose own type is `type`. Whether a page starts after it
// depends on the type of the following section, not on this one, as the
// SectionTypeComesFromTheFollowingSection row shows.
QString sectionEnd(const QString& text, const QString& type)
{
    return paragraph(text, QStringLiteral("<w:sectPr><w:type w:val='%1'/></w:sectPr>").arg(type));
}

// Chapter breaks before by itself; Part inherits it through Heading; Loop's chain is a
// cycle that says nothing; Normal is the default style.
const QString Styles = QStringLiteral(
    "<w:docDefaults><w:pPrDefault><w:pPr/></w:pPrDefault></w:docDefaults>"
    "<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name "
    "w:val='Normal'/></w:style>"
    "<w:style w:type='paragraph' w:styleId='Chapter'><w:basedOn w:val='Normal'/>"
    "<w:pPr><w:pageBreakBefore/></w:pPr></w:style>"
    "<w:style w:type='paragraph' w:styleId='Heading'><w:basedOn w:val='Chapter'/></w:style>"
    "<w:style w:type='paragraph' w:styleId='Part'><w:basedOn w:val='Heading'/></w:style>"
    "<w:style w:type='paragraph' w:styleId='Plain'><w:basedOn w:val='Chapter'/>"
    "<w:pPr><w:pageBreakBefore w:val='0'/></w:pPr></w:style>"
    "<w:style w:type='paragraph' w:styleId='LoopA'><w:basedOn w:val='LoopB'/></w:style>"
    "<w:style w:type='paragraph' w:styleId='LoopB'><w:basedOn w:val='LoopA'/></w:style>"
    "<w:style w:type='character' w:styleId='Chapter'><w:pPr><w:pageBreakBefore "
    "w:val='0'/></w:pPr></w:style>");

// One row: the body fragment, the body as the reader streams it with each page break recorded as
// "|", and the page count that CountPages should give.
struct PageCase
{
    const char* name;
    QString body;
    QString recorded;
    // This is not the number of "|" marks. Marks with no text between them count as one page
    // start, a mark before any text starts none, and odd-page and even-page sections can add blank
    // pages that carry no mark.
    int pages;
};

void PrintTo(const PageCase& c, std::ostream* os)
{
    *os << c.name;
}

class PagesTest : public ::testing::TestWithParam<PageCase>
{
};

// Checks the stream and the count separately, since a count can be right while a break lands in
// the wrong place.
TEST_P(PagesTest, StartsPagesWhereTheDocumentSays)
{
    const TempDir dir;
    // Every row shares the Styles part, so a row's pStyle refers to the styles defined above.
    const QString path = WriteDocx(dir, DocxBuilder(GetParam().body).styles(Styles));
    EXPECT_EQ(RecordBody(path), GetParam().recorded);
    const auto reader = OpenNativeDocument(path);
    EXPECT_EQ(CountPages(*reader), GetParam().pages);
}

// In SectionTypeComesFromTheFollowingSection, the sections after a, b and c are nextPage, oddPage
// and evenPage, and after d the final continuous one. Pages therefore start at b, c and d, which
// land on pages 2, 3 and 4, whose parity already fits: four pages. In
// OddPageSectionAfterAnOddPageAddsABlankPage, b would start the even page 2, so a blank page comes
// first and b lands on page 3. In TableInACellCountsItsPagesTowardsTheCell, the first cell holds
// two breaks and the second one, so the row adds the larger count.
const PageCase Cases[] = {
    { "ParagraphBreaksBefore",
        paragraph("a") + paragraph("b", "<w:pageBreakBefore/>")
            + paragraph("c", "<w:pageBreakBefore w:val='false'/>"),
        "a\r|b\rc\r", 2 },
    { "StyleBreaksBeforeThroughItsBaseStyles",
        styleParagraph("Normal", "a") + styleParagraph("Part", "b")
            + styleParagraph("Heading", "c"),
        "a\r|b\r|c\r", 3 },
    { "ExplicitOffOverridesTheStyle",
        paragraph("a") + styleParagraph("Chapter", "b", "<w:pageBreakBefore w:val='0'/>")
            + styleParagraph("Plain", "c"),
        "a\rb\rc\r", 1 },
    { "StyleCycleBreaksNothing", paragraph("a") + styleParagraph("LoopA", "b"), "a\rb\r", 1 },
    { "UnknownStyleBreaksNothing", paragraph("a") + styleParagraph("Missing", "b"), "a\rb\r", 1 },
    { "BreakBeforeTheFirstParagraphStartsNoPage", styleParagraph("Chapter", "a") + paragraph("b"),
        "|a\rb\r", 1 },
    { "ParagraphInATableNeverBreaksBefore",
        paragraph("a") + "<w:tbl><w:tr><w:tc>" + styleParagraph("Chapter", "b")
            + "</w:tc></w:tr></w:tbl>",
        "a\rb\r\a\r\a", 1 },
    { "NextPageSectionIsTheDefault", paragraph("a", "<w:sectPr/>") + paragraph("b") + "<w:sectPr/>",
        "a\f|b\r", 2 },
    { "SectionTypeComesFromTheFollowingSection",
        sectionEnd("a", "continuous") + sectionEnd("b", "nextPage") + sectionEnd("c", "oddPage")
            + sectionEnd("d", "evenPage") + paragraph("e")
            + "<w:sectPr><w:type w:val='continuous'/></w:sectPr>",
        "a\f|b\f|c\f|d\fe\r", 4 },
    { "NextColumnSectionStartsNoPage",
        paragraph("a", "<w:sectPr/>") + paragraph("b")
            + "<w:sectPr><w:type w:val='nextColumn'/></w:sectPr>",
        "a\fb\r", 1 },
    { "SectionWithoutFinalPropertiesStartsANewPage",
        paragraph("a", "<w:sectPr><w:type w:val='continuous'/></w:sectPr>") + paragraph("b"),
        "a\f|b\r", 2 },
    { "RenderedBreakBesideAnExplicitOneCountsOnce",
        "<w:p><w:r><w:t>a</w:t><w:br w:type='page'/><w:lastRenderedPageBreak/><w:t>b</w:t>"
        "</w:r></w:p>",
        "a\f||b\r", 2 },
    { "MarkOfAPageBreaksParagraphStaysOnItsPage",
        paragraph("a") + PageBreakParagraph + rendered("b"), "a\r\f\r||b\r", 2 },
    { "ParagraphMarkBetweenBreaksMakesAPage",
        paragraph("a") + PageBreakParagraph + "<w:p/>" + rendered("b"), "a\r\f\r|\r|b\r", 3 },
    { "RenderedBreakBeforeTheMarkPutsTheMarkOnTheNextPage",
        paragraph("a") + "<w:p><w:r><w:br w:type='page'/><w:lastRenderedPageBreak/></w:r></w:p>"
            + styleParagraph("Chapter", "b"),
        "a\r\f||\r|b\r", 3 },
    { "PageBreakAtTheVeryStartMakesAnEmptyFirstPage", PageBreakParagraph + paragraph("a"),
        "\f\r|a\r", 2 },
    { "RenderedBreakAtTheVeryStartStartsNothing", rendered("a") + paragraph("b"), "|a\rb\r", 1 },
    { "PageBreakOpeningASectionIsAPageOfItsOwn",
        paragraph("a", "<w:sectPr/>") + PageBreakParagraph + paragraph("b") + "<w:sectPr/>",
        "a\f|\f\r|b\r", 3 },
    { "RenderedBreaksInTheCellsOfOneRowStartOnePage",
        paragraph("a") + "<w:tbl><w:tr><w:tc>" + rendered("b") + "</w:tc><w:tc>" + rendered("c")
            + "</w:tc></w:tr><w:tr><w:tc>" + rendered("d") + "</w:tc><w:tc>" + paragraph("e")
            + "</w:tc></w:tr></w:tbl>",
        "a\r|b\r\ac\r\a\r\a|d\r\ae\r\a\r\a", 3 },
    { "CellWithMoreBreaksThanTheOthersStartsMorePages",
        paragraph("a") + "<w:tbl><w:tr><w:tc>" + rendered("b") + "</w:tc><w:tc>" + rendered("c")
            + rendered("d") + "</w:tc></w:tr></w:tbl>",
        "a\r|b\r\ac\r|d\r\a\r\a", 3 },
    { "TableInACellCountsItsPagesTowardsTheCell",
        paragraph("a") + "<w:tbl><w:tr><w:tc><w:tbl><w:tr><w:tc>" + rendered("b")
            + "</w:tc></w:tr><w:tr><w:tc>" + rendered("c")
            + "</w:tc></w:tr></w:tbl><w:p/></w:tc><w:tc>" + rendered("d")
            + "</w:tc></w:tr></w:tbl>",
        "a\r|b\r\a\r\a|c\r\a\r\a\r\ad\r\a\r\a", 3 },
    { "RenderedBreakInATextBoxIsNoPage",
        paragraph("a") + "<w:p><w:r><w:drawing><wps:txbx><w:txbxContent>" + rendered("box")
            + "</w:txbxContent></wps:txbx></w:drawing><w:t>b</w:t></w:r></w:p>",
        "a\rb\r", 1 },
    { "OddPageSectionAfterAnOddPageAddsABlankPage",
        paragraph("a", "<w:sectPr/>") + paragraph("b")
            + "<w:sectPr><w:type w:val='oddPage'/></w:sectPr>",
        "a\f|b\r", 3 },
    { "EvenPageSectionAfterAnEvenPageAddsABlankPage",
        paragraph("a") + "<w:p><w:pPr><w:sectPr/></w:pPr><w:r><w:lastRenderedPageBreak/>"
            + "<w:t>b</w:t></w:r></w:p>" + paragraph("c")
            + "<w:sectPr><w:type w:val='evenPage'/></w:sectPr>",
        "a\r|b\f|c\r", 4 },
    { "RenderedBreakAfterASectionBreakCountsOnce",
        paragraph("a", "<w:sectPr/>") + rendered("b") + "<w:sectPr/>", "a\f||b\r", 2 },
};

INSTANTIATE_TEST_SUITE_P(Ooxml, PagesTest, ::testing::ValuesIn(Cases),
    [](const auto& info) { return std::string(info.param.name); });

// The text of a page mode goes from the start of that page to the end of the body.
TEST(PageTextTest, ReadsFromTheStartOfThePageToTheEnd)
{
    // "one" is on page 1 and "two" on page 2 through Chapter's break before. "four" is on page 3,
    // because the section after "three" is the final one, whose type is not given and so starts a
    // new page; "three"'s own continuous type plays no part.
    const TempDir dir;
    const QString path = WriteDocx(dir,
        DocxBuilder(paragraph("one") + styleParagraph("Chapter", "two")
            + sectionEnd("three", "continuous") + paragraph("four") + "<w:sectPr/>")
            .styles(Styles));
    const auto reader = OpenNativeDocument(path);
    ASSERT_EQ(CountPages(*reader), 3);
    EXPECT_EQ(TextFromPage(*reader, 1, 100), QStringLiteral("one\rtwo\rthree\ffour\r"));
    EXPECT_EQ(TextFromPage(*reader, 2, 100), QStringLiteral("two\rthree\ffour\r"));
    EXPECT_EQ(TextFromPage(*reader, 3, 100), QStringLiteral("four\r"));
    // A page beyond the last reads from the last page's start, and page 0 reads from the body's
    // start, as page 1 does.
    EXPECT_EQ(TextFromPage(*reader, 9, 100), QStringLiteral("four\r"));
    EXPECT_EQ(TextFromPage(*reader, 0, 100), QStringLiteral("one\rtwo\rthree\ffour\r"));
}

// Only the word processor's own record of its layout counts; explicit breaks are no record,
// and a break rendered in a header is not one of the body's.
TEST(RenderedPageBreaksTest, OnlyARenderedBreakInTheBodyIsARecord)
{
    // A paragraph whose text starts after a rendered page break; the cases below place it in
    // different stories.
    const QString rendered = QStringLiteral("<w:p><w:r><w:lastRenderedPageBreak/>"
                                            "<w:t>b</w:t></w:r></w:p>");
    // `records` says whether the reader reports that the body carries rendered page breaks at all.
    const struct
    {
        const char* what;
        DocxBuilder document;
        bool records;
    } cases[] = {
        { "rendered break", DocxBuilder(paragraph("a") + rendered), true },
        { "strict rendered break", DocxBuilder(paragraph("a") + rendered).strict(), true },
        { "explicit break", DocxBuilder(paragraph("a", "<w:pageBreakBefore/>") + paragraph("b")),
            false },
        { "in a text box only",
            DocxBuilder(paragraph("a") + "<w:p><w:r><w:drawing><wps:txbx><w:txbxContent>" + rendered
                + "</w:txbxContent></wps:txbx></w:drawing></w:r></w:p>"),
            false },
        { "in a header only",
            DocxBuilder(paragraph("a"))
                .headerFooter(QStringLiteral("header"), QStringLiteral("rIdH"), rendered),
            false },
    };
    // One directory for all rows: each row writes the same test.docx again, after the previous
    // row's reader has gone out of scope.
    const TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reader = OpenNativeDocument(WriteDocx(dir, c.document));
        EXPECT_EQ(reader->recordsRenderedPageBreaks(), c.records);
        // Each row's page 1 text still begins at "a", whether or not rendered breaks are reported.
        EXPECT_EQ(TextFromPage(*reader, 1, 100).left(1), QStringLiteral("a"))
            << "the answer leaves the body readable";
    }
}

} // namespace
} // namespace inkwright::test

namespace inkwright::test {
namespace {

// The first page never needs section types, so reading it never looks ahead in the body:
// damage far behind the words read stays unseen, while a page mode runs into it.
TEST(PageTextTest, FirstPageDoesNotScanAheadForSectionTypes)
{
    // A hand-written document part. It replaces the builder's word/document.xml, so the namespaces
    // are added here, and the part ends after 5000 filler paragraphs with the body and document
    // never closed.
    const QByteArray body = "<w:document " + DocxBuilder::namespaces().toUtf8() + "><w:body>"
        + paragraph("Title", "<w:sectPr/>").toUtf8() + paragraph("Opening words").toUtf8()
        + paragraph("filler").repeated(5000).toUtf8();
    const TempDir dir;
    const QString path
        = WriteDocx(dir, DocxBuilder().part(QStringLiteral("word/document.xml"), body));
    const auto reader = OpenNativeDocument(path);
    // Page 1 starts at the body's start, so the reader can stop after the opening words without
    // resolving the type of the section that "Title" closes.
    EXPECT_TRUE(TextFromPage(*reader, 1, 2).startsWith(QStringLiteral("Title\fOpening words\r")));
    // Where page 2 starts depends on the section after "Title", whose type sits in the final
    // properties, so the reader reaches the unclosed end and throws DocumentError.
    EXPECT_THROW(TextFromPage(*reader, 2, 2), DocumentError);
}

// The explicit break's paragraph mark stays on page 1, so page 2 starts with the next paragraph.
TEST(PageTextTest, PageAfterABreakParagraphStartsAtTheNextParagraph)
{
    // The body streams as "one\r\f\r|two\r", so the expected page text is everything after the one
    // "|".
    const TempDir dir;
    const QString path
        = WriteDocx(dir, DocxBuilder(paragraph("one") + PageBreakParagraph + paragraph("two")));
    const auto reader = OpenNativeDocument(path);
    EXPECT_EQ(TextFromPage(*reader, 2, 100), QStringLiteral("two\r"));
}

// The blank page before an odd-page section holds no text: reading from it reads the section.
TEST(PageTextTest, BlankPageReadsFromTheNextPage)
{
    const TempDir dir;
    const QString path = WriteDocx(dir,
        DocxBuilder(paragraph("one", "<w:sectPr/>") + paragraph("three")
            + "<w:sectPr><w:type w:val='oddPage'/></w:sectPr>"));
    const auto reader = OpenNativeDocument(path);
    // Three pages: "one" on page 1, a blank page 2 because the odd-page section cannot start on an
    // even page, and "three" on page 3.
    ASSERT_EQ(CountPages(*reader), 3);
    EXPECT_EQ(TextFromPage(*reader, 2, 100), QStringLiteral("three\r"));
    EXPECT_EQ(TextFromPage(*reader, 3, 100), QStringLiteral("three\r"));
}

// The count the word processor stored is a hint about the layout, not text: what is not a
// count, or properties that cannot be read, store none.
TEST(StoredPageCountTest, ComesFromTheApplicationProperties)
{
    const QString body = paragraph("a");
    // Surrounding spaces are trimmed, so " 7 " stores 7, and a zero count stores none. In the last
    // row, part() replaces the app.xml that storedPages makes with a truncated one, so the
    // properties cannot be read.
    const struct
    {
        const char* what;
        DocxBuilder document;
        std::optional<int> count;
    } cases[] = {
        { "stored", DocxBuilder(body).storedPages(QStringLiteral(" 7 ")), 7 },
        { "strict", DocxBuilder(body).strict().storedPages(QStringLiteral("3")), 3 },
        { "no properties", DocxBuilder(body), std::nullopt },
        { "zero", DocxBuilder(body).storedPages(QStringLiteral("0")), std::nullopt },
        { "not a number", DocxBuilder(body).storedPages(QStringLiteral("many")), std::nullopt },
        { "damaged properties",
            DocxBuilder(body)
                .storedPages(QStringLiteral("7"))
                .part(QStringLiteral("docProps/app.xml"), "<Properties><Pages>7</Page"),
            std::nullopt },
    };
    const TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reader = OpenNativeDocument(WriteDocx(dir, c.document));
        EXPECT_EQ(reader->storedPageCount(), c.count);
        // The body has one page in every row, whatever the stored count says, so the stored value
        // never stands in for the counted one here.
        EXPECT_EQ(CountPages(*reader), 1) << "the body stays readable";
    }
}

} // namespace
} // namespace inkwright::test
