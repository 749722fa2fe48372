// The real window on a real display (Xvfb): real message and input boxes, the program's own
// reader on committed documents, the real file writer. The session is driven through the
// boxes the window opens, and a screenshot of each state is saved (folder INKWRIGHT_SHOTS, else
// the working folder).

#include "app/mainwindow.h"
#include "app/previewdialog.h"
#include "app/progressbar.h"
#include "app/runscopedreader.h"
#include "engine/readerchoice/readerchoice.h"
#include "engine/rename/fileresultwriter.h"
#include "filelist/filelistview.h"
#include "platform/messageboxerrorreporter.h"
#include "platform/qtdialogs.h"
#include "platform/qteventpump.h"
#include "platform/qtsettingsstore.h"
#include "platform/warnoncesettingsstore.h"
#include "startup/stylesheetskin.h"
#include "tests/app/mainwindowfixture.h"
#include "tests/app/xvfb/modalscript.h"
#include "tests/support/fixtures.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace inkwright::test {
namespace {

// Read on each call, so the environment variable takes effect without a restart. The working
// folder is the fallback.
QString ShotsFolder()
{
    return qEnvironmentVariable("INKWRIGHT_SHOTS", QDir::currentPath());
}

// The whole screen as it is now, saved as NAME.png.
void Shot(const QString& name)
{
    // Lets pending paints and animations reach the screen before it is grabbed.
    QTest::qWait(150);
    // Window id 0 asks for the whole screen rather than a single window.
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    // The folder named in the environment may not exist yet.
    QDir().mkpath(ShotsFolder());
    EXPECT_TRUE(screen.save(ShotsFolder() + u'/' + name + QStringLiteral(".png")))
        << name.toStdString();
}

class WindowUnderXvfb : public testing::Test
{
protected:
    WindowUnderXvfb()
    {
        // A fixture constructor cannot skip a test, so on other platforms it leaves window null
        // and SetUp skips.
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            return;
        }
        services = std::make_unique<MainWindowServices>(MainWindowServices { settings, dialogs,
            errors, folderBrowser, pump, word, *writer, launcher, random, skin, programEnd,
            ProgramFolder(dir.mkdir(QStringLiteral("bin"))) });
        services->runsFolder = dir.filePath(QStringLiteral("runs"));
        // Ending the reader after each run means the next run's reader comes from the factory
        // again, which then sees the current value of engine.
        services->endOfRun = [this] { word.end(); };
        // Goes through the warn-once store into the real QSettings, before the window is created,
        // so load() finds the destination.
        settings.setValue(QStringLiteral("Text1"), destination + u'/');
        window = std::make_unique<MainWindow>(*services);
        // Dialogs get the window as their owner, so each box becomes the active modal widget that
        // the script waits for.
        dialogs.setOwner(window.get());
    }

