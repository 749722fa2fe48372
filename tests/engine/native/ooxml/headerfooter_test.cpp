// The primary header and footer of the first section, and the reader driven as the word
// processor stand-in.

#include "engine/native/nativeformats.h"
#include "engine/native/nativewordautomation.h"
#include "tests/engine/native/ooxml/docxbuilder.h"

#include <gtest/gtest.h>

namespace inkwright::test {
namespace {

// One paragraph with one run; the reader returns it as the text followed by a paragraph mark, so
// story("Last") reads as "Last\r".
QString story(const QString& text)
{
    return QStringLiteral("<w:p><w:r><w:t>%1</w:t></w:r></w:p>").arg(text);
}

QString references(const QString& header, const QString& footer)
{
    // Besides the default header and footer, this always names a first-page header, hFirst, whose
    // "Title page" text appears in no expectation, so each case also checks that only the default
    // references are read.
    return QStringLiteral("<w:headerReference w:type='first' r:id='hFirst'/>"
                          "<w:headerReference w:type='default' r:id='%1'/>"
                          "<w:footerReference w:type='default' r:id='%2'/>")
        .arg(header, footer);
}

// Three sections: the first names h1 and f1, the second h2 and f2, the last h3 and none.
DocxBuilder threeSections(const QString& firstReferences)
{
    // The first section's properties sit inside the first paragraph's properties, and the last
    // section's are the body's own sectPr, so the section first in body order is the one that
    // names whatever `firstReferences` gives.
    return DocxBuilder(
        QStringLiteral("<w:p><w:pPr><w:sectPr>%1</w:sectPr></w:pPr></w:p>").arg(firstReferences)
        + QStringLiteral("<w:p><w:pPr><w:sectPr>%1</w:sectPr></w:pPr></w:p>")
              .arg(references("h2", "f2"))
        + QStringLiteral("<w:sectPr><w:headerReference w:type='default' r:id='h3'/></w:sectPr>"))
        .headerFooter("header", "hFirst", story("Title page"))
        .headerFooter("header", "h1", story("First") + story("header"))
        .headerFooter("footer", "f1",
            story("Foot") + "<w:tbl><w:tr><w:tc>" + story("cell") + "</w:tc></w:tr></w:tbl><w:p/>")
        .headerFooter("header", "h2", story("Second"))
        .headerFooter("footer", "f2", story("Second foot"))
        .headerFooter("header", "h3", story("Last"));
}

// One row: a name for the test, the package, and the header and footer text expected for its first
// section.
struct HeaderFooterCase
{
    const char* name;
    DocxBuilder builder;
    QString header;
    QString footer;
};

// Prints only the case name when gtest reports a failing case.
void PrintTo(const HeaderFooterCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeaderFooterTest : public ::testing::TestWithParam<HeaderFooterCase>
{
};

TEST_P(HeaderFooterTest, ReadsTheFirstSectionsPrimaryStories)
{
    const TempDir dir;
    const auto reader = OpenNativeDocument(WriteDocx(dir, GetParam().builder));
    EXPECT_EQ(reader->firstSectionHeaderText(), GetParam().header);
    EXPECT_EQ(reader->firstSectionFooterText(), GetParam().footer);
}

// In the first row, the footer's cell reads "cell\r\a", the row end adds "\r\a" and the closing
// empty paragraph "\r". The second row shows there is no fallback to later sections: without a
// default reference, the first section reads as "\r" even though h2 and f2 exist. The field footer
// reads only its result, "Page 1". A text box's paragraphs belong to another story, so that footer
// and the empty header both read as one mark.
const HeaderFooterCase Cases[] = {
    { "FirstSectionIsTheFirstPropertiesInBodyOrder", threeSections(references("h1", "f1")),
        "First\rheader\r", "Foot\rcell\r\a\r\a\r" },
    { "FirstSectionWithoutPrimaryReadsAsALoneMark",
        threeSections("<w:headerReference w:type='first' r:id='hFirst'/>"), "\r", "\r" },
    { "SingleSectionTakesTheBodyProperties",
        DocxBuilder(story("body") + "<w:sectPr>" + references("h1", "f1") + "</w:sectPr>")
            .headerFooter("header", "h1", story("Only"))
            .headerFooter("footer", "f1",
                "<w:p><w:r><w:t>Page </w:t><w:fldChar w:fldCharType='begin'/>"
                "<w:instrText>PAGE</w:instrText><w:fldChar w:fldCharType='separate'/>"
                "<w:t>1</w:t><w:fldChar w:fldCharType='end'/></w:r></w:p>"),
        "Only\r", "Page 1\r" },
    { "NoSectionPropertiesReadsAsALoneMark", DocxBuilder(story("body")), "\r", "\r" },
    { "EmptyStoryStillEndsWithAMark",
        DocxBuilder("<w:sectPr>" + references("h1", "f1") + "</w:sectPr>")
            .headerFooter("header", "h1", "")
            .headerFooter("footer", "f1",
                "<w:p><w:r><w:pict><v:textbox><w:txbxContent>" + story("watermark")
                    + "</w:txbxContent></v:textbox></w:pict></w:r></w:p>"),
        "\r", "\r" },
};

// Names each instance after its row, so row names must stay unique and valid as gtest names.
INSTANTIATE_TEST_SUITE_P(Ooxml, HeaderFooterTest, ::testing::ValuesIn(Cases),
    [](const auto& info) { return std::string(info.param.name); });

// Drives the reader through the word processor interface. The explicit break starts page 2 at
// "Gamma", and the rendered break before "Delta" starts page 3, giving three pages.
TEST(NativeWordAutomationOoxmlTest, ReadsPagesAndStoriesOfADocx)
{
    const TempDir dir;
    const QString path = WriteDocx(dir,
        DocxBuilder(story("Alpha beta")
            + "<w:p><w:r><w:br w:type='page'/><w:t>Gamma</w:t></w:r></w:p>"
            + "<w:p><w:r><w:lastRenderedPageBreak/><w:t>Delta epsilon</w:t></w:r></w:p>"
            + "<w:sectPr>" + references("h1", "f1") + "</w:sectPr>")
            .headerFooter("header", "h1", story("Head"))
            .headerFooter("footer", "f1", story("Foot")));
    NativeWordAutomation automation;
    const auto application = automation.start();
    WordDocument& document = application->open(path);
    EXPECT_EQ(document.pageCount(), 3);
    // Text from the start of page 2 to the end; the explicit break's \f stays on page 1, so the
    // selection begins at "Gamma".
    document.goToPage(2);
    document.extendToEnd();
    EXPECT_EQ(document.selectionText(100), QStringLiteral("Gamma\rDelta epsilon\r"));
    // goToPage(pageCount()) reaches the last page, which starts at the rendered break.
    document.goToPage(document.pageCount());
    document.extendToEnd();
    EXPECT_EQ(document.selectionText(100), QStringLiteral("Delta epsilon\r"));
    EXPECT_EQ(document.firstSectionHeaderText(), QStringLiteral("Head\r"));
    EXPECT_EQ(document.firstSectionFooterText(), QStringLiteral("Foot\r"));
    application->quit();
}

} // namespace
} // namespace inkwright::test
