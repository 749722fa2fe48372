/*
 * Drives the main window's buttons and keys through the shared fixture. It checks their effect on
 * the file list, on the boxes shown, on the launcher and on the mouse pointer. Each test writes
 * its files before load() and queues answers for the scripted dialogs and folder browser.
 */
#include "app/help.h"
#include "filelist/filelistview.h"
#include "tests/app/mainwindowfixture.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace inkwright::test {
namespace {

TEST_F(MainWindowTest, LoadSamplesAddsTheRecordedSamplesOnceAndOffersTheirFolder)
{
    // The samples are written before load() so that they exist when the window starts.
    const QString first = dir.write(QStringLiteral("bin/Samples/Annual report.docx"), "a");
    const QString second = dir.write(QStringLiteral("bin/Samples/Board minutes.odt"), "b");
    ASSERT_TRUE(load());
    // No answers the first folder question and Yes the second, so the folder opens once though
    // both clicks ask.
    dialogs.answers = { MessageAnswer::No, MessageAnswer::Yes };

    QTest::mouseClick(controls().loadSamplesButton, Qt::LeftButton);
    QTest::mouseClick(controls().loadSamplesButton, Qt::LeftButton);

    const FileListModel& rows = controls().fileList->rows();
    // The second click finds both paths already listed and adds nothing; rows are numbered from 1.
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(QStringList({ rows.rowText(1), rows.rowText(2) }), QStringList({ first, second }));
    EXPECT_EQ(dialogs.messageTexts().filter(QStringLiteral("open the folder")).size(), 2);
    EXPECT_EQ(launcher.opened, QStringList { dir.filePath(QStringLiteral("bin/Samples")) });
    EXPECT_TRUE(errorBoxes().isEmpty());
}

// The same folder added twice: its files are listed once, and the count under the list says
// how many were there already.
TEST_F(MainWindowTest, TheSameFolderAddedTwiceIsListedOnceAndTheCountSaysSo)
{
    dir.write(QStringLiteral("docs/a.docx"), "a");
    dir.write(QStringLiteral("docs/b.docx"), "b");
    ASSERT_TRUE(load());
    for (int time = 0; time < 2; ++time) {
        // Each round queues both the extension typed and the folder picked, since each click asks
        // for both.
        dialogs.inputs << QStringLiteral("*.docx");
        folderBrowser.answers.push_back(dir.filePath(QStringLiteral("docs")));
        QTest::mouseClick(controls().addAllButton, Qt::LeftButton);
    }
    EXPECT_EQ(controls().fileList->rows().count(), 2);
    EXPECT_EQ(
        controls().rowCount->text(), QStringLiteral("2 files; 2 files were already in the list"));
}

// The Help button and F1 open the help window, which names where to ask.
TEST_F(MainWindowTest, HelpAndF1OpenTheHelpWindow)
{
    ASSERT_TRUE(load());
    window().show();
    QApplication::setActiveWindow(&window());
    int opened = 0;
    const auto closeHelpWhenOpen = [&] {
        // A zero-delay timer set before the click fires inside the help window's modal loop. There
        // it checks and rejects the window, which lets the click or key return.
        QTimer::singleShot(0, [&] {
            auto* help = qobject_cast<HelpWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(help, nullptr);
            EXPECT_TRUE(help->findChild<QTextBrowser*>()->toPlainText().contains(HelpText()));
            ++opened;
            help->reject();
        });
    };
    closeHelpWhenOpen();
    QTest::mouseClick(controls().helpButton, Qt::LeftButton);
    closeHelpWhenOpen();
    // Activation is set again after the help window closed, before F1 is sent.
    QApplication::setActiveWindow(&window());
    QTest::keyClick(&window(), Qt::Key_F1);
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(MainWindowTest, PointerIsTheHandOverButtonsAndNormalOverFramesButNeverDisturbsTheHourglass)
{
    ASSERT_TRUE(load());
    const auto moveOver = [](QWidget* widget) {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)),
            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    };
    moveOver(controls().startRenamingButton);
    EXPECT_EQ(window().pointer().pointer(), MousePointer::Custom);
    moveOver(controls().saveOptionFrame);
    EXPECT_EQ(window().pointer().pointer(), MousePointer::Default);

    // While the hourglass shows, moving over buttons or frames must leave it in place.
    window().pointer().setPointer(MousePointer::Hourglass);
    moveOver(controls().helpButton);
    moveOver(controls().renameModeFrame);
    EXPECT_EQ(window().pointer().pointer(), MousePointer::Hourglass);
}

} // namespace
} // namespace inkwright::test
