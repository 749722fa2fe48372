/*
 * Checks that ChosenFolderPath drops trailing separators, keeps the lone root "/", turns empty
 * input into empty output and collapses doubled separators, so "/home//u/" becomes "/home/u".
 */
#include "platform/folderbrowser.h"

#include <gtest/gtest.h>

namespace inkwright {
namespace {

struct ChosenCase
{
    const char* chosen;
    const char* expected;
};

TEST(ChosenFolderPath, KeepsOnlyTheRootsSeparator)
{
    const ChosenCase cases[] = {
        { "", "" },
        { "/", "/" },
        { "/home/u/Documents", "/home/u/Documents" },
        { "/home/u/Documents/", "/home/u/Documents" },
        { "/home//u/", "/home/u" },
    };
    for (const ChosenCase& c : cases) {
        EXPECT_EQ(ChosenFolderPath(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.expected))
            << c.chosen;
    }
}

} // namespace
} // namespace inkwright
