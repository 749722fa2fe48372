#include "app/help.h"
#include "buildconfig.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace inkwright {
namespace {

TEST(Help, NamesTheContactPageInAnOkBoxWithTheProgramTitle)
{
    test::ScriptedDialogs dialogs;

    ShowHelp(dialogs);

    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text,
        QStringLiteral("Questions? Please contact Team Halvorine at " INKWRIGHT_CONTACT_PAGE));
    EXPECT_TRUE(dialogs.shown[0].title.isEmpty());
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::None);
}

} // namespace
} // namespace inkwright
