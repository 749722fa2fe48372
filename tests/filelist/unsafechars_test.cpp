/*
 * Checks HasUnsafeChars against a table of folder names, each with its expected verdict under
 * UTF-8 and under WINDOWS-1252. The cases show that "?", controls (tab, delete, C1) and a lone
 * surrogate count as unsafe in both, while characters that WINDOWS-1252 cannot hold, or holds only
 * in its typographic range, count as unsafe there alone.
 */
#include "filelist/unsafechars.h"
#include "runtime/codepage.h"

#include <gtest/gtest.h>

namespace inkwright::test {
namespace {

struct UnsafeCase
{
    const char* name;
    const char16_t* folderName;
    bool unsafeInUtf8;
    bool unsafeInWesternEuropean;
};

class HasUnsafeCharsTest : public testing::TestWithParam<UnsafeCase>
{
};

TEST_P(HasUnsafeCharsTest, JudgesByTheCodePagesOwnCodes)
{
    // The names are char16_t literals so that a case can hold a lone surrogate, which UTF-8
    // literals could not.
    const QString name = QString::fromUtf16(GetParam().folderName);
    EXPECT_EQ(HasUnsafeChars(name, CodePage::utf8()), GetParam().unsafeInUtf8);
    EXPECT_EQ(
        HasUnsafeChars(name, CodePage::named("WINDOWS-1252")), GetParam().unsafeInWesternEuropean);
}

INSTANTIATE_TEST_SUITE_P(Names, HasUnsafeCharsTest,
    testing::Values(UnsafeCase { "Empty", u"", false, false },
        UnsafeCase { "Plain", u"Letters 2019", false, false },
        UnsafeCase { "QuestionMark", u"why?", true, true },
        UnsafeCase { "Tab", u"a\tb", true, true }, UnsafeCase { "Delete", u"a\u007fb", true, true },
        UnsafeCase { "C1Control", u"a\u0085b", true, true },
        UnsafeCase { "LatinLetter", u"café", false, false },
        // Bytes 128..159 of the code page: typographic characters there, never in UTF-8.
        UnsafeCase { "EuroSign", u"€ budget", false, true },
        UnsafeCase { "Quote", u"Tom’s", false, true },
        UnsafeCase { "OutsideTheCodePage", u"Ωmega", false, true },
        UnsafeCase { "BeyondTheBasicPlane", u"notes \U0001F4DD", false, true },
        UnsafeCase { "LoneSurrogate", u"a\xD800z", true, true }),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace inkwright::test
