/*
 * Tests ApplicationTitle, which shortens a display name into a title by cutting at word ends, and
 * SetAppTitle, which sets the application display name.
 */
#include "startup/apptitle.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace inkwright {
namespace {

struct TitleCase
{
    const char* displayName;
    const char* title;
};

// Lets gtest name a failing case by its display name.
void PrintTo(const TitleCase& c, std::ostream* os)
{
    *os << '"' << c.displayName << '"';
}

class ApplicationTitleTest : public testing::TestWithParam<TitleCase>
{
};

// Per the cases: a trailing word is dropped, a trailing space is trimmed, a lone long word stays
// whole past 40 characters, and long names are cut back to a word end.
TEST_P(ApplicationTitleTest, CutsAtWordEnds)
{
    EXPECT_EQ(ApplicationTitle(QString::fromUtf8(GetParam().displayName)),
        QString::fromUtf8(GetParam().title));
}

// 40 characters: "Forty characters exactly in this title.." (boundary of the repeat).
INSTANTIATE_TEST_SUITE_P(Titles, ApplicationTitleTest,
    testing::Values(TitleCase { "Inkwright", "Inkwright" }, TitleCase { "", "" },
        TitleCase { "Inkwright Pro", "Inkwright" },
        TitleCase { "Ink Wright Pro Edition", "Ink Wright Pro" }, TitleCase { "Ink ", "Ink" },
        TitleCase { "Forty characters exactly in this title.. tail",
            "Forty characters exactly in this title.." },
        TitleCase { "Forty one characters exactly in this name tail",
            "Forty one characters exactly in this" },
        TitleCase { "Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa b",
            "Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa" },
        TitleCase { "One two three four five six seven eight nine ten eleven",
            "One two three four five six seven eight" }));

TEST(SetAppTitle, GivesTheBoxesTheProgramName)
{
    // Must run before the check, since it sets QGuiApplication's display name.
    SetAppTitle();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Inkwright"));
}

} // namespace
} // namespace inkwright
