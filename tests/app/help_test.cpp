/*
 * Checks that the help window's page carries the contact sentence and the main topics. It also
 * checks that its About button shows one box naming the version, the licence and Qt.
 */
#include "app/help.h"
#include "buildconfig.h"
#include "tests/support/scripteddialogs.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace inkwright {
namespace {

TEST(Help, ExplainsTheRunAndNamesTheContactPage)
{
    test::ScriptedDialogs dialogs;
    HelpWindow help(dialogs, nullptr);
    const QString page = help.findChild<QTextBrowser*>(QStringLiteral("HelpPage"))->toPlainText();
    EXPECT_TRUE(page.contains(
        QStringLiteral("Questions? Please contact Team Halvorine at " INKWRIGHT_CONTACT_PAGE)));
    for (const char* topic : { "first X words", "page Y", "Where the copies go", "Outcomes",
             "Preview new names", "Stop after this document", "undone only once" }) {
        // The topic is streamed into the failure message to show which text is missing.
        EXPECT_TRUE(page.contains(QString::fromUtf8(topic))) << topic;
    }

    for (QPushButton* button : help.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("&About Inkwright")) {
            button->click();
        }
    }
    // The About click must have shown exactly one box through the scripted dialogs.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("Inkwright " INKWRIGHT_VERSION)));
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("GPL-3.0-or-later")));
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("Qt ")));
}

} // namespace
} // namespace inkwright
