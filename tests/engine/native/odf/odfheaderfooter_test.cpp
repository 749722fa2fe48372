/*
 * Checks which master page's header and footer the reader reports for the first section, using a
 * packaged and a flat copy of each case. Every case shares the same common and automatic styles
 * and changes only the body and the set of master pages. The expectations show the master page
 * being taken from the style of the first paragraph or table, followed through parent styles, with
 * a default master page otherwise. Paragraphs end in \r, and an absent or hidden header reads as a
 * lone \r.
 */
#include "engine/native/nativeformats.h"
#include "tests/engine/native/odf/odfbuilder.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace inkwright::test {
namespace {

struct HeaderCase
{
    const char* name;
    OdfParts parts;
    QString header;
    QString footer;
};

void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.name;
}

// Wraps content in a master page element. The name is inserted without escaping, so it must be
// valid inside an attribute.
QString MasterPage(const QString& name, const QString& content)
{
    return QStringLiteral(R"(<style:master-page style:name="%1">%2</style:master-page>)")
        .arg(name, content);
}

const QString Standard = MasterPage(QStringLiteral("Standard"),
    QStringLiteral("<style:header><text:p>Plain head</text:p></style:header>"
                   "<style:footer><text:p>Plain foot</text:p></style:footer>"));
// The header mixes a page number, a tab and a text:s space, giving "Title 1\tof  all": the space
// after "of" plus the one from text:s. The left header does not appear in any expected result, and
// the footer holds a one-cell table.
const QString Title = MasterPage(QStringLiteral("Title"),
    QStringLiteral("<style:header><text:p>Title <text:page-number>1</text:page-number>"
                   "<text:tab/>of <text:s/>all</text:p><text:p>second</text:p></style:header>"
                   "<style:header-left><text:p>left</text:p></style:header-left>"
                   "<style:footer><table:table><table:table-row><table:table-cell><text:p>cell"
                   "</text:p></table:table-cell></table:table-row></table:table></style:footer>"));
// Both the header with style:display false and the first-page header are expected to read as
// absent. The footer's single empty paragraph reads as \r.
const QString Hidden = MasterPage(QStringLiteral("Hidden"),
    QStringLiteral("<style:header style:display=\"false\"><text:p>off</text:p></style:header>"
                   "<style:header-first><text:p>first only</text:p></style:header-first>"
                   "<style:footer><text:p/></style:footer>"));

// Cover names Title directly and Cover2 only inherits from it, so a paragraph styled P1 reaches
// Title through P1, Cover2 and Cover.
const QString TitleStyles = QStringLiteral(
    R"(<style:style style:name="Cover" style:family="paragraph" style:master-page-name="Title"/>)"
    R"(<style:style style:name="Cover2" style:family="paragraph" style:parent-style-name="Cover"/>)");
// These automatic styles go in the content part and point to common styles in the styles part, so
// the lookup has to cross both parts. P2 names Hidden, and T1 is a table style naming Title.
const QString TitleAutomatic = QStringLiteral(
    R"(<style:style style:name="P1" style:family="paragraph" style:parent-style-name="Cover2"/>)"
    R"(<style:style style:name="P2" style:family="paragraph" style:master-page-name="Hidden"/>)"
    R"(<style:style style:name="T1" style:family="table" style:master-page-name="Title"/>)");

// Every case gets the same two style sets; only the body, the master pages and the expected texts
// differ.
HeaderCase Case(const char* name, const QString& body, const QString& masters,
    const QString& header, const QString& footer)
{
    return { name, { body, TitleAutomatic, TitleStyles, masters }, header, footer };
}

const QString AllMasters = Standard + Title + Hidden;

