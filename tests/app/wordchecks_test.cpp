/*
 * Checks the word-processor checks against a fake automation and scripted dialogs.
 * CheckWordInstalled must start one instance and quit it silently, or show a single advice box
 * when no instance starts. IsWordRunning must accept only the exact running name "Microsoft Word".
 * CheckWordOpen must ask only when that name is running.
 */
#include "app/wordchecks.h"
#include "tests/support/fakewordautomation.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace inkwright {
namespace {

TEST(CheckWordInstalled, StartsAndQuitsOneInstanceSilently)
{
    test::FakeWordAutomation word;
    test::ScriptedDialogs dialogs;
    EXPECT_TRUE(CheckWordInstalled(word, dialogs));
    EXPECT_EQ(word.calls, QStringList({ "start", "quit" }));
    // Zero live instances shows that the quit balanced the start.
    EXPECT_EQ(word.liveInstances, 0);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST(CheckWordInstalled, WithoutAnInstanceGivesTheFiveParagraphsOfAdvice)
{
    test::FakeWordAutomation word;
    word.canStart = false;
    test::ScriptedDialogs dialogs;
    EXPECT_FALSE(CheckWordInstalled(word, dialogs));
    // Exactly one box. Its text is a heading and four numbered points, making the five paragraphs
    // the test name counts.
    ASSERT_EQ(dialogs.shown.size(), 1);
    const test::ShownBox& box = dialogs.shown.first();
    EXPECT_EQ(box.text,
        QStringLiteral(
            "Error 842001. A normal instance of Word could not be created.\r\n\r\n"
            "1. Please make sure Word is installed on this computer.\r\n\r\n"
            "2. Please open Word normally and make sure a blank document opens immediately "
            "without any interrupting window (such as an Word file recovery window).\r\n\r\n"
            "3. Please make sure that when you double-click on a DOC or DOCX file that Word "
            "opens normally without any interrupting messages.\r\n\r\n"
            "4. All versions of Word are supported by this software except for the rare Word "
            "Starter and Student editions."));
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    EXPECT_EQ(box.icon, MessageIcon::None);
    // The title is expected to be empty.
    EXPECT_TRUE(box.title.isEmpty()) << "the application title";
}

TEST(IsWordRunning, OnlyAnInstanceNamedMicrosoftWordCounts)
{
    // The match is exact and case-sensitive: an empty name, a lower-case name and a name with a
    // suffix all count as not running.
    const std::pair<const char*, bool> cases[] = { { "", false }, { "Microsoft Word", true },
        { "microsoft word", false }, { "Microsoft Word 2016", false } };
    for (const auto& [name, running] : cases) {
        test::FakeWordAutomation word;
        word.runningName = QString::fromUtf8(name);
        EXPECT_EQ(IsWordRunning(word), running) << name;
        // Asking whether Word runs must neither start nor quit an instance.
        EXPECT_FALSE(word.calls.contains(QStringLiteral("start"))) << name;
        EXPECT_FALSE(word.calls.contains(QStringLiteral("quit"))) << name;
    }
}

TEST(CheckWordOpen, AsksOnlyWhenWordRunsAndStopsTheRunOnNo)
{
    test::FakeWordAutomation word;
    test::ScriptedDialogs dialogs;
    // true means the run must stop. With nothing running, the result is false and no box is shown.
    EXPECT_FALSE(CheckWordOpen(word, dialogs));
    EXPECT_TRUE(dialogs.shown.isEmpty());

    word.runningName = QStringLiteral("Microsoft Word");
    // Answers are used in order, so the first call gets Yes (carry on, false) and the second gets
    // No (stop, true).
    dialogs.answers = { MessageAnswer::Yes, MessageAnswer::No };
    EXPECT_FALSE(CheckWordOpen(word, dialogs));
    EXPECT_TRUE(CheckWordOpen(word, dialogs));
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0].text,
        QStringLiteral("Word may be open. It is recommended that you close Word first. Use "
                       "Ctrl+Alt+Del > Task Manager > WINWORD.EXE if necessary.\r\n\r\n"
                       "Would you like to proceed anyway?"));
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::YesNo);
}

} // namespace
} // namespace inkwright