    void SetUp() override
    {
        if (!window) {
            GTEST_SKIP() << "needs an X display (run under xvfb-run with QT_QPA_PLATFORM=xcb)";
        }
        // Loading is checked in SetUp so a failure stops the test before any step is queued.
        ASSERT_TRUE(window->load());
        window->showInPlace();
        // Screenshots and clicks need the window mapped and exposed on the X server.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // A copy of a committed document in the source folder, under `name`.
    QString addDocument(const QString& fixture, const QString& name)
    {
        const QString path = sources + u'/' + name;
        EXPECT_TRUE(QFile::copy(FixturePath(fixture), path)) << name.toStdString();
        list().rows().append(path);
        return path;
    }
    // Good documents of three formats around one that is empty.
    void addMixedDocuments()
    {
        addDocument(QStringLiteral("odf/libreoffice-letter.odt"), QStringLiteral("letter.odt"));
        // A zero-byte file that the reader rejects as "empty file". As the second row, it is row 1
        // in the list.
        broken = dir.write(QStringLiteral("sources/broken.docx"), "");
        list().rows().append(broken);
        addDocument(
            QStringLiteral("ooxml/libreoffice-headers-breaks.docx"), QStringLiteral("report.docx"));
        addDocument(QStringLiteral("odf/libreoffice-report.odt"), QStringLiteral("report.odt"));
    }

    // A one-page document: a table row with empty cells, a tab between two words, a bullet typed
    // as "*".
    QString writeCellsDocument()
    {
        // With X=7 the expected name is "Name Alpha Beta Gamma Delta". The empty cells add no
        // words, the tab separates two words and the "*" is dropped, so five words come out
        // although seven are allowed.
        return dir.write(QStringLiteral("sources/cells.fodt"),
            R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
  xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
  xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
  office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:body><office:text>
<table:table table:name="T"><table:table-column table:number-columns-repeated="3"/>
<table:table-row><table:table-cell><text:p/></table:table-cell>
<table:table-cell><text:p>Name</text:p></table:table-cell>
<table:table-cell><text:p/></table:table-cell></table:table-row></table:table>
<text:p>Alpha<text:tab/>Beta Gamma</text:p>
<text:p>* Delta</text:p>
</office:text></office:body></office:document>
)");
    }

    FileListView& list() { return *window->controls().fileList; }
    // The first row's tooltip, with its outcome, as hovering shows it.
    void showFirstRowTip()
    {
        // The centre of row 0, in viewport coordinates, is where the tooltip event is aimed.
        const QPoint at = list().visualRect(list().rows().index(0)).center();
        QHelpEvent help(QEvent::ToolTip, at, list().viewport()->mapToGlobal(at));
        QApplication::sendEvent(list().viewport(), &help);
    }
    QStringList copies() const
    {
        // Hidden files are included so a leftover hidden file also counts as a copy.
        return QDir(destination).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Types `text` into the input box and confirms it, with a screenshot first.
    void answerInput(const QString& text, const QString& shot)
    {
        // Copies text and shot by value, since the step runs later from the script's timer, after
        // this function has returned.
        script.onModal<QInputDialog>([=, this](QInputDialog& box) {
            prompts << box.labelText();
            QLineEdit* edit = box.findChild<QLineEdit*>();
            // Selecting all first makes the typed text replace any default value.
            edit->selectAll();
            QTest::keyClicks(edit, text);
            Shot(shot);
            QTest::keyClick(edit, Qt::Key_Return);
        });
    }
    // Notes the message box's text and answers it with `key`, with a screenshot first.
    void answerMessage(const QString& shot, Qt::Key key = Qt::Key_Return)
    {
        // Each message is recorded as "title|text" so a single string comparison checks both.
        script.onModal<QMessageBox>([=, this](QMessageBox& box) {
            messages << box.windowTitle() + u'|' + box.text();
            Shot(shot);
            QTest::keyClick(&box, key);
            // A letter presses its button with a short animation; the next step must not
            // take this box for the next one.
            EXPECT_TRUE(QTest::qWaitFor([&box] { return !box.isVisible(); }, 5000));
        });
    }
    // Picks `entry` from the list's context menu once it is open.
    void pickFromListMenu(const QString& entry, const QString& shot)
    {
        // The menu is closed first, and the action is triggered from a zero timer, so it runs from
        // the main loop after the popup has gone rather than inside this step.
        script.onPopup([=](QWidget& popup) {
            auto& menu = dynamic_cast<QMenu&>(popup);
            Shot(shot);
            for (QAction* action : menu.actions()) {
                if (action->text() == entry) {
                    menu.close();
                    QTimer::singleShot(0, action, &QAction::trigger);
                }
            }
        });
    }
    // Opens the list's context menu on the first row, as a right click does.
    void openListMenu()
    {
        // Sent straight to the viewport, as a right click on the first row would be.
        const QPoint at = list().visualRect(list().rows().index(0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list().viewport()->mapToGlobal(at));
        QApplication::sendEvent(list().viewport(), &event);
    }
    void waitForTheScript()
    {
        // Allows up to 20 s. On a timeout the failure reports how many steps never matched.
        EXPECT_TRUE(QTest::qWaitFor([this] { return script.finished(); }, 20000))
            << script.pending() << " steps left";
    }

    TempDir dir;
    ScopedTempFolder temporaryFolder;
    // Made when the member is initialised, so the folder exists before the constructor body stores
    // it in the settings.
    QString destination = dir.mkdir(QStringLiteral("out"));
    QString sources = dir.mkdir(QStringLiteral("sources"));
    QString broken;
    QtDialogs dialogs;
    MessageBoxErrorReporter errors { dialogs };
    QtSettingsStore store;
    // Wraps the real store so a failed save raises one warning through dialogs.
    WarnOnceSettingsStore settings { store, dialogs };
    QtFolderBrowser folderBrowser;
    QtEventPump pump;
    // The reader of the next run.
    WordEngine engine = WordEngine::Native;
    RunScopedReader word { [this] { return CreateWordAutomation(engine); } };
    // Held by pointer so a test can destroy the writer and then check that the temporary folder is
    // empty.
    std::unique_ptr<FileResultWriter> writer = std::make_unique<FileResultWriter>(pump);
    RecordingLauncher launcher;
    FixedRandomSource random;
    StyleSheetSkin skin;
    RecordingProgramEnd programEnd;
    std::unique_ptr<MainWindowServices> services;
    std::unique_ptr<MainWindow> window;
    // Declared last, so it is destroyed first and its timer stops before the window and services
    // go away.
    ModalScript script;
    QStringList prompts;
    QStringList messages;
};

TEST_F(WindowUnderXvfb, ARunShowsEachOutcomeOneBoxForTheBrokenDocumentAndUndoRemovesTheCopies)
{
    addMixedDocuments();
    Shot(QStringLiteral("01-list-filled"));

    // Steps are queued before the click and matched in order: "0" is refused, then "2" is
    // accepted.
    answerInput(QStringLiteral("0"), QStringLiteral("02-x-box-with-0"));
    answerMessage(QStringLiteral("03-x-below-one-refused"));
    answerInput(QStringLiteral("2"), QStringLiteral("04-x-box-with-2"));
    answerMessage(QStringLiteral("05-one-box-for-the-broken-document"));
    answerMessage(QStringLiteral("06-done"));
    QTest::mouseClick(window->controls().startRenamingButton, Qt::LeftButton);
    waitForTheScript();

    // Three boxes in all: the refusal of X, one box for the broken document and Done. No box
    // appears for the good documents.
    ASSERT_EQ(messages.size(), 3) << messages.join(u'\n').toStdString();
    EXPECT_EQ(messages[0], QStringLiteral("Inkwright|X must be a whole number of 1 or more."));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Application Error|") + broken
        + QStringLiteral(": empty file\nin Quillmere2021/08/31.Word1.RenameFile at line 120")))
        << messages[1].toStdString();
    EXPECT_EQ(messages[2],
        QStringLiteral("Inkwright|Done.\n4 documents: 3 renamed, 0 under their own names, 1 "
                       "failed (marked in the list)."));
    // Four copies are expected although one document failed.
    EXPECT_EQ(copies().size(), 4) << copies().join(u',').toStdString();
    // Row 1 holds the empty document.
    const QString outcomeOfBroken = list().rows().index(1).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(outcomeOfBroken.contains(QStringLiteral("\nFailed: empty file\n")))
        << outcomeOfBroken.toStdString();
    for (int row : { 0, 2, 3 }) {
        EXPECT_TRUE(list()
                        .rows()
                        .index(row)
                        .data(Qt::ToolTipRole)
                        .toString()
                        .contains(QStringLiteral("\nRenamed: ")))
            << row;
    }
    Shot(QStringLiteral("07-outcomes-in-the-list"));

    messages.clear();
    pickFromListMenu(
        QStringLiteral("Remove the copies of the last run..."), QStringLiteral("08-list-menu"));
    // Y presses the box's Yes button.
    answerMessage(QStringLiteral("09-undo-asks-with-the-count"), Qt::Key_Y);
    answerMessage(QStringLiteral("10-undo-done"));
    // The menu is opened after its step was queued. The popup step then picks the entry and the
    // next two steps answer the boxes it opens.
    openListMenu();
    waitForTheScript();
    ASSERT_EQ(messages.size(), 2) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Remove the 4 copies that the run of ")));
    EXPECT_TRUE(
        messages[0].contains(QStringLiteral(" into ") + destination + QStringLiteral(" made?")))
        << messages[0].toStdString();
    EXPECT_EQ(messages[1], QStringLiteral("Inkwright|4 copies removed."));
    EXPECT_TRUE(copies().isEmpty());

    // Undo twice: the run undone is not offered again.
    messages.clear();
    pickFromListMenu(QStringLiteral("Remove the copies of the last run..."),
        QStringLiteral("10a-list-menu-again"));
    answerMessage(QStringLiteral("10b-undo-twice-nothing-left"));
    openListMenu();
    waitForTheScript();
    EXPECT_EQ(messages, QStringList({ "Inkwright|No run is left to undo." }));
    // Undo removes only the copies. The four sources stay in their folder.
    EXPECT_EQ(QDir(sources).entryList(QDir::Files).size(), 4);
}

TEST_F(WindowUnderXvfb, PreviewShowsTheNewNamesAndWritesNothing)
{
    addMixedDocuments();
    QStringList rows;
    answerInput(QStringLiteral("3"), QStringLiteral("11-preview-asks-x"));
    // Column 2 of the preview table holds each row's outcome. Reject closes the preview without
    // writing anything.
    script.onModal<PreviewDialog>([&](PreviewDialog& preview) {
        auto* table = preview.findChild<QTableWidget*>(QStringLiteral("PreviewTable"));
        for (int row = 0; row < table->rowCount(); ++row) {
            rows << table->item(row, 2)->text();
        }
        Shot(QStringLiteral("12-preview"));
        preview.reject();
    });
    // The window must be active for F5 to reach its shortcut.
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_F5);
    waitForTheScript();
    EXPECT_EQ(rows, QStringList({ "renamed", "failed: empty file", "renamed", "renamed" }));
    EXPECT_TRUE(copies().isEmpty());
}

