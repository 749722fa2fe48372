// Documents that LibreOffice wrote (tests/fixtures/ooxml/make_fixtures.sh), read as a whole and
// in every mode.

#include "engine/native/common/pagination.h"
#include "engine/native/nativeformats.h"
#include "tests/engine/native/ooxml/docxbuilder.h"
#include "tests/support/fixtures.h"
#include "tests/support/modereading.h"
#include "tests/support/storyrecorder.h"

#include <gtest/gtest.h>

namespace inkwright::test {
namespace {

// One fixture: its file under the ooxml fixtures, the body stream with "|" marks, the page count,
// and the text each reading mode returns.
struct ProducerCase
{
    const char* file;
    QString body;
    int pages;
    QString lastPage;
    QString header;
    QString footer;
};

void PrintTo(const ProducerCase& c, std::ostream* os)
{
    *os << c.file;
}

class ProducerFixtureTest : public ::testing::TestWithParam<ProducerCase>
{
};

TEST_P(ProducerFixtureTest, ReadsTheDocumentInEveryMode)
{
    // Reads a checked-in file rather than a built one, so the expectations follow from the files
    // as the producer wrote them.
    const QString path = FixturePath(QStringLiteral("ooxml/") + QLatin1String(GetParam().file));
    EXPECT_EQ(RecordBody(path), GetParam().body);
    const auto reader = OpenNativeDocument(path);
    EXPECT_EQ(CountPages(*reader), GetParam().pages);
    // LastPage reads from the last page's start to the end; Header and Footer return their text,
    // or a lone "\r" when there is none.
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::LastPage, 100 }), GetParam().lastPage);
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::Header }), GetParam().header);
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::Footer }), GetParam().footer);
}

// Word leaves list labels out of the text.
const QString HtmlBody = QStringLiteral(
    "Harbour survey notes\rTide tables were checked at the quay on Monday.\rBuoys repainted\r"
    "Crane inspected\r\u00dcberpr\u00fcfung abgeschlossen \u2013 na\u00efve caf\u00e9 test.\r");

// The html fixture has one page, so its last page is the whole body, and it has no header or
// footer, so both read as "\r".
const ProducerCase Cases[] = {
    { "libreoffice-headers-breaks.docx",
        "Opening words of the first page\twith a tab.\rSecond paragraph\vafter a line break.\f\r|"
        "Second page starts here.\rCell one\r\aCell two\r\a\r\a\f|Closing words on the last "
        "page.\r",
        3, "Closing words on the last page.\r", "Quarterly report header\r",
        "Confidential footer line\r" },
    { "libreoffice-html.docx", HtmlBody, 1, HtmlBody, "\r", "\r" },
};

// Named by index, since the file names hold '-' and '.', which gtest does not accept in test
// names.
INSTANTIATE_TEST_SUITE_P(Ooxml, ProducerFixtureTest, ::testing::ValuesIn(Cases),
    [](const auto& info) { return std::to_string(info.index); });

} // namespace
} // namespace inkwright::test
