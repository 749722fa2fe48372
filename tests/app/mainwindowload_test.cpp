/*
 * Checks what loading the main window sets up: each control's name, caption, font and place, the
 * file list's column, tooltip and row-count label, how controls move when the window is resized,
 * where the window opens, mnemonics, and how stored choices are restored, stored at once and
 * reported when unreadable. WindowPlaceTest calls the placing functions directly with made-up
 * screens. Every other test loads a window over the fixture's fakes and reads back the settings
 * store, the scripted dialogs and the recorded calls.
 */
#include "app/mainwindowload.h"
#include "app/progressbar.h"
#include "app/windowplace.h"
#include "filelist/filelistview.h"
#include "platform/desktopfolder.h"
#include "tests/app/mainwindowfixture.h"

#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTest>

namespace inkwright::test {
namespace {

// One expected control; the caption is compared only for push buttons and group boxes, so controls
// without one carry nullptr.
struct ControlCase
{
    const char* name;
    const char* caption;
    QRect geometry; // logical pixels, 15 twips each
};

// Geometry is relative to each control's parent, so Combo1 lies within Frame1, Frame2 within
// Frame5, and Text1 and PushButton4 within Frame2.
TEST_F(MainWindowTest, EveryControlHasItsNameCaptionAndPlace)
{
    ASSERT_TRUE(load());
    const ControlCase cases[] = {
        { "PushButton7", "Help", { 8, 8, 520, 27 } },
        { "ListView1", nullptr, { 8, 42, 520, 153 } },
        { "RowCount", nullptr, { 8, 195, 520, 16 } },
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
        // findChild searches recursively, so nested controls are found by object name alone.
        const auto* control = window().findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->geometry(), c.geometry) << c.name;
        if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            // The '&' that marks a mnemonic is removed before comparing; the copy is needed
            // because remove changes the string.
            EXPECT_EQ(QString(button->text()).remove(u'&'), QString::fromUtf8(c.caption)) << c.name;
            // Buttons have their own 11.25-point bold font, larger than the window's 9-point bold
            // font checked below.
            EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 11.25) << c.name;
            EXPECT_TRUE(button->font().bold()) << c.name;
        }
        if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
            EXPECT_EQ(frame->title(), QString::fromUtf8(c.caption)) << c.name;
        }
    }
    EXPECT_EQ(QString(controls().saveToFolderOption->text()).remove(u'&'),
        QStringLiteral("Save results to this folder:"));
    EXPECT_EQ(QString(controls().saveBesideOriginalOption->text()).remove(u'&'),
        QStringLiteral("Save results in folder of original file"));
    // The size follows from the table: 8 + 520 + 8 = 536 wide, and the progress bar's bottom at
    // 503 + 27 = 530 plus an 8-pixel margin gives 538.
    EXPECT_EQ(window().size(), QSize(536, 538));
    EXPECT_EQ(window().font().pointSizeF(), 9);
    EXPECT_TRUE(window().font().bold());
    EXPECT_EQ(window().palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(window().palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Inkwright"));
    EXPECT_EQ(controls().progressBar->text(), QStringLiteral("Progress Bar"));
}

TEST_F(MainWindowTest, TheFileListHasOneTitledColumnAndItsTooltip)
{
    ASSERT_TRUE(load());
    window().show();
    FileListView& list = *controls().fileList;
    EXPECT_EQ(list.model()->columnCount(), 1);
    EXPECT_EQ(
        list.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral(" Word File(s)"));
    // Checked after show(), once the viewport has its width; the single column is stretched over
    // all of it.
    EXPECT_EQ(list.header()->sectionSize(0), list.viewport()->width()) << "fills the list";
    EXPECT_EQ(list.toolTip(),
        QStringLiteral("Drag and drop files here. Double-click item to remove it."));
    EXPECT_EQ(list.rows().count(), 0);
    // An empty list shows 'No files' rather than a count.
    EXPECT_EQ(controls().rowCount->text(), QStringLiteral("No files"));
}

TEST_F(MainWindowTest, ALongPathLosesItsMiddleAndItsTooltipIsTheWholePath)
{
    ASSERT_TRUE(load());
    window().show();
    FileListView& list = *controls().fileList;
    // Two 30-character folders make the path too long for the column, so the middle is elided
    // while the tooltip keeps the whole path.
    const QString path = QStringLiteral("/home/user/") + QString(30, u'f') + QStringLiteral("/")
        + QString(30, u'g') + QStringLiteral("/the file name.docx");
    list.rows().append(path);
    list.rows().append(QStringLiteral("/b.doc"));
    EXPECT_EQ(list.textElideMode(), Qt::ElideMiddle);
    const QModelIndex row = list.model()->index(0, 0);
    EXPECT_EQ(row.data(Qt::ToolTipRole).toString(), path);
    // The count label follows the rows: plural for two, singular after one is removed; removeRowAt
    // takes a zero-based index.
    EXPECT_EQ(controls().rowCount->text(), QStringLiteral("2 files"));
    list.rows().removeRowAt(0);
    EXPECT_EQ(controls().rowCount->text(), QStringLiteral("1 file"));
}

TEST_F(MainWindowTest, TheWindowGrowsWithTheListTakingTheHeightAndEveryControlTheWidth)
{
    ASSERT_TRUE(load());
    window().show();
    const QSize designed = window().size();
    EXPECT_EQ(window().minimumSize().width(), designed.width());
    const QRect list = controls().fileList->geometry();
    const QRect start = controls().startRenamingButton->geometry();
    const QRect addFiles = controls().addFilesButton->geometry();
    const QRect addAll = controls().addAllButton->geometry();
    const QRect browse = controls().browseDestinationButton->geometry();
    const QRect progress = controls().progressBar->geometry();

    // With 200 more width and 300 more height, the list takes both; the full-width buttons and the
    // progress bar move down 300 and widen 200; the two half-width buttons split the width, 100
    // each; and the browse button, placed inside Frame2, only shows the 200 shift to the right.
    window().resize(designed + QSize(200, 300));
    EXPECT_EQ(controls().fileList->geometry(), list.adjusted(0, 0, 200, 300));
    EXPECT_EQ(controls().startRenamingButton->geometry(), start.adjusted(0, 300, 200, 300));
    EXPECT_EQ(controls().addFilesButton->geometry(), addFiles.adjusted(0, 300, 100, 300));
    EXPECT_EQ(controls().addAllButton->geometry(), addAll.adjusted(100, 300, 200, 300));
    EXPECT_EQ(controls().browseDestinationButton->geometry(), browse.translated(200, 0));
    EXPECT_EQ(controls().progressBar->geometry(), progress.adjusted(0, 300, 200, 300));

    // Lower than designed, down to the minimum: the list gives up the height, nothing overlaps.
    const int lower = designed.height() - window().minimumSize().height();
    EXPECT_GE(lower, 80);
    window().resize(window().minimumSize());
    EXPECT_EQ(controls().fileList->geometry(), list.adjusted(0, 0, 0, -lower));
    EXPECT_GE(controls().fileList->height(), 48);
    EXPECT_EQ(controls().progressBar->geometry(), progress.translated(0, -lower));
    EXPECT_LE(controls().progressBar->geometry().bottom(), window().height());
    // The Add Word File(s) button must still lie below the shrunken list, so nothing overlaps.
    EXPECT_GT(controls().addFilesButton->y(), controls().fileList->geometry().bottom());
}

// remembered is empty when no place was stored.
struct PlaceCase
{
    const char* what;
    std::optional<QRect> remembered;
    QRect expected;
};

// Where the window opens: where it was where that still lies on a screen, else centred and no
// larger than the screen.
TEST(WindowPlaceTest, OpensWhereItWasWhereThatFitsElseCentredWithinTheScreen)
{
    // Worked case: the first screen is 800 wide, so centring the 536-wide window gives x = (800 -
    // 536) / 2 = 132. A remembered rectangle at x 3000 lies past the second screen's right edge at
    // 2720, and a 100 by 100 one is below the 536 by 433 minimum, so both fall back to the centred
    // place on the first screen, which is passed as the last argument.
    const QSize start(536, 538);
    const QSize minimum(536, 433);
    const QList<QRect> screens { QRect(0, 0, 800, 500), QRect(800, 0, 1920, 1080) };
    for (const PlaceCase& c : {
             PlaceCase { "first start, low screen", std::nullopt, QRect(132, 0, 536, 460) },
             PlaceCase { "remembered on the second screen", QRect(900, 100, 700, 600),
                 QRect(900, 100, 700, 600) },
             PlaceCase { "remembered off every screen", QRect(3000, 100, 700, 600),
                 QRect(132, 0, 536, 460) },
             PlaceCase { "remembered below the minimum", QRect(900, 100, 100, 100),
                 QRect(132, 0, 536, 460) },
         }) {
        EXPECT_EQ(OpeningPlace(c.remembered, start, minimum, screens, screens.first()), c.expected)
            << c.what;
    }
    // The text form survives a round trip, negative x included.
    EXPECT_EQ(WindowPlaceFrom(WindowPlaceText(QRect(-5, 7, 640, 480))), QRect(-5, 7, 640, 480));
    // Rejected: empty text, three fields, non-numbers and a zero width.
    for (const char* text : { "", "1,2,3", "a,b,c,d", "1,2,0,5" }) {
        EXPECT_FALSE(WindowPlaceFrom(QString::fromLatin1(text))) << text;
    }
}

// The place is remembered when the window closes and used when it opens next.
TEST_F(MainWindowTest, TheWindowOpensWhereItWasClosed)
{
    // Stored as x,y,width,height; showInPlace applies it, and close writes the current geometry
    // back, of which only the size is checked.
    settings.values.insert(QStringLiteral("WindowGeometry"), QStringLiteral("30,40,600,450"));
    ASSERT_TRUE(load());
    window().showInPlace();
    EXPECT_EQ(window().size(), QSize(600, 450));
    window().resize(620, 470);
    window().close();
    EXPECT_TRUE(settings.values.value(QStringLiteral("WindowGeometry"))
                    .endsWith(QStringLiteral(",620,470")))
        << settings.values.value(QStringLiteral("WindowGeometry")).toStdString();
}

TEST_F(MainWindowTest, EveryButtonHasAMnemonicAndEnterPressesTheFocusedOne)
{
    ASSERT_TRUE(load());
    window().show();
    // Each button needs a mnemonic, either an '&' in its text or a shortcut, and autoDefault so
    // that Return presses it when it has focus.
    for (QPushButton* button : window().findChildren<QPushButton*>()) {
        const bool mnemonic = button->text().contains(u'&') || !button->shortcut().isEmpty();
        EXPECT_TRUE(mnemonic) << button->objectName().toStdString();
        EXPECT_TRUE(button->autoDefault()) << button->objectName().toStdString();
    }
    EXPECT_FALSE(controls().browseDestinationButton->toolTip().isEmpty());
    EXPECT_FALSE(controls().renameModeList->toolTip().isEmpty());

    controls().clearListButton->setFocus();
    controls().fileList->rows().append(QStringLiteral("/a.doc"));
    // Return on the focused Clear List button empties the list that was just added to.
    QTest::keyClick(controls().clearListButton, Qt::Key_Return);
    EXPECT_EQ(controls().fileList->rows().count(), 0);
}

TEST_F(MainWindowTest, FirstStartSelectsTheDefaultsAndStoresModeAndFolder)
{
    ASSERT_TRUE(load());
    EXPECT_EQ(controls().renameModeList->count(), 6);
    EXPECT_EQ(controls().renameModeList->itemText(5),
        QStringLiteral("Rename by x first word(s) on page y where x is a number"));
    EXPECT_EQ(controls().renameModeList->currentIndex(), 0);
    EXPECT_TRUE(controls().saveToFolderOption->isChecked());
    EXPECT_FALSE(controls().saveBesideOriginalOption->isChecked());
    EXPECT_TRUE(controls().destinationFolderFrame->isEnabled());
    EXPECT_EQ(controls().destinationFolderEdit->text(), GetDesktopFolder());
    // The desktop folder carries a trailing separator, and the edit shows it unchanged.
    EXPECT_TRUE(GetDesktopFolder().endsWith(u'/'));

    EXPECT_EQ(settings.values.value(QStringLiteral("Combo1Index")), QStringLiteral("0"));
    EXPECT_EQ(settings.values.value(QStringLiteral("Text1")), GetDesktopFolder());
    // Load stores the mode index and the folder, but neither option is written until one is
    // clicked.
    EXPECT_FALSE(settings.values.contains(QStringLiteral("Option1")));
    EXPECT_TRUE(errorBoxes().isEmpty()) << errorBoxes().join(u'\n').toStdString();
    // Load starts the fake word processor and quits it again, and ends nothing when that works.
    EXPECT_EQ(word.calls, QStringList({ "start", "quit" }));
    EXPECT_EQ(programEnd.calls, 0);
}

TEST_F(MainWindowTest, RestoresEveryStoredChoice)
{
    // Options are stored as the strings True and False; Option2 True selects saving beside the
    // original, which disables the folder frame and, with it, the edit and the browse button.
    settings.values = { { QStringLiteral("Combo1Index"), QStringLiteral("3") },
        { QStringLiteral("Text1"), QStringLiteral("/srv/renamed/") },
        { QStringLiteral("Option1"), QStringLiteral("False") },
        { QStringLiteral("Option2"), QStringLiteral("True") } };
    ASSERT_TRUE(load());
    EXPECT_EQ(controls().renameModeList->currentIndex(), 3);
    EXPECT_EQ(controls().destinationFolderEdit->text(), QStringLiteral("/srv/renamed/"));
    EXPECT_FALSE(controls().saveToFolderOption->isChecked());
    EXPECT_TRUE(controls().saveBesideOriginalOption->isChecked());
    EXPECT_FALSE(controls().destinationFolderFrame->isEnabled());
    EXPECT_FALSE(controls().destinationFolderEdit->isEnabled());
    EXPECT_FALSE(controls().browseDestinationButton->isEnabled());
    EXPECT_TRUE(errorBoxes().isEmpty());
}

TEST_F(MainWindowTest, AStoredModeOutOfRangeIsReportedAndSelectsNothing)
{
    settings.values.insert(QStringLiteral("Combo1Index"), QStringLiteral("7"));
    ASSERT_TRUE(load());
    EXPECT_EQ(errorBoxes(),
        QStringList({ QStringLiteral(
            "Invalid property value\r\nin Quillmere2021/08/31.Form1.Form_Load at line 144") }));
    // Seven is past the six modes: the error is shown, no mode is selected, and loading still
    // fills in the folder.
    EXPECT_EQ(controls().renameModeList->currentIndex(), -1);
    EXPECT_EQ(controls().destinationFolderEdit->text(), GetDesktopFolder()) << "loading went on";
}

TEST_F(MainWindowTest, AStoredOptionThatIsNoBooleanIsReportedAndLeftAsItWas)
{
    settings.values.insert(QStringLiteral("Option2"), QStringLiteral("maybe"));
    ASSERT_TRUE(load());
    EXPECT_EQ(errorBoxes(),
        QStringList({ QStringLiteral(
            "Type mismatch\r\nin Quillmere2021/08/31.Form1.Form_Load at line 150") }));
    // A value that is neither True nor False leaves the default choice, saving to the folder, in
    // place.
    EXPECT_TRUE(controls().saveToFolderOption->isChecked());
    EXPECT_TRUE(controls().destinationFolderFrame->isEnabled());
}

TEST_F(MainWindowTest, TheOptionsFormOneGroupThatEnablesTheFolderAndIsStored)
{
    ASSERT_TRUE(load());
    window().show();
    // The two options are exclusive; each click writes both keys, one True and one False.
    QTest::mouseClick(controls().saveBesideOriginalOption, Qt::LeftButton);
    EXPECT_FALSE(controls().saveToFolderOption->isChecked());
    EXPECT_FALSE(controls().destinationFolderFrame->isEnabled());
    EXPECT_EQ(settings.values.value(QStringLiteral("Option1")), QStringLiteral("False"));
    EXPECT_EQ(settings.values.value(QStringLiteral("Option2")), QStringLiteral("True"));

    QTest::mouseClick(controls().saveToFolderOption, Qt::LeftButton);
    EXPECT_FALSE(controls().saveBesideOriginalOption->isChecked());
    EXPECT_TRUE(controls().destinationFolderFrame->isEnabled());
    EXPECT_EQ(settings.values.value(QStringLiteral("Option1")), QStringLiteral("True"));
    EXPECT_EQ(settings.values.value(QStringLiteral("Option2")), QStringLiteral("False"));
}

TEST_F(MainWindowTest, EveryModeSelectionAndKeystrokeIsStoredAtOnce)
{
    ASSERT_TRUE(load());
    controls().renameModeList->setCurrentIndex(4);
    EXPECT_EQ(settings.values.value(QStringLiteral("Combo1Index")), QStringLiteral("4"));

    controls().destinationFolderEdit->clear();
    // clear() itself changes the text and is stored, so the write log is emptied afterwards to
    // hold only the three keystrokes.
    settings.writes.clear();
    QTest::keyClicks(controls().destinationFolderEdit, QStringLiteral("/ab"));
    EXPECT_EQ(settings.writes, QStringList({ "Text1=/", "Text1=/a", "Text1=/ab" }));
}

TEST_F(MainWindowTest, TheBrowseButtonPutsTheChosenFolderWithOneSeparator)
{
    // The cases run in order on one window, so the cancelled case sees what the second case
    // stored.
    const struct
    {
        const char* chosen; // empty: cancelled
        const char* destinationFolder; // shown and stored
        const char* lastFolderDot;
    } cases[] = {
        { "/", "/", "/" },
        { "/srv/renamed", "/srv/renamed/", "/srv/renamed" },
        { "", "/srv/renamed/", "/srv/renamed" },
    };
    ASSERT_TRUE(load());
    // A chosen '/' already ends in a separator and gets none added; '/srv/renamed' gets one in the
    // box and in Text1 but not in LastFolderDot; an empty answer leaves everything as it was.
    for (const auto& c : cases) {
        folderBrowser.answers = { QString::fromUtf8(c.chosen) };
        QTest::mouseClick(controls().browseDestinationButton, Qt::LeftButton);
        EXPECT_EQ(controls().destinationFolderEdit->text(), QString::fromUtf8(c.destinationFolder))
            << c.chosen;
        EXPECT_EQ(
            settings.values.value(QStringLiteral("Text1")), QString::fromUtf8(c.destinationFolder));
        EXPECT_EQ(settings.values.value(QStringLiteral("LastFolderDot")),
            QString::fromUtf8(c.lastFolderDot));
        EXPECT_EQ(folderBrowser.titles.last(), QStringLiteral("Please select folder:"));
    }
}

TEST_F(MainWindowTest, TheBrowseButtonOpensAtTheFolderInTheBoxElseAtTheOnePickedLast)
{
    const QString picked = dir.filePath(QStringLiteral("picked"));
    ASSERT_TRUE(QDir().mkpath(picked));
    // The browser starts at the typed folder when it exists, with '~' expanded to the home folder
    // and the trailing separator kept or left out as typed; a missing folder or an empty box falls
    // back to LastFolderDot.
    const struct
    {
        QString typed;
        QString initialFolder;
    } cases[] = {
        { picked + u'/', picked + u'/' },
        { QStringLiteral("~/"), QDir::homePath() + u'/' },
        { QStringLiteral("~"), QDir::homePath() },
        { dir.filePath(QStringLiteral("gone/")), QStringLiteral("/srv/last") },
        { QString(), QStringLiteral("/srv/last") },
    };
    ASSERT_TRUE(load());
    // Stored after load; the last two cases fall back to it.
    settings.values.insert(QStringLiteral("LastFolderDot"), QStringLiteral("/srv/last"));
    for (const auto& c : cases) {
        controls().destinationFolderEdit->setText(c.typed);
        QTest::mouseClick(controls().browseDestinationButton, Qt::LeftButton);
        EXPECT_EQ(folderBrowser.initialFolders.last(), c.initialFolder) << c.typed.toStdString();
        // No answer is scripted, so each browse ends like a cancel and the box keeps the typed
        // text.
        EXPECT_EQ(controls().destinationFolderEdit->text(), c.typed) << "cancelled";
    }
}

TEST_F(MainWindowTest, WithoutAWordProcessorTheProgramEndsBeforeShowingTheWindow)
{
    // With the word processor unable to start, load reports false, ends the program once and shows
    // exactly one message, all before the window is ever shown.
    word.canStart = false;
    EXPECT_FALSE(load());
    EXPECT_EQ(programEnd.calls, 1);
    EXPECT_FALSE(window().isVisible());
    ASSERT_EQ(dialogs.messageTexts().size(), 1);
    EXPECT_TRUE(dialogs.messageTexts().first().startsWith(
        QStringLiteral("Error 842001. A normal instance of Word could not be created.")));
}

TEST_F(MainWindowTest, ClosingTheWindowEndsTheProgram)
{
    ASSERT_TRUE(load());
    window().show();
    // Closing the window is what ends the program.
    window().close();
    EXPECT_EQ(programEnd.calls, 1);
}

} // namespace
} // namespace inkwright::test