TEST_F(WindowUnderXvfb, EscapeStopsARunAfterTheDocumentBeingRead)
{
    // 400 documents make the run long enough to stop it partway. The padding gives names such as
    // letter-007.odt.
    for (int i = 0; i < 400; ++i) {
        addDocument(QStringLiteral("odf/libreoffice-letter.odt"),
            QStringLiteral("letter-%1.odt").arg(i, 3, 10, QChar(u'0')));
    }
    answerInput(QStringLiteral("2"), QStringLiteral("13-x-box"));
    script.whenIdle(
        [this] {
            // whenIdle also requires that no dialog is open, so Escape is sent between documents
            // while the run is going.
            return window->controls().progressBar->value() >= 2 && window->renameRun().inProgress();
        },
        [this] {
            Shot(QStringLiteral("14-running"));
            QApplication::setActiveWindow(window.get());
            QTest::keyClick(window.get(), Qt::Key_Escape);
        });
    answerMessage(QStringLiteral("15-stopped"));
    QTest::mouseClick(window->controls().startRenamingButton, Qt::LeftButton);
    waitForTheScript();

    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Inkwright|Stopped after ")))
        << messages[0].toStdString();
    const qsizetype made = copies().size();
    EXPECT_GT(made, 0);
    EXPECT_LT(made, 400);
    // The box must report the number of copies actually made out of the 400.
    EXPECT_TRUE(messages[0].contains(QStringLiteral(" %1 of 400 ").arg(made)))
        << messages[0].toStdString();
    Shot(QStringLiteral("16-after-the-stop"));
}

