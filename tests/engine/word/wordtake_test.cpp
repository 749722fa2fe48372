/*
 * Tests the word helpers used to build a name from document text. NormaliseSelection prepares raw
 * text, TakeFirstWords takes the first pieces of it, and RemoveForbiddenNameChars strips
 * characters a file name cannot hold. SelectionHoldsWords and SelectionWordWatch say when enough
 * text has been read to stop reading.
 */
#include "engine/word/wordtake.h"

#include <gtest/gtest.h>

using namespace inkwright;

namespace {

struct TakeCase
{
    const char* what;
    const char16_t* text;
    int x;
    const char16_t* expected;
};

void PrintTo(const TakeCase& c, std::ostream* os)
{
    *os << c.what;
}

class TakeFirstWordsTest : public testing::TestWithParam<TakeCase>
{
};

TEST_P(TakeFirstWordsTest, TakesTheFirstPieces)
{
    EXPECT_EQ(TakeFirstWords(QString::fromUtf16(GetParam().text), GetParam().x),
        QString::fromUtf16(GetParam().expected));
}

// Outer spaces are trimmed and the text is split on single spaces, so a doubled space makes an
// empty piece. For "Annual  report 2020" with 2, the pieces "Annual" and "" give "Annual". Fewer
// pieces than asked, or a count of zero or less, gives an empty result. A tab is not a separator.
INSTANTIATE_TEST_SUITE_P(Cases, TakeFirstWordsTest,
    testing::Values(TakeCase { "EmptyPieceCountsAsAWord", u"Annual  report 2020", 2, u"Annual" },
        TakeCase { "ExactCount", u"one two three", 3, u"one two three" },
        TakeCase { "TooFewWordsGiveNothing", u"one two", 3, u"" },
        TakeCase { "ZeroGivesNothing", u"one two", 0, u"" },
        TakeCase { "NegativeGivesNothing", u"one two", -4, u"" },
        TakeCase { "EmptyTextHasNoPieces", u"", 1, u"" },
        TakeCase { "OnlySpacesHasNoPieces", u"    ", 1, u"" },
        TakeCase { "OuterSpacesTrimmed", u"  Minutes of the   ", 3, u"Minutes of the" },
        TakeCase { "TabsAreNoSeparators", u"a\tb c", 1, u"a\tb" },
        TakeCase { "InnerRunsStay", u"a   b c", 4, u"a   b" },
        TakeCase { "LonePieceOfParagraphMark", u"\r", 1, u"\r" }));

// Each "\r" becomes a space and each "\n" is dropped, so a lone mark normalises to a space and
// yields no piece.
TEST(NormaliseSelectionTest, ParagraphMarksSeparateWordsAndLineFeedsVanish)
{
    EXPECT_EQ(
        NormaliseSelection(u"Minutes of the\rBoard\r\n"), QStringLiteral("Minutes of the Board "));
    EXPECT_EQ(TakeFirstWords(NormaliseSelection(u"Minutes of the\rBoard"), 3),
        QStringLiteral("Minutes of the"));
    EXPECT_EQ(TakeFirstWords(NormaliseSelection(u"\r"), 1), QString());
}

// Forbidden characters are deleted and their neighbours close up, so "Sales/Costs" becomes
// "SalesCosts", while the space after "Q3:" stays.
TEST(RemoveForbiddenNameCharsTest, RemovesWithoutReplacing)
{
    EXPECT_EQ(RemoveForbiddenNameChars(u"Q3: Sales/Costs? Report"),
        QStringLiteral("Q3 SalesCosts Report"));
    EXPECT_EQ(
        RemoveForbiddenNameChars(u"a\tb\rc\nd/e\\f*g:h?i<j>k|l"), QStringLiteral("abcdefghijkl"));
}

// Reading may stop once the text read so far decides the word take; the prefix must then give
// exactly the take of the whole text.
TEST(SelectionWordWatchTest, APrefixThatHoldsTheWordsGivesTheSameTakeAsTheWholeText)
{
    const QString texts[] = {
        QStringLiteral("Annual  report 2020 for the board"),
        QStringLiteral("  lead\rpara\r\rtwo  three\n four"),
        QStringLiteral("a b"),
        QStringLiteral("word"),
        QStringLiteral("x   "),
        QStringLiteral("\r\r\rEnd"),
    };
    for (const QString& text : texts) {
        for (int x = 0; x <= 6; ++x) {
            // Every prefix length from empty to whole is tried for counts 0 to 6, and each prefix
            // that is said to hold must give the same take as the full text.
            for (qsizetype cut = 0; cut <= text.size(); ++cut) {
                const QStringView prefix = QStringView(text).first(cut);
                if (SelectionHoldsWords(prefix, x)) {
                    EXPECT_EQ(TakeFirstWords(NormaliseSelection(prefix), x),
                        TakeFirstWords(NormaliseSelection(text), x))
                        << qPrintable(text) << " x=" << x << " cut=" << cut;
                }
            }
        }
    }
}

TEST(SelectionWordWatchTest, HoldsOnlyOnceTheLastWordIsClosedAndMoreTextFollows)
{
    // A word counts as closed only once a character other than a space follows it, because
    // trailing spaces are trimmed. With 2 asked, "Annual report " does not hold but "Annual report
    // 2" does. A count of zero holds even on empty text.
    EXPECT_FALSE(SelectionHoldsWords(u"Annual report", 2));
    EXPECT_FALSE(SelectionHoldsWords(u"Annual report ", 2));
    EXPECT_TRUE(SelectionHoldsWords(u"Annual report 2", 2));
    EXPECT_TRUE(SelectionHoldsWords(u"Annual\rreport\rx", 2));
    EXPECT_TRUE(SelectionHoldsWords(u"", 0));

    // The watch keeps what it has been fed across calls, so "Hello w" holds one word only after
    // the third chunk.
    SelectionWordWatch watch(1);
    EXPECT_FALSE(watch.feed(u"Hel"));
    EXPECT_FALSE(watch.feed(u"lo "));
    EXPECT_TRUE(watch.feed(u"w"));
}

} // namespace
