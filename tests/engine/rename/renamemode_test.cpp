/*
 * Checks that rename modes parse from their numbers or their names, that anything else gives no
 * mode, and that index, mode and name convert into each other for every listed mode.
 */
#include "engine/rename/renamemode.h"

#include <gtest/gtest.h>

namespace inkwright {
namespace {

struct ParseCase
{
    const char16_t* text;
    std::optional<RenameMode> mode;
};

TEST(RenameModeTest, ParsesNumbersAndNamesOfTheSixModesOnly)
{
    // A number one past the last mode, a negative, an empty string and a name that only nearly
    // matches must all give nullopt.
    const ParseCase cases[] = {
        { u"0", RenameMode::Body },
        { u"5", RenameMode::PageY },
        { u"page2", RenameMode::PageTwo },
        { u"LAST", RenameMode::LastPage },
        { u"Header", RenameMode::Header },
        { u"6", std::nullopt },
        { u"-1", std::nullopt },
        { u"", std::nullopt },
        { u"pages", std::nullopt },
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(ParseRenameMode(QString::fromUtf16(c.text)), c.mode)
            << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(RenameModeTest, NamesRoundTripAndIndexesOutsideTheListSelectNothing)
{
    for (int index = 0; index < RenameModeCount; ++index) {
        const RenameMode mode = RenameModeAt(index);
        EXPECT_EQ(IndexOf(mode), index);
        EXPECT_EQ(ParseRenameMode(RenameModeName(mode)), mode);
    }
    // Indexes outside 0 to RenameModeCount - 1 give None, whose name is empty, so None never joins
    // the round trip.
    EXPECT_EQ(RenameModeAt(-1), RenameMode::None);
    EXPECT_EQ(RenameModeAt(6), RenameMode::None);
    EXPECT_TRUE(RenameModeName(RenameMode::None).isEmpty());
}

} // namespace
} // namespace inkwright
