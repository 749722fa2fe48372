/*
 * Tests Wildcard::matches with pattern and name pairs grouped by behaviour, each group
 * instantiated as its own parameterised suite. The cases show the rules a maintainer must keep: a
 * pattern ending in a three-letter extension also accepts longer extensions that start with it,
 * "*.*" accepts names with no dot, letter case is ignored, "?" takes exactly one character, and
 * every other character, including regular-expression ones, matches only itself.
 */
#include "filelist/wildcard.h"

#include <QString>

#include <gtest/gtest.h>

namespace inkwright::test {
namespace {

struct WildcardCase
{
    const char16_t* pattern;
    const char16_t* name;
    bool matches;
};

// Google Test calls this to print a failing case as "pattern on name" instead of raw pointer
// values.
void PrintTo(const WildcardCase& c, std::ostream* os)
{
    *os << QString::fromUtf16(c.pattern).toStdString() << " on "
        << QString::fromUtf16(c.name).toStdString();
}

class WildcardTest : public testing::TestWithParam<WildcardCase>
{
};

TEST_P(WildcardTest, MatchesAsADirectorySearch)
{
    EXPECT_EQ(Wildcard(GetParam().pattern).matches(GetParam().name), GetParam().matches);
}

// The extension compared is the last one: "a.doc.docx" matches through "docx", but "old.doc.bak"
// does not. A four-letter extension gets no such widening ("form.docm"), nor does one with "?" in
// it ("*.d?c" on "report.docx").
INSTANTIATE_TEST_SUITE_P(ThreeLetterExtension, WildcardTest,
    testing::Values(WildcardCase { u"*.doc", u"report.doc", true },
        WildcardCase { u"*.doc", u"report.docx", true },
        WildcardCase { u"*.doc", u"a.doc.docx", true },
        WildcardCase { u"*.doc", u"report.do", false },
        WildcardCase { u"*.doc", u"report.dox", false },
        WildcardCase { u"*.doc", u"old.doc.bak", false }, WildcardCase { u"*.doc", u"doc", false },
        WildcardCase { u"rep*.doc", u"memo.docx", false },
        WildcardCase { u"*.docx", u"form.docm", false },
        WildcardCase { u"*.d?c", u"report.docx", false },
        WildcardCase { u"*.do*", u"report.docx", true }));

// ".*" can match an empty extension with its dot, so "a.*" takes "a" but not "ab", whose letter
// would have to match the dot.
INSTANTIATE_TEST_SUITE_P(NameWithoutExtension, WildcardTest,
    testing::Values(WildcardCase { u"*.*", u"README", true },
        WildcardCase { u"*.*", u"notes.txt", true }, WildcardCase { u"read*.*", u"README", true },
        WildcardCase { u"a.*", u"a", true }, WildcardCase { u"a.*", u"ab", false },
        WildcardCase { u"x*.*", u"y.txt", false }));

INSTANTIATE_TEST_SUITE_P(LetterCase, WildcardTest,
    testing::Values(WildcardCase { u"*.ODT", u"text.odt", true },
        WildcardCase { u"*.odt", u"TEXT.ODT", true },
        WildcardCase { u"ärger*.txt", u"ÄRGER 2.TXT", true },
        WildcardCase { u"*.DOC", u"Memo.docx", true }));

// "?" never matches zero characters ("?.txt" on ".txt"), but matches a dot or a backslash like any
// other character.
INSTANTIATE_TEST_SUITE_P(QuestionMark, WildcardTest,
    testing::Values(WildcardCase { u"?.txt", u"a.txt", true },
        WildcardCase { u"?.txt", u"ab.txt", false }, WildcardCase { u"?.txt", u".txt", false },
        WildcardCase { u"a?c", u"a.c", true }, WildcardCase { u"a?c", u"a\\c", true }));

// Matching covers the whole name ("a*c" fails on "abcd"), and "**" behaves like one "*".
INSTANTIATE_TEST_SUITE_P(Star, WildcardTest,
    testing::Values(WildcardCase { u"*", u"~$draft.doc", true },
        WildcardCase { u"a*c", u"abbbc", true }, WildcardCase { u"a*c", u"ac", true },
        WildcardCase { u"a*c", u"abcd", false }, WildcardCase { u"**.txt", u"x.txt", true },
        WildcardCase { u"*b*", u"a\\b c", true }));

// Brackets, "|", "+", "^", "$", braces and a backslash are plain characters here: "[1]" is no set,
// "x|y" no alternative and "\\d" no digit class. "*.[a]" on "x.[a]b" matches through the
// three-character extension rule.
INSTANTIATE_TEST_SUITE_P(RegularExpressionCharacters, WildcardTest,
    testing::Values(WildcardCase { u"a.b", u"a.b", true }, WildcardCase { u"a.b", u"axb", false },
        WildcardCase { u"c++.txt", u"c++.txt", true },
        WildcardCase { u"c++.txt", u"cc.txt", false },
        WildcardCase { u"(draft).doc", u"(draft).doc", true },
        WildcardCase { u"(draft).doc", u"draft.doc", false },
        WildcardCase { u"[1].txt", u"[1].txt", true }, WildcardCase { u"[1].txt", u"1.txt", false },
        WildcardCase { u"[!1].txt", u"[!1].txt", true },
        WildcardCase { u"[!1].txt", u"2.txt", false }, WildcardCase { u"a]b", u"a]b", true },
        WildcardCase { u"x^$|{}.txt", u"x^$|{}.txt", true }, WildcardCase { u"x|y", u"y", false },
        WildcardCase { u"back\\d", u"back\\d", true }, WildcardCase { u"back\\d", u"back1", false },
        WildcardCase { u"(a)+.doc", u"(a)+.docx", true },
        WildcardCase { u"*.[a]", u"x.[a]b", true }, WildcardCase { u"*.[a]", u"x.ab", false }));

// Two Wildcard objects are used in turn, showing that one object's pattern has no effect on the
// other's results.
TEST(WildcardPatternChangeTest, EachWildcardMeetsItsOwnPattern)
{
    const Wildcard text(u"*.txt");
    const Wildcard document(u"*.doc");
    EXPECT_TRUE(text.matches(u"a.txt"));
    EXPECT_FALSE(document.matches(u"a.txt"));
    EXPECT_TRUE(document.matches(u"a.doc"));
    EXPECT_FALSE(text.matches(u"a.doc"));
}

} // namespace
} // namespace inkwright::test
