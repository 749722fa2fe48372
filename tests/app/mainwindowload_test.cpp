#include "app/mainwindowload.h"

#include "app/progressbar.h"
#include "filelist/filelistview.h"
#include "tests/app/mainwindowfixture.h"
#include "startup/desktopfolder.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTest>

namespace inkwright::test {
namespace {

struct ControlCase
{
    const char* name;
    const char* caption;
    QRect geometry; // logical pixels, 15 twips each
};

TEST_F(Form1Test, EveryControlHasItsNameCaptionAndPlace)
{
    ASSERT_TRUE(load());
    const ControlCase cases[] = {
        { "PushButton7", "Help", { 8, 8, 520, 27 } },
        { "ListView1", nullptr, { 8, 42, 520, 169 } },
        { "PushButton1", "Add Word File(s)", { 8, 217, 256, 27 } },
        { "PushButton5", "Add All Word File(s) In Folder", { 272, 217, 256, 27 } },
        { "PushButton3", "Clear List", { 8, 251, 256, 27 } },
        { "PushButton6", "Load Sample/Example Files", { 272, 251, 256, 27 } },
        { "Frame1", "Options", { 8, 282, 520, 55 } },
        { "Combo1", nullptr, { 16, 21, 488, 23 } },
        { "Frame5", "Save Option", { 8, 340, 520, 121 } },
        { "Frame2", "", { 32, 34, 456, 54 } },
        { "Text1", nullptr, { 16, 20, 378, 23 } },
        { "PushButton4", "...", { 400, 20, 40, 23 } },
        { "PushButton2", "Start Renaming", { 8, 469, 520, 27 } },
        { "ProgressBar1", nullptr, { 8, 503, 520, 27 } },
    };
    for (const ControlCase& c : cases) {
        const auto* control = form().findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->geometry(), c.geometry) << c.name;
        if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            EXPECT_EQ(button->text(), QString::fromUtf8(c.caption)) << c.name;
            EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 11.25) << c.name;
            EXPECT_TRUE(button->font().bold()) << c.name;
        }
        if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
            EXPECT_EQ(frame->title(), QString::fromUtf8(c.caption)) << c.name;
        }
    }
    EXPECT_EQ(controls().option1->text(), QStringLiteral("Save results to this folder:"));
    EXPECT_EQ(
        controls().option2->text(), QStringLiteral("Save results in folder of original file"));
    EXPECT_EQ(form().size(), QSize(536, 538));
    EXPECT_EQ(form().font().pointSizeF(), 9);
    EXPECT_TRUE(form().font().bold());
    EXPECT_EQ(form().palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(form().palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Inkwright"));
    EXPECT_EQ(controls().progressBar1->text(), QStringLiteral("Progress Bar"));
}

TEST_F(Form1Test, TheFileListHasOneTitledColumnAndItsTooltip)
{
    ASSERT_TRUE(load());
    FileListView& list = *controls().listView1;
    EXPECT_EQ(list.model()->columnCount(), 1);
    EXPECT_EQ(
        list.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral(" Word File(s)"));
    EXPECT_EQ(list.header()->sectionSize(0), 467);
    EXPECT_EQ(list.toolTip(),
        QStringLiteral("Drag and drop files here. Double-click item to remove it. Move | line "
                       "to right and out of window to reveal full names."));
    EXPECT_EQ(list.rows().count(), 0);
}

TEST_F(Form1Test, FirstStartSelectsTheDefaultsAndStoresModeAndFolder)
{
    ASSERT_TRUE(load());
    EXPECT_EQ(controls().combo1->count(), 6);
    EXPECT_EQ(controls().combo1->itemText(5),
        QStringLiteral("Rename by x first word(s) on page y where x is a number"));
    EXPECT_EQ(controls().combo1->currentIndex(), 0);
    EXPECT_TRUE(controls().option1->isChecked());
    EXPECT_FALSE(controls().option2->isChecked());
    EXPECT_TRUE(controls().frame2->isEnabled());
    EXPECT_EQ(controls().text1->text(), GetDesktopFolder());
    EXPECT_TRUE(GetDesktopFolder().endsWith(u'/'));

    EXPECT_EQ(settings.values.value(QStringLiteral("Combo1Index")), QStringLiteral("0"));
    EXPECT_EQ(settings.values.value(QStringLiteral("Text1")), GetDesktopFolder());
    EXPECT_FALSE(settings.values.contains(QStringLiteral("Option1")));
    EXPECT_TRUE(errorBoxes().isEmpty()) << errorBoxes().join(u'\n').toStdString();
    EXPECT_EQ(word.calls, QStringList({ "start", "quit" }));
    EXPECT_EQ(programEnd.calls, 0);
}

TEST_F(Form1Test, RestoresEveryStoredChoice)
{
    settings.values = { { QStringLiteral("Combo1Index"), QStringLiteral("3") },
        { QStringLiteral("Text1"), QStringLiteral("/srv/renamed/") },
        { QStringLiteral("Option1"), QStringLiteral("False") },
        { QStringLiteral("Option2"), QStringLiteral("True") } };
    ASSERT_TRUE(load());
    EXPECT_EQ(controls().combo1->currentIndex(), 3);
    EXPECT_EQ(controls().text1->text(), QStringLiteral("/srv/renamed/"));
    EXPECT_FALSE(controls().option1->isChecked());
    EXPECT_TRUE(controls().option2->isChecked());
    EXPECT_FALSE(controls().frame2->isEnabled());
    EXPECT_FALSE(controls().text1->isEnabled());
    EXPECT_FALSE(controls().pushButton4->isEnabled());
    EXPECT_TRUE(errorBoxes().isEmpty());
}

TEST_F(Form1Test, AStoredModeOutOfRangeIsReportedAndSelectsNothing)
{
    settings.values.insert(QStringLiteral("Combo1Index"), QStringLiteral("7"));
    ASSERT_TRUE(load());
    EXPECT_EQ(errorBoxes(),
        QStringList({ QStringLiteral(
            "Invalid property value\r\nin Quillmere2021/08/31.Form1.Form_Load at line 144") }));
    EXPECT_EQ(controls().combo1->currentIndex(), -1);
    EXPECT_EQ(controls().text1->text(), GetDesktopFolder()) << "loading went on";
}

TEST_F(Form1Test, AStoredOptionThatIsNoBooleanIsReportedAndLeftAsItWas)
{
    settings.values.insert(QStringLiteral("Option2"), QStringLiteral("maybe"));
    ASSERT_TRUE(load());
    EXPECT_EQ(errorBoxes(),
        QStringList({ QStringLiteral(
            "Type mismatch\r\nin Quillmere2021/08/31.Form1.Form_Load at line 150") }));
    EXPECT_TRUE(controls().option1->isChecked());
    EXPECT_TRUE(controls().frame2->isEnabled());
}

TEST_F(Form1Test, TheOptionsFormOneGroupThatEnablesTheFolderAndIsStored)
{
    ASSERT_TRUE(load());
    form().show();
    QTest::mouseClick(controls().option2, Qt::LeftButton);
    EXPECT_FALSE(controls().option1->isChecked());
    EXPECT_FALSE(controls().frame2->isEnabled());
    EXPECT_EQ(settings.values.value(QStringLiteral("Option1")), QStringLiteral("False"));
    EXPECT_EQ(settings.values.value(QStringLiteral("Option2")), QStringLiteral("True"));

    QTest::mouseClick(controls().option1, Qt::LeftButton);
    EXPECT_FALSE(controls().option2->isChecked());
    EXPECT_TRUE(controls().frame2->isEnabled());
    EXPECT_EQ(settings.values.value(QStringLiteral("Option1")), QStringLiteral("True"));
    EXPECT_EQ(settings.values.value(QStringLiteral("Option2")), QStringLiteral("False"));
}

TEST_F(Form1Test, EveryModeSelectionAndKeystrokeIsStoredAtOnce)
{
    ASSERT_TRUE(load());
    controls().combo1->setCurrentIndex(4);
    EXPECT_EQ(settings.values.value(QStringLiteral("Combo1Index")), QStringLiteral("4"));

    controls().text1->clear();
    settings.writes.clear();
    QTest::keyClicks(controls().text1, QStringLiteral("/ab"));
    EXPECT_EQ(settings.writes, QStringList({ "Text1=/", "Text1=/a", "Text1=/ab" }));
}

struct BrowseCase
{
    const char* chosen; // empty: cancelled
    const char* text1;
    const char* lastFolderDot;
};

TEST_F(Form1Test, TheBrowseButtonPutsTheChosenFolderWithOneSeparator)
{
    const BrowseCase cases[] = {
        { "/", "/", "/" },
        { "/srv/renamed", "/srv/renamed/", "/srv/renamed" },
        { "", "/srv/renamed/", "/srv/renamed" },
    };
    ASSERT_TRUE(load());
    QString previous;
    for (const BrowseCase& c : cases) {
        folderBrowser.answers = { QString::fromUtf8(c.chosen) };
        QTest::mouseClick(controls().pushButton4, Qt::LeftButton);
        EXPECT_EQ(controls().text1->text(), QString::fromUtf8(c.text1)) << c.chosen;
        EXPECT_EQ(settings.values.value(QStringLiteral("Text1")), QString::fromUtf8(c.text1));
        EXPECT_EQ(settings.values.value(QStringLiteral("LastFolderDot")),
            QString::fromUtf8(c.lastFolderDot));
        EXPECT_EQ(folderBrowser.initialFolders.last(), previous) << c.chosen;
        EXPECT_EQ(folderBrowser.titles.last(), QStringLiteral("Please select folder:"));
        previous = settings.values.value(QStringLiteral("LastFolderDot"));
    }
}

TEST_F(Form1Test, WithoutAWordProcessorTheProgramEndsBeforeShowingTheWindow)
{
    word.canStart = false;
    EXPECT_FALSE(load());
    EXPECT_EQ(programEnd.calls, 1);
    EXPECT_FALSE(form().isVisible());
    ASSERT_EQ(dialogs.messageTexts().size(), 1);
    EXPECT_TRUE(dialogs.messageTexts().first().startsWith(
        QStringLiteral("Error 842001. A normal instance of Word could not be created.")));
}

TEST_F(Form1Test, ClosingTheWindowEndsTheProgram)
{
    ASSERT_TRUE(load());
    form().show();
    form().close();
    EXPECT_EQ(programEnd.calls, 1);
}

} // namespace
} // namespace inkwright::test
