/*
 * Checks that HeaderFooterText makes collected story text end in exactly one paragraph mark. It
 * appends "\r" unless the text already ends with one, so an empty story becomes a lone mark.
 */
#include "engine/word/headerfootertext.h"

#include <gtest/gtest.h>

using namespace inkwright;

namespace {

struct StoryCase
{
    const char* what;
    const char16_t* collected;
    const char16_t* expected;
};

// Prints a failing parameter by its label instead of its raw fields.
void PrintTo(const StoryCase& c, std::ostream* os)
{
    *os << c.what;
}

class HeaderFooterTextTest : public testing::TestWithParam<StoryCase>
{
};

TEST_P(HeaderFooterTextTest, EndsWithOneParagraphMark)
{
    EXPECT_EQ(HeaderFooterText(QString::fromUtf16(GetParam().collected)),
        QString::fromUtf16(GetParam().expected));
}

// Only a final "\r" counts: a line feed, a cell end "\a" or a space after the mark each get a new
// mark appended, while "\r\r" is left as it is.
INSTANTIATE_TEST_SUITE_P(Cases, HeaderFooterTextTest,
    testing::Values(StoryCase { "AbsentStoryIsALoneMark", u"", u"\r" },
        StoryCase { "LoneMarkStays", u"\r", u"\r" },
        StoryCase { "MissingMarkAdded", u"Annual report", u"Annual report\r" },
        StoryCase { "FinalMarkNotDoubled", u"Annual report\r", u"Annual report\r" },
        StoryCase { "EmptyParagraphsKept", u"\r\r", u"\r\r" },
        StoryCase { "InnerMarkIsNoFinalMark", u"Title\rPage", u"Title\rPage\r" },
        StoryCase { "LineFeedIsNoParagraphMark", u"Title\n", u"Title\n\r" },
        StoryCase { "CellEndIsNoParagraphMark", u"cell\r\a", u"cell\r\a\r" },
        StoryCase { "SpacesAfterTheMarkKept", u"Title\r ", u"Title\r \r" }));

} // namespace
