/*
 * Checks the text and page-break events that the native reader streams from ODF text bodies. Each
 * case holds a body fragment plus style sets. It is written both as a zipped .odt through
 * OdtEntries and WriteZip and as a flat .fodt through FlatXml. Both files are opened with
 * OpenNativeDocument and recorded with RecordBody, and both must give the same expected string. In
 * that string "\r" ends a paragraph, "\a" closes a table cell or row after its mark, "\v" is a
 * line break and "|" a page-break event.
 */
#include "engine/native/nativeformats.h"
#include "tests/engine/native/odf/odfbuilder.h"
#include "tests/support/storyrecorder.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace inkwright::test {
namespace {

struct BodyCase
{
    const char* name;
    OdfParts parts;
    // Besides "|", a literal tab inside text is white space. In ListsSectionsAndIndexes,
    // "Entry\t3" therefore collapses to "Entry 3".
    QString expected; // "|" marks a page-break event
};

void PrintTo(const BodyCase& c, std::ostream* os)
{
    *os << c.name;
}

// Common styles that the cases refer to by name. Base breaks before and Chapter inherits that
// break, while Quiet inherits it but sets "auto". LoopA and LoopB name each other as parent, and
// Landscape carries a master page.
const QString BreakStyles = QStringLiteral(
    R"(<style:style style:name="Base" style:family="paragraph">)"
    R"(<style:paragraph-properties fo:break-before="page"/></style:style>)"
    R"(<style:style style:name="Chapter" style:family="paragraph" style:parent-style-name="Base"/>)"
    R"(<style:style style:name="Quiet" style:family="paragraph" style:parent-style-name="Base">)"
    R"(<style:paragraph-properties fo:break-before="auto"/></style:style>)"
    R"(<style:style style:name="LoopA" style:family="paragraph" style:parent-style-name="LoopB"/>)"
    R"(<style:style style:name="LoopB" style:family="paragraph" style:parent-style-name="LoopA"/>)"
    R"(<style:style style:name="Landscape" style:family="paragraph" )"
    R"(style:master-page-name="Wide"/>)");

// Automatic styles. P1 breaks before and P2 breaks after. P3 reaches Base's break through Chapter.
// P4 clears Landscape's master page with an empty name, and P5 sets a master page. T1 is a table
// style with breaks on both sides. T2 is a paragraph style with the same name family prefix, so a
// table cannot pick it up.
const QString AutomaticBreakStyles = QStringLiteral(
    R"(<style:style style:name="P1" style:family="paragraph">)"
    R"(<style:paragraph-properties fo:break-before="page"/></style:style>)"
    R"(<style:style style:name="P2" style:family="paragraph">)"
    R"(<style:paragraph-properties fo:break-after="page"/></style:style>)"
    R"(<style:style style:name="P3" style:family="paragraph" style:parent-style-name="Chapter"/>)"
    R"(<style:style style:name="P4" style:family="paragraph" style:parent-style-name="Landscape" )"
    R"(style:master-page-name=""/>)"
    R"(<style:style style:name="P5" style:family="paragraph" style:master-page-name="Wide"/>)"
    R"(<style:style style:name="T1" style:family="table">)"
    R"(<style:table-properties fo:break-before="page" fo:break-after="page"/></style:style>)"
    R"(<style:style style:name="T2" style:family="paragraph">)"
    R"(<style:paragraph-properties fo:break-before="page"/></style:style>)");

// Fills the automatic and common styles with the two sets above and leaves the last part empty.
// Cases that need other styles, such as DefaultStyleBreaks, spell out their parts instead.
BodyCase Case(const char* name, const QString& body, const QString& expected)
{
    return { name, { body, AutomaticBreakStyles, BreakStyles, {} }, expected };
}

// Table worked example from TableCellsAndRowsEndInMarks: "a\rb\r\a" is the first cell and "\r\a"
// the empty second cell. Then comes "\r\a" for the row end, and the spanned cell "c\r\a" with the
// covered cell's "x" dropped. A final "\r\a" ends the second row before "after\r".
const BodyCase BodyCases[] = {
    Case("ParagraphsAndHeadings",
        "<text:h>Title</text:h>\n  <text:p>first</text:p>\n<text:p/><text:p>last</text:p>",
        "Title\rfirst\r\rlast\r"),
    Case("WhiteSpaceCollapsesAndLeadingSpaceGoes",
        "<text:p>\n   Hello \t <text:span> big</text:span>\n world </text:p>",
        "Hello big world \r"),
    Case("SpacesTabsAndLineBreaks",
        R"(<text:p>a<text:s text:c="3"/>b<text:tab/>c<text:line-break/> d<text:s/></text:p>)",
        "a   b\tc\v d \r"),
    Case("FieldsShowTheirText",
        "<text:p>Page <text:page-number>7</text:page-number> of "
        "<text:page-count>9</text:page-count>, <text:date>2 May</text:date>"
        "<text:bookmark text:name=\"b\"/></text:p>",
        "Page 7 of 9, 2 May\r"),
    Case("TrackedDeletionsAreNotText",
        "<text:tracked-changes><text:changed-region text:id=\"c1\"><text:deletion>"
        "<office:change-info><dc:creator>Ann</dc:creator></office:change-info>"
        "<text:p>gone</text:p></text:deletion></text:changed-region></text:tracked-changes>"
        "<text:p>kept <text:change text:change-id=\"c1\"/>and <text:change-start "
        "text:change-id=\"c2\"/>added<text:change-end text:change-id=\"c2\"/></text:p>",
        "kept and added\r"),
    Case("NotesCommentsAndFramesAreOtherStories",
        "<text:p>Body<text:note text:note-class=\"footnote\"><text:note-citation>1"
        "</text:note-citation><text:note-body><text:p>note</text:p></text:note-body></text:note>"
        " text<office:annotation><dc:creator>Ann</dc:creator><text:p>comment</text:p>"
        "</office:annotation> more<draw:frame><draw:text-box><text:p>boxed</text:p>"
        "</draw:text-box></draw:frame></text:p>",
        "Body text more\r"),
    Case("ListsSectionsAndIndexes",
        "<text:sequence-decls><text:sequence-decl text:name=\"Figure\"/></text:sequence-decls>"
        "<text:list><text:list-item><text:number>1.</text:number><text:p>one</text:p>"
        "</text:list-item></text:list><text:section text:name=\"S1\"><text:p>in one</text:p>"
        "</text:section><text:section text:name=\"S2\"><text:p>in two</text:p></text:section>"
        "<text:section text:name=\"S3\" text:display=\"none\"><text:p>hidden</text:p>"
        "</text:section><text:table-of-content><text:table-of-content-source>"
        "<text:index-title-template>Contents</text:index-title-template>"
        "</text:table-of-content-source><text:index-body><text:p>Entry\t3</text:p>"
        "</text:index-body></text:table-of-content>",
        "one\rin one\rin two\rEntry 3\r"),
    Case("TableCellsAndRowsEndInMarks",
        "<table:table><table:table-column table:number-columns-repeated=\"2\"/>"
        "<table:table-row><table:table-cell><text:p>a</text:p><text:p>b</text:p>"
        "</table:table-cell><table:table-cell/></table:table-row><table:table-row>"
        "<table:table-cell table:number-columns-spanned=\"2\"><text:p>c</text:p>"
        "</table:table-cell><table:covered-table-cell><text:p>x</text:p>"
        "</table:covered-table-cell></table:table-row></table:table><text:p>after</text:p>",
        "a\rb\r\a\r\a\r\ac\r\a\r\aafter\r"),
    Case("NestedTableAtTheEndOfACell",
        "<table:table><table:table-row><table:table-cell><text:p>out</text:p><table:table>"
        "<table:table-row><table:table-cell><text:p>in</text:p></table:table-cell>"
        "</table:table-row></table:table></table:table-cell></table:table-row></table:table>",
        "out\rin\r\a\r\a\r\a\r\a"),
    Case("SoftPageBreaksBetweenAndInsideParagraphs",
        "<text:p>a</text:p><text:soft-page-break/><text:p>b c<text:soft-page-break/>d</text:p>",
        "a\r|b c|d\r"),
    Case("BreakBeforeAndAfterFromAutomaticStyles",
        R"(<text:p>a</text:p><text:p text:style-name="P1">b</text:p>)"
        R"(<text:p text:style-name="P2">c</text:p><text:p>d</text:p>)",
        "a\r|b\rc\r|d\r"),
    Case("BreakInheritedThroughCommonStyles",
        R"(<text:p>a</text:p><text:p text:style-name="P3">b</text:p>)"
        R"(<text:p text:style-name="Chapter">c</text:p>)",
        "a\r|b\r|c\r"),
    Case("NearerStyleOverridesInheritedBreak",
        R"(<text:p>a</text:p><text:p text:style-name="Quiet">b</text:p>)", "a\rb\r"),
    Case("ParentCycleEnds", R"(<text:p>a</text:p><text:p text:style-name="LoopA">b</text:p>)",
        "a\rb\r"),
    Case("MasterPageStartsAPage",
        R"(<text:p>a</text:p><text:p text:style-name="P5">b</text:p>)"
        R"(<text:p text:style-name="Landscape">c</text:p><text:p text:style-name="P4">d</text:p>)",
        "a\r|b\r|c\rd\r"),
    Case("TableStyleBreaks",
        R"(<text:p>a</text:p><table:table table:style-name="T1"><table:table-row>)"
        R"(<table:table-cell><text:p>b</text:p></table:table-cell></table:table-row>)"
        R"(</table:table><text:p>c</text:p>)",
        "a\r|b\r\a\r\a|c\r"),
    Case("StyleNamesAreKeptApartByFamily",
        R"(<text:p>a</text:p><table:table table:style-name="T2"><table:table-row>)"
        R"(<table:table-cell><text:p>b</text:p></table:table-cell></table:table-row>)"
        R"(</table:table>)",
        "a\rb\r\a\r\a"),
    { "DefaultStyleBreaks",
        { "<text:p>a</text:p><text:p text:style-name=\"Own\">b</text:p>", {},
            R"(<style:default-style style:family="paragraph">)"
            R"(<style:paragraph-properties fo:break-after="page"/></style:default-style>)"
            R"(<style:style style:name="Own" style:family="paragraph"/>)",
            {} },
        "a\r|b\r|" },
    Case("EmptyBody", "", ""),
};

// A fixture member, so every test instance gets its own temporary folder for the files it writes.
class OdfBodyTest : public testing::TestWithParam<BodyCase>
{
protected:
    TempDir dir;
};

TEST_P(OdfBodyTest, PackagedDocument)
{
    const QString path = dir.filePath(QStringLiteral("case.odt"));
    // Packaged form: content.xml and styles.xml inside a zip written with the .odt name.
    WriteZip(path, OdtEntries(GetParam().parts));
    const auto reader = OpenNativeDocument(path);
    EXPECT_EQ(RecordBody(*reader), GetParam().expected);
}

TEST_P(OdfBodyTest, FlatDocument)
{
    // Flat form: the same parts under one office:document root in a single .fodt file.
    const QString path = dir.write(QStringLiteral("case.fodt"), FlatXml(GetParam().parts));
    const auto reader = OpenNativeDocument(path);
    EXPECT_EQ(RecordBody(*reader), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OdfBodyTest, testing::ValuesIn(BodyCases),
    [](const testing::TestParamInfo<BodyCase>& info) { return info.param.name; });

} // namespace
} // namespace inkwright::test
