#include "filelist/filelistview.h"
#include "tests/app/mainwindowfixture.h"
#include "app/help.h"

#include <QMouseEvent>
#include <QTest>

namespace inkwright::test {
namespace {

TEST_F(Form1Test, LoadSamplesAddsTheRecordedSamplesOnceAndOffersTheirFolder)
{
    const QString first = dir.write(QStringLiteral("bin/Samples/Annual report.docx"), "a");
    const QString second = dir.write(QStringLiteral("bin/Samples/Board minutes.odt"), "b");
    ASSERT_TRUE(load());
    dialogs.answers = { MessageAnswer::No, MessageAnswer::Yes };

    QTest::mouseClick(controls().pushButton6, Qt::LeftButton);
    QTest::mouseClick(controls().pushButton6, Qt::LeftButton);

    const FileListModel& rows = controls().listView1->rows();
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(QStringList({ rows.rowText(1), rows.rowText(2) }), QStringList({ first, second }));
    EXPECT_EQ(dialogs.messageTexts().filter(QStringLiteral("open the folder")).size(), 2);
    EXPECT_EQ(launcher.opened, QStringList { dir.filePath(QStringLiteral("bin/Samples")) });
    EXPECT_TRUE(errorBoxes().isEmpty());
}

TEST_F(Form1Test, HelpShowsWhereToAsk)
{
    ASSERT_TRUE(load());
    QTest::mouseClick(controls().pushButton7, Qt::LeftButton);
    EXPECT_EQ(dialogs.messageTexts(), QStringList { HelpText() });
}

TEST_F(Form1Test, PointerIsTheHandOverButtonsAndNormalOverFramesButNeverDisturbsTheHourglass)
{
    ASSERT_TRUE(load());
    const auto moveOver = [](QWidget* widget) {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)),
            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    };
    moveOver(controls().pushButton2);
    EXPECT_EQ(form().pointer().pointer(), MousePointer::Custom);
    moveOver(controls().frame5);
    EXPECT_EQ(form().pointer().pointer(), MousePointer::Default);

    form().pointer().setPointer(MousePointer::Hourglass);
    moveOver(controls().pushButton7);
    moveOver(controls().frame1);
    EXPECT_EQ(form().pointer().pointer(), MousePointer::Hourglass);
}

} // namespace
} // namespace inkwright::test
