/*
 * These are parameterized tests of helpers that split, trim and collapse path text. Each case is
 * written with UTF-16 literals, and most cases carry a PathStyle. In Windows style only the
 * backslash separates, and in Posix style only the slash does. StripExtension and ExtensionOf take
 * no style.
 */
#include "engine/files/pathhelpers.h"

#include <gtest/gtest.h>

using namespace inkwright;

namespace {

struct PathCase
{
    const char* what;
    PathStyle style;
    const char16_t* path;
    const char16_t* expected;
};

// GoogleTest uses this overload to print a parameter, so a failing instance is shown by its label.
void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.what;
}

class FileNameOfTest : public testing::TestWithParam<PathCase>
{
};

TEST_P(FileNameOfTest, TakesTheTextAfterTheLastSeparator)
{
    EXPECT_EQ(FileNameOf(QString::fromUtf16(GetParam().path), GetParam().style),
        QString::fromUtf16(GetParam().expected));
}

// A trailing separator gives an empty name. With no separator the whole text is the name. In Posix
// style a backslash is part of the name.
INSTANTIATE_TEST_SUITE_P(Cases, FileNameOfTest,
    testing::Values(PathCase { "WindowsFile", PathStyle::Windows, u"C:\\Docs\\a.docx", u"a.docx" },
        PathCase { "NoSeparatorIsWholeText", PathStyle::Windows, u"a.docx", u"a.docx" },
        PathCase { "TrailingSeparatorIsEmpty", PathStyle::Windows, u"C:\\Docs\\", u"" },
        PathCase { "PosixFile", PathStyle::Posix, u"/home/u/a.docx", u"a.docx" },
        PathCase { "BackslashIsNoPosixSeparator", PathStyle::Posix, u"/d/a\\b.doc", u"a\\b.doc" }));

class FolderOfTest : public testing::TestWithParam<PathCase>
{
};

TEST_P(FolderOfTest, KeepsTheTextUpToAndWithTheLastSeparator)
{
    EXPECT_EQ(FolderOf(QString::fromUtf16(GetParam().path), GetParam().style),
        QString::fromUtf16(GetParam().expected));
}

// The folder keeps its trailing separator, so in each case the folder followed by FileNameOf
// rebuilds the path.
INSTANTIATE_TEST_SUITE_P(Cases, FolderOfTest,
    testing::Values(PathCase { "WindowsKeepsBackslash", PathStyle::Windows, u"C:\\Docs\\a.docx",
                        u"C:\\Docs\\" },
        PathCase { "NoSeparatorIsEmpty", PathStyle::Windows, u"a.docx", u"" },
        PathCase { "PosixKeepsSlash", PathStyle::Posix, u"/home/u/a.docx", u"/home/u/" },
        PathCase { "PosixRoot", PathStyle::Posix, u"/a.docx", u"/" }));

struct TextCase
{
    const char* what;
    const char16_t* text;
    const char16_t* expected;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.what;
}

class StripExtensionTest : public testing::TestWithParam<TextCase>
{
};

TEST_P(StripExtensionTest, CutsAtTheLastDotAnywhere)
{
    EXPECT_EQ(StripExtension(QString::fromUtf16(GetParam().text)),
        QString::fromUtf16(GetParam().expected));
}

// The cut is made at the last dot even when it lies in a folder name, as in "C:\Ver.2\readme"
// becoming "C:\Ver". A dot as the first character is not cut.
INSTANTIATE_TEST_SUITE_P(Cases, StripExtensionTest,
    testing::Values(TextCase { "LastDotOnly", u"C:\\Docs\\a.b.docx", u"C:\\Docs\\a.b" },
        TextCase { "LeadingDotOnlyStays", u".profile", u".profile" },
        TextCase { "DotInFolderNameCounts", u"C:\\Ver.2\\readme", u"C:\\Ver" },
        TextCase { "NoDotStays", u"readme", u"readme" }, TextCase { "EmptyStays", u"", u"" }));

class CollapseBackslashesTest : public testing::TestWithParam<PathCase>
{
};

TEST_P(CollapseBackslashesTest, CollapsesPairsAndKeepsTheLeadingRule)
{
    EXPECT_EQ(CollapseBackslashes(QString::fromUtf16(GetParam().path), GetParam().style),
        QString::fromUtf16(GetParam().expected));
}

// In Windows style an inner pair becomes one backslash, and runs of three or four become two. A
// leading single or long run becomes the two of a share prefix. In Posix style a leading run
// becomes one slash, inner runs of three or four become two, and backslashes are left as they are.
INSTANTIATE_TEST_SUITE_P(Cases, CollapseBackslashesTest,
    testing::Values(PathCase { "DoubledInnerBecomesSingle", PathStyle::Windows,
                        u"C:\\Out\\\\Report", u"C:\\Out\\Report" },
        PathCase { "ShareKeepsItsPrefix", PathStyle::Windows, u"\\\\server\\share\\\\x",
            u"\\\\server\\share\\x" },
        PathCase {
            "SingleLeadingBecomesShare", PathStyle::Windows, u"\\folder\\x", u"\\\\folder\\x" },
        PathCase {
            "LongLeadingRunBecomesTwo", PathStyle::Windows, u"\\\\\\\\srv\\a", u"\\\\srv\\a" },
        PathCase { "RunOfThreeBecomesTwo", PathStyle::Windows, u"a\\\\\\b", u"a\\\\b" },
        PathCase { "RunOfFourBecomesTwo", PathStyle::Windows, u"a\\\\\\\\b", u"a\\\\b" },
        PathCase { "EmptyStaysEmpty", PathStyle::Windows, u"", u"" },
        PathCase { "OnlySeparatorsIsShareRoot", PathStyle::Windows, u"\\\\\\", u"\\\\" },
        PathCase { "PosixLeadingRunBecomesOne", PathStyle::Posix, u"///home//u", u"/home/u" },
        PathCase { "PosixInnerPairs", PathStyle::Posix, u"/a///b////c", u"/a//b//c" },
        PathCase { "PosixBackslashUntouched", PathStyle::Posix, u"/a\\\\b", u"/a\\\\b" }));

// With no dot the whole path comes back, not an empty string. The case of the extension is kept.
TEST(ExtensionOfTest, IsTheTextAfterTheLastDotOrTheWholePath)
{
    EXPECT_EQ(ExtensionOf(u"C:\\Docs\\report.final.docx"), QStringLiteral("docx"));
    EXPECT_EQ(ExtensionOf(u"C:\\Docs\\README"), QStringLiteral("C:\\Docs\\README"));
    EXPECT_EQ(ExtensionOf(u"/a/b.DOC"), QStringLiteral("DOC"));
}

} // namespace