// The footer "cell\r\a\r\a\r" is the cell's paragraph followed by the \a and \r marks written for
// the table structure. When the named master page is missing, as in
// UnknownMasterPageFallsBackToDefault, Standard is used. Without Standard, the first master page
// listed becomes the default: here Hidden, whose header and footer read as \r.
const HeaderCase HeaderCases[] = {
    Case("DefaultMasterPage", "<text:p>body</text:p>", AllMasters, "Plain head\r", "Plain foot\r"),
    Case("FirstParagraphNamesItsMasterPage", "<text:p text:style-name=\"Cover\">a</text:p>",
        AllMasters, "Title 1\tof  all\rsecond\r", "cell\r\a\r\a\r"),
    Case("MasterPageInheritedFromParentStyles", "<text:p text:style-name=\"P1\">a</text:p>",
        AllMasters, "Title 1\tof  all\rsecond\r", "cell\r\a\r\a\r"),
    Case("OnlyTheFirstParagraphCounts",
        "<text:p>a</text:p><text:p text:style-name=\"Cover\">b</text:p>", AllMasters,
        "Plain head\r", "Plain foot\r"),
    Case("FirstTableNamesItsMasterPage",
        "<table:table table:style-name=\"T1\"><table:table-row><table:table-cell><text:p>a"
        "</text:p></table:table-cell></table:table-row></table:table>",
        AllMasters, "Title 1\tof  all\rsecond\r", "cell\r\a\r\a\r"),
    Case("HiddenHeaderAndFirstPageHeaderCountAsAbsent", "<text:p text:style-name=\"P2\">a</text:p>",
        AllMasters, "\r", "\r"),
    Case("UnknownMasterPageFallsBackToDefault", "<text:p text:style-name=\"Cover\">a</text:p>",
        Standard + Hidden, "Plain head\r", "Plain foot\r"),
    Case("WithoutStandardTheFirstMasterPageIsDefault", "<text:p>a</text:p>", Hidden + Title, "\r",
        "\r"),
    Case("NoMasterPages", "<text:p>a</text:p>", "", "\r", "\r"),
    Case("EmptyBodyUsesDefault", "", AllMasters, "Plain head\r", "Plain foot\r"),
};

class OdfHeaderFooterTest : public testing::TestWithParam<HeaderCase>
{
protected:
    // A fresh temporary directory for each parameter run, removed along with the fixture.
    TempDir dir;
};

TEST_P(OdfHeaderFooterTest, PackagedDocument)
{
    const QString path = dir.filePath(QStringLiteral("case.odt"));
    WriteZip(path, OdtEntries(GetParam().parts));
    const auto reader = OpenNativeDocument(path);
    EXPECT_EQ(reader->firstSectionHeaderText(), GetParam().header);
    EXPECT_EQ(reader->firstSectionFooterText(), GetParam().footer);
}

TEST_P(OdfHeaderFooterTest, FlatDocument)
{
    // FlatXml puts all four parts in one file, so the same expectations must hold whether the
    // styles come from a separate part or from the same file.
    const QString path = dir.write(QStringLiteral("case.fodt"), FlatXml(GetParam().parts));
    const auto reader = OpenNativeDocument(path);
    EXPECT_EQ(reader->firstSectionHeaderText(), GetParam().header);
    EXPECT_EQ(reader->firstSectionFooterText(), GetParam().footer);
}

INSTANTIATE_TEST_SUITE_P(Cases, OdfHeaderFooterTest, testing::ValuesIn(HeaderCases),
    [](const testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

TEST(OdfHeaderFooterPackageTest, DocumentWithoutStylesPartHasNoHeader)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("nostyles.odt"));
    // Only mimetype and content are written: there is no manifest and no styles part, hence no
    // master pages. The reader still opens it and gives an empty header and footer.
    WriteZip(path,
        { { QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text" },
            { QStringLiteral("content.xml"), ContentXml({ "<text:p>a</text:p>", {}, {}, {} }) } });
    const auto reader = OpenNativeDocument(path);
    EXPECT_EQ(reader->firstSectionHeaderText(), "\r");
    EXPECT_EQ(reader->firstSectionFooterText(), "\r");
}

} // namespace
} // namespace inkwright::test