TEST_F(WindowUnderXvfb, NothingOfOursIsLeftInTheTemporaryFolderAfterTheProgramEnds)
{
    addMixedDocuments();
    answerInput(QStringLiteral("1"), QStringLiteral("17-x-box"));
    answerMessage(QStringLiteral("18-broken-document"));
    answerMessage(QStringLiteral("19-done"));
    QTest::mouseClick(window->controls().startRenamingButton, Qt::LeftButton);
    waitForTheScript();
    EXPECT_EQ(copies().size(), 4);

    // Closing the window ends the program once. The writer is then destroyed, and only after that
    // is the temporary folder checked.
    window->close();
    EXPECT_EQ(programEnd.calls, 1);
    writer.reset();
    EXPECT_TRUE(QDir(temporaryFolder.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

TEST_F(WindowUnderXvfb, TheWindowGrowsAndSettingsThatCannotBeSavedWarnOnceWithoutStoppingTheTyping)
{
    addMixedDocuments();
    window->move(20, 20);
    window->resize(window->size() + QSize(360, 240));
    QTest::qWait(100);
    EXPECT_GT(list().width(), 700);
    Shot(QStringLiteral("22-window-grown"));

    // The settings folder gives way to a file: nothing can be saved from here on.
    const QString settingsFolder
        = QFileInfo(QSettings(QStringLiteral("Halvorine"), QStringLiteral("Inkwright")).fileName())
              .path();
    ASSERT_TRUE(QDir(settingsFolder).removeRecursively());
    QFile blocker(settingsFolder);
    // A plain file now stands where the folder was, so every later save fails.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    QLineEdit& folder = *window->controls().destinationFolderEdit;
    folder.clear();
    QApplication::setActiveWindow(window.get());
    folder.setFocus();
    QTest::keyClicks(&folder, QStringLiteral("/srv/abc"));
    // Typing must reach the field in full despite the failed saves.
    EXPECT_EQ(folder.text(), QStringLiteral("/srv/abc"));
    // One box despite the eight keystrokes, and it is not modal, so typing continues behind it.
    const QList<QMessageBox*> warnings = window->findChildren<QMessageBox*>();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_FALSE(warnings.first()->isModal());
    Shot(QStringLiteral("23-settings-warning-once"));
    warnings.first()->close();
    // Removes the blocking file so later tests can save settings.
    blocker.remove();
}

// The processes whose command line names `text`.
int ProcessesNaming(const QString& text)
{
    int count = 0;
    const QByteArray wanted = text.toLocal8Bit();
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(wanted)) {
            ++count;
        }
    }
    return count;
}

TEST_F(WindowUnderXvfb, TheOfficeStartedForARunEndsWithTheRun)
{
    // Skips when no soffice can be found on the PATH.
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
        GTEST_SKIP() << "no office installed";
    }
    // Takes effect for this run because the factory reads engine when it builds the reader.
    engine = WordEngine::Automatic;
    for (const char* name : { "a.docx", "b.docx", "c.docx" }) {
        addDocument(QStringLiteral("libreoffice/flowing-no-rendered-breaks.docx"),
            QString::fromLatin1(name));
    }
    // Index 3 is the page-two mode, which reads its documents with the office.
    window->controls().renameModeList->setCurrentIndex(3);
    // The office this process starts is told the name of its pipe.
    const QString officePipe
        = QStringLiteral("name=inkwright-%1-").arg(QCoreApplication::applicationPid());
    int officesDuringTheRun = 0;
    answerInput(QStringLiteral("1"), QStringLiteral("20-page-two-x-box"));
    // Counted partway through the run, while the office is expected to be up.
    script.whenIdle([this] { return window->controls().progressBar->value() >= 66; },
        [&] { officesDuringTheRun = ProcessesNaming(officePipe); });
    answerMessage(QStringLiteral("21-page-two-done"));
    QTest::mouseClick(window->controls().startRenamingButton, Qt::LeftButton);
    waitForTheScript();

    EXPECT_GT(officesDuringTheRun, 0) << "the page modes read these documents with the office";
    EXPECT_EQ(copies().size(), 3);
    // Waits up to 10 s, since the office process may take a moment to exit after the run ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ProcessesNaming(officePipe) == 0; }, 10000))
        << "the office outlived the run";
}

