/*
 * Checks that RunScopedReader builds its reader only when first needed, passes repeated starts to
 * that one reader, and builds a new one after end. It then checks that the window's endOfRun hook
 * fires once for the check at load, once per run before the Done box, once when the X box is
 * cancelled and once when the window closes.
 */
#include "app/runscopedreader.h"
#include "tests/app/mainwindowfixture.h"

#include <QTest>

namespace inkwright::test {
namespace {

TEST(RunScopedReader, MakesItsReaderWhenFirstNeededAndEndsItOnRequest)
{
    int made = 0;
    FakeWordAutomation* current = nullptr;
    // The factory counts its calls and keeps a pointer to the newest fake so the test can inspect
    // its calls.
    RunScopedReader reader([&] {
        ++made;
        auto fake = std::make_unique<FakeWordAutomation>();
        current = fake.get();
        return fake;
    });
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(reader.isRunning());

    reader.start();
    // The second start reuses the existing reader, so the factory count stays at 1.
    reader.start();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(current->calls, QStringList({ "start", "start" }));
    reader.end();
    EXPECT_FALSE(reader.isRunning());

    // After end, attach builds a second reader (made becomes 2), and that fresh fake finds no
    // running instance and throws.
    EXPECT_THROW(reader.attach(), RunTimeError) << "the fresh fake finds nothing running";
    EXPECT_EQ(made, 2);
}

TEST_F(MainWindowTest, WhatServedARunEndsWithItAndBeforeTheProgramEnds)
{
    int ended = 0;
    services->endOfRun = [&] { ++ended; };
    settings.values.insert(QStringLiteral("Text1"), destination + u'/');
    ASSERT_TRUE(load());
    EXPECT_EQ(ended, 1) << "the load's check of the word processor";

    addDocument(QStringLiteral("a.docx"), QStringLiteral("Alpha"));
    dialogs.inputs = { QStringLiteral("1") };
    // The event pump's pass runs in the middle of the run, where the hook must not have fired yet.
    pump.onPass = [&] { EXPECT_EQ(ended, 1) << "not during the run"; };
    int endedWhenDoneShown = 0;
    dialogs.onShow = [&](const ShownBox& box) {
        if (box.text.startsWith(QStringLiteral("Done."))) {
            endedWhenDoneShown = ended;
        }
    };
    QTest::mouseClick(controls().startRenamingButton, Qt::LeftButton);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(endedWhenDoneShown, 2) << "the office ends before Done. is shown";

    // An empty optional answers the input box as if it was cancelled.
    dialogs.inputs = { std::nullopt };
    QTest::mouseClick(controls().startRenamingButton, Qt::LeftButton);
    EXPECT_EQ(ended, 3) << "also when the run ends at X";

    window().close();
    EXPECT_EQ(ended, 4);
    EXPECT_EQ(programEnd.calls, 1);
}

} // namespace
} // namespace inkwright::test
