// The text conventions of the body: each row is a body fragment and the text, with page breaks
// marked "|", that the reader streams for it.

#include "engine/native/nativeformats.h"
#include "tests/engine/native/ooxml/docxbuilder.h"
#include "tests/support/storyrecorder.h"

#include <gtest/gtest.h>

namespace inkwright::test {
namespace {

// One row: the fragment that becomes the body, and the expected stream as UTF-16, so that control
// characters such as \a, \v and \f can be written in it.
struct StoryCase
{
    // Plain char text, taken as UTF-8; the rows use only ASCII markup and text.
    const char* name;
    const char* body;
    // Further rules: w:br with no type or of type textWrapping gives \v, while a tab element
    // inside tab stops is formatting, not text. Drawing and VML text boxes and footnote contents
    // are other stories and stream nothing here. A footnote reference streams \x02, and with a
    // custom mark only the mark's own text "*" follows.
    const char16_t* expected;
};

void PrintTo(const StoryCase& c, std::ostream* os)
{
    *os << c.name;
}

class StoryTextTest : public ::testing::TestWithParam<StoryCase>
{
};

TEST_P(StoryTextTest, ReadsTheBodyAsTheWordProcessorReturnsIt)
{
    const TempDir dir;
    // The fragment becomes the builder's body, which adds the namespaces and package parts around
    // it; RecordBody then reads it through the format-sniffing entry.
    const QString path = WriteDocx(dir, DocxBuilder(QString::fromUtf8(GetParam().body)));
    // fromUtf16 reads the char16_t literal up to its terminating zero, so an expected string
    // cannot hold \0.
    EXPECT_EQ(RecordBody(path), QString::fromUtf16(GetParam().expected));
}

// Every paragraph, even an empty one, ends in \r. A cell ends its last paragraph with \a, and a
// row adds \r\a, so "c\r\a\r\a" closes a row whose last cell is "c". An explicit page break
// streams \f and then a break mark; a rendered one streams only the mark. Deleted and moved-from
// text is dropped, inserted and moved-to text kept. A complex field shows only what lies between
// its separate and end marks, and nothing without a separate. AlternateContent reads the first
// Choice here, or the Fallback when there is no Choice.
const StoryCase Cases[] = {
    { "ParagraphsEndInCarriageReturns",
        "<w:p><w:r><w:t>One</w:t></w:r></w:p><w:p/><w:p><w:r><w:t>Two</w:t></w:r></w:p>",
        u"One\r\rTwo\r" },
    { "RunsJoinWithoutSpace",
        "<w:p><w:r><w:t xml:space='preserve'>Sp "
        "</w:t></w:r><w:r><w:t>lit</w:t><w:t>s</w:t></w:r></w:p>",
        u"Sp lits\r" },
    { "EmptyBody", "", u"" },
    { "RunSpecialCharacters",
        "<w:p><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t>"
        "<w:br w:type='textWrapping'/><w:t>d</w:t><w:br w:type='column'/><w:t>e</w:t><w:cr/>"
        "<w:sym w:font='Wingdings' w:char='F04A'/><w:noBreakHyphen/><w:softHyphen/>"
        "<w:ptab w:relativeTo='margin' w:alignment='right' w:leader='none'/></w:r></w:p>",
        u"a\tb\vc\vd\x0e"
        u"e\v(\x1e\x1f\t\r" },
    { "ExplicitPageBreakIsCharacterTwelveThenABreak",
        "<w:p><w:r><w:t>A</w:t><w:br w:type='page'/><w:t>B</w:t></w:r></w:p>", u"A\f|B\r" },
    { "RenderedPageBreakIsABreakWithoutCharacter",
        "<w:p><w:r><w:t>A</w:t></w:r><w:r><w:lastRenderedPageBreak/><w:t>B</w:t></w:r></w:p>",
        u"A|B\r" },
    { "TableCellsAndRowsEndInCarriageReturnAndBell",
        "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol/><w:gridCol/></w:tblGrid>"
        "<w:tr><w:tc><w:tcPr/><w:p><w:r><w:t>a</w:t></w:r></w:p><w:p><w:r><w:t>b</w:t></w:r></"
        "w:p></w:tc>"
        "<w:tc><w:p><w:r><w:t>c</w:t></w:r></w:p></w:tc></w:tr>"
        "<w:tr><w:tc><w:p/></w:tc><w:tc><w:p><w:r><w:t>d</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
        "<w:p><w:r><w:t>after</w:t></w:r></w:p>",
        u"a\rb\r\ac\r\a\r\a\r\ad\r\a\r\aafter\r" },
    { "NestedTableInACell",
        "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>x</w:t></w:r></w:p>"
        "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>in</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/></"
        "w:tc></w:tr></w:tbl>",
        u"x\rin\r\a\r\a\r\a\r\a" },
    { "DeletedRevisionsAreNoTextInsertedOnesAre",
        "<w:p><w:r><w:t>keep</w:t></w:r><w:del w:id='1' "
        "w:author='a'><w:r><w:delText>gone</w:delText></w:r></w:del>"
        "<w:ins w:id='2' w:author='a'><w:r><w:t>new</w:t></w:r></w:ins>"
        "<w:moveFrom w:id='3' w:author='a'><w:r><w:t>old</w:t></w:r></w:moveFrom>"
        "<w:moveTo w:id='4' w:author='a'><w:r><w:t>moved</w:t></w:r></w:moveTo></w:p>",
        u"keepnewmoved\r" },
    { "DeletedParagraphMarkJoinsParagraphs",
        "<w:p><w:pPr><w:rPr><w:del w:id='1' "
        "w:author='a'/></w:rPr></w:pPr><w:r><w:t>one</w:t></w:r></w:p>"
        "<w:p><w:r><w:t>two</w:t></w:r></w:p>",
        u"onetwo\r" },
    { "ComplexFieldShowsItsResultOnly",
        "<w:p><w:r><w:t xml:space='preserve'>Page </w:t></w:r><w:r><w:fldChar "
        "w:fldCharType='begin'/></w:r>"
        "<w:r><w:instrText xml:space='preserve'> PAGE </w:instrText></w:r>"
        "<w:r><w:fldChar w:fldCharType='separate'/></w:r><w:r><w:t>7</w:t></w:r>"
        "<w:r><w:fldChar w:fldCharType='end'/></w:r><w:r><w:t>.</w:t></w:r></w:p>",
        u"Page 7.\r" },
    { "NestedFieldInTheCodeIsHiddenInTheResultShown",
        "<w:p><w:r><w:fldChar w:fldCharType='begin'/></w:r><w:r><w:instrText>IF "
        "</w:instrText></w:r>"
        "<w:r><w:fldChar w:fldCharType='begin'/></w:r><w:r><w:instrText>DATE</w:instrText></w:r>"
        "<w:r><w:fldChar w:fldCharType='separate'/></w:r><w:r><w:t>code</w:t></w:r>"
        "<w:r><w:fldChar w:fldCharType='end'/></w:r><w:r><w:fldChar "
        "w:fldCharType='separate'/></w:r>"
        "<w:r><w:t>res</w:t></w:r><w:r><w:fldChar w:fldCharType='begin'/></w:r>"
        "<w:r><w:fldChar w:fldCharType='separate'/></w:r><w:r><w:t>ult</w:t></w:r>"
        "<w:r><w:fldChar w:fldCharType='end'/></w:r><w:r><w:fldChar "
        "w:fldCharType='end'/></w:r></w:p>",
        u"result\r" },
    { "FieldWithoutResultShowsNothing",
        "<w:p><w:r><w:t>a</w:t><w:fldChar w:fldCharType='begin'/><w:instrText>XE x</w:instrText>"
        "<w:t>hidden</w:t><w:tab/><w:fldChar w:fldCharType='end'/><w:t>b</w:t></w:r></w:p>",
        u"ab\r" },
    { "SimpleFieldAndHyperlinkShowTheirRuns",
        "<w:p><w:fldSimple w:instr=' NUMPAGES '><w:r><w:t>3</w:t></w:r></w:fldSimple>"
        "<w:hyperlink r:id='rIdX'><w:r><w:t>link</w:t></w:r></w:hyperlink></w:p>",
        u"3link\r" },
    { "TextBoxesAreOtherStories",
        "<w:p><w:r><w:t>body</w:t></w:r><w:r><w:drawing><wp:anchor><a:graphic><a:graphicData>"
        "<wps:wsp><wps:txbx><w:txbxContent><w:p><w:r><w:t>box</w:t></w:r></w:p></w:txbxContent>"
        "</wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>"
        "<w:r><w:pict><v:shape><v:textbox><w:txbxContent><w:p><w:r><w:t>vml</w:t></w:r></w:p>"
        "</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>",
        u"body\r" },
    { "AlternateContentIsReadOnce",
        "<w:p><mc:AlternateContent><mc:Choice "
        "Requires='wps'><w:r><w:t>choice</w:t></w:r></mc:Choice>"
        "<mc:Choice Requires='w14'><w:r><w:t>second</w:t></w:r></mc:Choice>"
        "<mc:Fallback><w:r><w:t>fallback</w:t></w:r></mc:Fallback></mc:AlternateContent></w:p>"
        "<w:p><mc:AlternateContent><mc:Fallback><w:r><w:t>only</w:t></w:r></mc:Fallback>"
        "</mc:AlternateContent></w:p>",
        u"choice\ronly\r" },
    { "ContentControlsShowTheirContent",
        "<w:sdt><w:sdtPr><w:alias w:val='Title'/><w:placeholder><w:docPart "
        "w:val='x'/></w:placeholder>"
        "</w:sdtPr><w:sdtContent><w:p><w:r><w:t>Title</w:t></w:r>"
        "<w:sdt><w:sdtContent><w:r><w:t>Inline</w:t></w:r></w:sdtContent></w:sdt></w:p></"
        "w:sdtContent></w:sdt>",
        u"TitleInline\r" },
    { "FootnoteReferenceIsCharacterTwoAndNotesAreOtherStories",
        "<w:p><w:r><w:t>Note</w:t></w:r><w:r><w:footnoteReference w:id='1'/></w:r>"
        "<w:r><w:footnoteReference w:customMarkFollows='1' w:id='2'/><w:t>*</w:t></w:r></w:p>",
        u"Note\x02*\r" },
    { "MathTextIsText", "<w:p><m:oMath><m:r><m:t>x=1</m:t></m:r></m:oMath></w:p>", u"x=1\r" },
    { "PropertiesHoldNoText",
        "<w:p><w:pPr><w:tabs><w:tab w:val='left' "
        "w:pos='720'/></w:tabs><w:rPr><w:b/></w:rPr></w:pPr>"
        "<w:r><w:rPr><w:rFonts w:ascii='Arial'/></w:rPr><w:t>plain</w:t></w:r></w:p>",
        u"plain\r" },
    { "SectionBreakMarkIsCharacterTwelve",
        "<w:p><w:pPr><w:sectPr><w:type "
        "w:val='continuous'/></w:sectPr></w:pPr><w:r><w:t>one</w:t></w:r></w:p>"
        "<w:p><w:r><w:t>two</w:t></w:r></w:p><w:sectPr><w:type w:val='continuous'/></w:sectPr>",
        u"one\ftwo\r" },
};

// Row names become test names, so each must stay unique and valid as a gtest name.
INSTANTIATE_TEST_SUITE_P(Ooxml, StoryTextTest, ::testing::ValuesIn(Cases),
    [](const auto& info) { return std::string(info.param.name); });

// The strict form uses other namespace URIs for the same elements; the reader gives the same text,
// tab included.
TEST(StoryReadingTest, ReadsTheStrictFormOfTheFormat)
{
    const TempDir dir;
    const QString path = WriteDocx(dir,
        DocxBuilder(
            QStringLiteral("<w:p><w:r><w:t>Strict</w:t><w:tab/><w:t>text</w:t></w:r></w:p>"))
            .strict());
    EXPECT_EQ(RecordBody(path), QStringLiteral("Strict\ttext\r"));
}

// A sink returns false to stop the stream, and the reader then delivers no more text.
TEST(StoryReadingTest, StopsAsSoonAsTheSinkHasEnough)
{
    class FirstChunk : public StoryRecorder
    {
    public:
        bool text(QStringView chunk) override
        {
            // Records the chunk before refusing more, so the test sees exactly what arrived before
            // the stop.
            StoryRecorder::text(chunk);
            return false;
        }
    };
    const TempDir dir;
    const QString path = WriteDocx(dir,
        DocxBuilder(QStringLiteral(
            "<w:p><w:r><w:t>first</w:t></w:r></w:p><w:p><w:r><w:t>second</w:t></w:r></w:p>")));
    FirstChunk sink;
    OpenNativeDocument(path)->readBody(sink);
    // Only "first" arrives: neither its paragraph mark nor the second paragraph reaches the sink,
    // so the first chunk is the run text alone.
    EXPECT_EQ(sink.recorded(), QStringLiteral("first"));
}

} // namespace
} // namespace inkwright::test