TEST_F(WindowUnderXvfb, TickingTheCheckBoxInTheFirstFailureBoxLetsTheRestFinishWithoutABox)
{
    // Three empty files, each of which fails as "empty file".
    for (const char* name : { "bad-1.docx", "bad-2.docx", "bad-3.docx" }) {
        list().rows().append(dir.write(QStringLiteral("sources/") + QString::fromLatin1(name), ""));
    }
    addDocument(QStringLiteral("odf/libreoffice-letter.odt"), QStringLiteral("letter.odt"));
    answerInput(QStringLiteral("2"), QStringLiteral("24-x-box"));
    script.onModal<QMessageBox>([this](QMessageBox& box) {
        messages << box.windowTitle() + u'|' + box.text();
        ASSERT_NE(box.checkBox(), nullptr);
        EXPECT_EQ(
            box.checkBox()->text(), QStringLiteral("&Do not stop at further failures in this run"));
        // Reached with the keyboard alone: Tab to it, Space ticks it.
        QApplication::setActiveWindow(&box);
        // Tabs at most four times until the check box has focus, so the box is handled with the
        // keyboard alone.
        for (int tab = 0; tab < 4 && !box.checkBox()->hasFocus(); ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        ASSERT_TRUE(box.checkBox()->hasFocus());
        QTest::keyClick(box.checkBox(), Qt::Key_Space);
        EXPECT_TRUE(box.checkBox()->isChecked());
        Shot(QStringLiteral("25-first-failure-box-ticked"));
        QTest::keyClick(&box, Qt::Key_Return);
    });
    answerMessage(QStringLiteral("26-done-with-counts"));
    QTest::mouseClick(window->controls().startRenamingButton, Qt::LeftButton);
    waitForTheScript();

    // Ticking the box in the first failure box leaves only that box and Done, although three
    // documents fail.
    ASSERT_EQ(messages.size(), 2) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Application Error|")));
    EXPECT_EQ(messages[1],
        QStringLiteral("Inkwright|Done.\n4 documents: 1 renamed, 0 under their own names, 3 "
                       "failed (marked in the list)."));
    EXPECT_EQ(copies().size(), 4);
    Shot(QStringLiteral("27-three-failures-marked"));
}

TEST_F(WindowUnderXvfb, ThreeHundredCopiesOfOneDocumentAreAllCopied)
{
    // 300 copies of the same letter with X=2 all give the same two-word name, so later copies run
    // out of numbered names.
    for (int i = 0; i < 300; ++i) {
        addDocument(QStringLiteral("odf/libreoffice-letter.odt"),
            QStringLiteral("letter-%1.odt").arg(i, 3, 10, QChar(u'0')));
    }
    window->controls().renameModeList->setCurrentIndex(0);
    answerInput(QStringLiteral("2"), QStringLiteral("28-x-box"));
    answerMessage(QStringLiteral("29-done-300"));
    QTest::mouseClick(window->controls().startRenamingButton, Qt::LeftButton);
    waitForTheScript();

    EXPECT_EQ(copies().size(), 300);
    // The last copy keeps its own file name.
    EXPECT_TRUE(copies().contains(QStringLiteral("letter-299.odt")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral(" under their own names, 0 failed.")))
        << messages[0].toStdString();
    // The count of copies kept under their own names must not be zero.
    EXPECT_FALSE(messages[0].contains(QStringLiteral(" 0 under their own names")));
    list().scrollToBottom();
    Shot(QStringLiteral("30-last-copies-under-their-own-names"));
    // Row 299's tooltip gives the reason it was not renamed.
    EXPECT_TRUE(list()
                    .rows()
                    .index(299)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .contains(QStringLiteral("no free name left for ")));
}

TEST_F(WindowUnderXvfb, NamesOfADocumentWithEmptyCellsTabsAndABulletAreWords)
{
    list().rows().append(writeCellsDocument());
    window->controls().renameModeList->setCurrentIndex(0);
    answerInput(QStringLiteral("7"), QStringLiteral("31-x-box"));
    answerMessage(QStringLiteral("32-done"));
    QTest::mouseClick(window->controls().startRenamingButton, Qt::LeftButton);
    waitForTheScript();
    showFirstRowTip();
    Shot(QStringLiteral("33-name-of-words"));

    ASSERT_EQ(copies().size(), 1);
    const QString name = copies().first();
    EXPECT_EQ(name, QStringLiteral("Name Alpha Beta Gamma Delta.fodt"));
    // The empty cells and the tab must not leave a leading space or a double space in the name.
    EXPECT_FALSE(name.startsWith(u' ') || name.contains(QStringLiteral("  ")));
}

TEST_F(WindowUnderXvfb, PageTwoOfAOnePageDocumentHasItsNoteAndIcon)
{
    list().rows().append(writeCellsDocument());
    // Page two of a document that has one page: the words come from page 1 and the row carries a
    // note.
    window->controls().renameModeList->setCurrentIndex(3);
    answerInput(QStringLiteral("2"), QStringLiteral("34-page-two-x-box"));
    answerMessage(QStringLiteral("35-done-with-a-note"));
    QTest::mouseClick(window->controls().startRenamingButton, Qt::LeftButton);
    waitForTheScript();

    const QString tip = list().rows().index(0).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains(QStringLiteral(
        "Renamed, with a note (page 2 does not exist; words from the last page (page 1))")))
        << tip.toStdString();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("1 renamed with a note")));
    showFirstRowTip();
    Shot(QStringLiteral("36-note-icon-and-tooltip"));
}

TEST_F(WindowUnderXvfb, PreviewIntoAFolderThatDoesNotExist)
{
    addMixedDocuments();
    const QString missing = dir.filePath(QStringLiteral("not/yet"));
    window->controls().destinationFolderEdit->setText(missing);
    QStringList rows;
    answerInput(QStringLiteral("2"), QStringLiteral("37-preview-x-box"));
    script.onModal<PreviewDialog>([&](PreviewDialog& preview) {
        auto* table = preview.findChild<QTableWidget*>(QStringLiteral("PreviewTable"));
        for (int row = 0; row < table->rowCount(); ++row) {
            rows << table->item(row, 2)->text();
        }
        Shot(QStringLiteral("38-preview-into-a-missing-folder"));
        preview.reject();
    });
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_F5);
    waitForTheScript();
    EXPECT_EQ(rows, QStringList({ "renamed", "failed: empty file", "renamed", "renamed" }));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("not"))));
}

TEST_F(WindowUnderXvfb, AddAllTakesAGlobAndTheSameFolderTwiceAddsNothingNew)
{
    addDocument(QStringLiteral("ooxml/libreoffice-headers-breaks.docx"), QStringLiteral("a.docx"));
    addDocument(QStringLiteral("ooxml/libreoffice-html.docx"), QStringLiteral("b.docx"));
    addDocument(QStringLiteral("odf/libreoffice-letter.odt"), QStringLiteral("c.odt"));
    // Clears the rows that addDocument appended, leaving the three files in sources for Add All to
    // find.
    list().rows().clear();
    for (int time = 0; time < 2; ++time) {
        // The glob matches the two .docx files, so c.odt is left out.
        answerInput(QStringLiteral("*.docx"),
            time == 0 ? QStringLiteral("39-add-all-glob") : QStringLiteral("41-add-all-again"));
        script.onModal<QFileDialog>([this, time](QFileDialog& dialog) {
            // The name field of Qt's own file dialog. The step stops if the dialog has none.
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(sources);
            if (time == 0) {
                Shot(QStringLiteral("40-folder-dialog"));
            }
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(window->controls().addAllButton, Qt::LeftButton);
        waitForTheScript();
    }
    Shot(QStringLiteral("42-same-folder-added-twice"));
    // The second pass finds both files already listed and adds none, which the row-count label
    // reports.
    EXPECT_EQ(list().rows().count(), 2);
    EXPECT_EQ(window->controls().rowCount->text(),
        QStringLiteral("2 files; 2 files were already in the list"));
}

// Run with QT_SCALE_FACTOR=2 on a 1600x1000 screen as well: the window, its title bar and its
// progress bar are on the screen.
TEST_F(WindowUnderXvfb, TheWindowFitsItsScreen)
{
    // Gives the window manager time to place the window and its frame.
    QTest::qWait(300);
    const QRect screen = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << frame.height() << " high on " << screen.height();
    // The progress bar's rectangle in global coordinates, so it can be compared with the screen.
    const QRect progress(window->controls().progressBar->mapToGlobal(QPoint(0, 0)),
        window->controls().progressBar->size());
    EXPECT_TRUE(screen.contains(progress));
    const QSize start = window->size();
    window->resize(window->minimumSize());
    QTest::qWait(100);
    // The minimum size must be smaller than the start size, so the window can shrink to fit a
    // smaller screen.
    EXPECT_LT(window->height(), start.height()) << "smaller than its start size";
    Shot(QStringLiteral("43-window-on-its-screen-scale-")
        + QString::number(window->devicePixelRatio()));
}

} // namespace
} // namespace inkwright::test
