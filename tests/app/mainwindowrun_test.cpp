/*
 * Drives the main window's rename run end to end through its Start button, with the fixture's
 * scripted dialogs, fake word processor and message-loop pump standing in for the user and the
 * outside world. Each test queues answers in dialogs.inputs and dialogs.answers before clicking
 * Start, then checks the files left in the destination, the dialogs shown in order, and the
 * window's state once the click returns. The pump's onPass hook runs at each pass of the message
 * loop while a run waits, which lets tests sample the progress bar or act mid-run with second
 * clicks, deletions, stop requests or a close. MainWindowStopTest adds a helper that fires a stop
 * action once, at the first pass.
 */
#include "app/progressbar.h"
#include "engine/files/fileops.h"
#include "filelist/filelistview.h"
#include "tests/app/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <functional>
#include <utility>

namespace inkwright::test {
namespace {

// Shared fixture: fixes the locale, stores the destination folder, and loads the window, so each
// test starts idle with no dialogs recorded.
class MainWindowRunTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // A fixed English locale keeps the compared texts from varying with the machine; TearDown
        // restores the C locale so later suites see the default.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Stored under Text1, with a trailing slash, before load(), so the window starts with the
        // test's destination folder; the copies in these tests land there.
        settings.values.insert(QStringLiteral("Text1"), destination + u'/');
        // Nothing below may touch controls() unless the window loaded; ASSERT ends SetUp
        // otherwise.
        ASSERT_TRUE(load());
        // Anything shown while loading is dropped, so tests count only their own run's dialogs.
        dialogs.shown.clear();
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // A real mouse click, so the run starts the way a user starts it; tests check results right
    // after it, so the run has ended when this returns.
    void clickStart() { QTest::mouseClick(controls().startRenamingButton, Qt::LeftButton); }

    // Filled only after watchProgress(), one entry per pump pass; the same index in all three
    // lists belongs to the same pass.
    QList<int> progressValues;
    QStringList progressTexts;
    QList<MousePointer> pointers;

    // Must be called before clickStart, or no samples are taken.
    void watchProgress()
    {
        pump.onPass = [this] {
            progressValues << controls().progressBar->value();
            progressTexts << controls().progressBar->text();
            pointers << window().pointer().pointer();
        };
    }
};

TEST_F(MainWindowRunTest, RenamesEveryRowInOrderWithProgressAndDone)
{
    const QString a = addDocument(QStringLiteral("a.docx"), QStringLiteral("Alpha beta gamma"));
    addDocument(QStringLiteral("b.doc"), QStringLiteral("Delta epsilon"));
    addDocument(QStringLiteral("c.odt"), QStringLiteral("Zeta eta"));
    dialogs.inputs = { QStringLiteral("2") };
    watchProgress();
    clickStart();

    // X = 2 takes the first two words and keeps each file's extension: 'Alpha beta gamma' in
    // a.docx gives 'Alpha beta.docx'.
    EXPECT_EQ(filesIn(destination),
        QStringList({ "Alpha beta.docx", "Delta epsilon.doc", "Zeta eta.odt" }));
    // The source is still there and readable after the run: renaming makes a copy rather than
    // moving it.
    QFile source(a);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(source.readAll(), QByteArray("source bytes of a.docx"));

    // The bar already shows the first file's share at the first pass: 1 * 100 / 3 = 33.
    EXPECT_EQ(progressValues.mid(0, 1), QList<int>({ 33 }));
    // Passes repeat while one file is worked on, so samples are collapsed: a value is kept only
    // where the text differs from the last kept text.
    QList<int> perFile;
    QStringList textPerFile;
    for (int i = 0; i < progressValues.size(); ++i) {
        if (perFile.isEmpty() || progressTexts[i] != textPerFile.last()) {
            perFile << progressValues[i];
            textPerFile << progressTexts[i];
        }
    }
    // Truncated shares per file: 100/3 = 33, 200/3 = 66, 300/3 = 100.
    EXPECT_EQ(perFile, QList<int>({ 33, 66, 100 }));
    EXPECT_EQ(textPerFile,
        QStringList(
            { "1 / 3 Processing: a.docx", "2 / 3 Processing: b.doc", "3 / 3 Processing: c.odt" }));
    // The hourglass is set after the first pass and still shown at the last one.
    EXPECT_EQ(pointers.first(), MousePointer::Default);
    EXPECT_EQ(pointers.last(), MousePointer::Hourglass);

    // One X prompt, titled 'Input X', with '1' as its default in a fresh fixture.
    EXPECT_EQ(dialogs.prompts(), QStringList({ "Enter X" }));
    EXPECT_EQ(dialogs.shown.first().title, QStringLiteral("Input X"));
    EXPECT_EQ(dialogs.shown.first().defaultText, QStringLiteral("1"));
    // The Done notice breaks its line with '\r' and counts renamed, same-name and failed
    // documents.
    EXPECT_EQ(dialogs.messageTexts(),
        QStringList({ QStringLiteral(
            "Done.\r3 documents: 3 renamed, 0 under their own names, 0 failed.") }));
    // After Done, the bar is reset to 0 with its placeholder text, the pointer is back to Default
    // and the temporary folder is empty.
    EXPECT_EQ(controls().progressBar->value(), 0);
    EXPECT_EQ(controls().progressBar->text(), QStringLiteral("Progress Bar"));
    EXPECT_EQ(window().pointer().pointer(), MousePointer::Default);
    EXPECT_FALSE(window().renameRun().inProgress());
    EXPECT_TRUE(temporaryFolder.entries().isEmpty());
}

TEST_F(MainWindowRunTest, AnEmptyListEndsWithItsNoticeAlone)
{
    // Even with a running instance reported, an empty list gives only its notice: no
    // running-processor question and no X prompt.
    word.runningName = QStringLiteral("Microsoft Word");
    clickStart();
    EXPECT_EQ(dialogs.messageTexts(), QStringList({ "No files added." }));
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    EXPECT_FALSE(window().renameRun().inProgress());
}

TEST_F(MainWindowRunTest, AMissingDestinationEndsTheRunUnlessResultsGoBesideTheOriginals)
{
    addDocument(QStringLiteral("a.docx"), QStringLiteral("Alpha"));
    const QString notAFolder = dir.write(QStringLiteral("plain.txt"), "x");
    // An empty folder text and a path to a plain file get the same notice, before X is asked.
    for (const QString& folder : { QString(), notAFolder }) {
        dialogs.shown.clear();
        controls().destinationFolderEdit->setText(folder);
        clickStart();
        EXPECT_EQ(dialogs.messageTexts(),
            QStringList({ "Folder does not exist. Please select another folder." }))
            << folder.toStdString();
        EXPECT_TRUE(dialogs.prompts().isEmpty());
    }

    dialogs.shown.clear();
    // With results going beside the originals, the bad destination text is ignored and the copy
    // lands in docs next to a.docx.
    controls().saveBesideOriginalOption->setChecked(true);
    dialogs.inputs = { QStringLiteral("1") };
    clickStart();
    EXPECT_EQ(dialogs.messageTexts(),
        QStringList({ QStringLiteral(
            "Done.\r1 document: 1 renamed, 0 under their own names, 0 failed.") }));
    EXPECT_EQ(
        filesIn(dir.filePath(QStringLiteral("docs"))), QStringList({ "Alpha.docx", "a.docx" }));
}

TEST_F(MainWindowRunTest, AMissingDestinationFolderIsOfferedForCreation)
{
    addDocument(QStringLiteral("a.docx"), QStringLiteral("Alpha"));
    const QString missing = dir.filePath(QStringLiteral("new/deeper"));
    controls().destinationFolderEdit->setText(missing);
    // No to the creation offer: the Yes/No box names the full path and nothing is created.
    dialogs.answers = { MessageAnswer::No };
    clickStart();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown.first().buttons, MessageButtons::YesNo);
    EXPECT_TRUE(dialogs.shown.first().text.contains(missing));
    EXPECT_FALSE(QFileInfo::exists(missing));

    dialogs.shown.clear();
    dialogs.answers = { MessageAnswer::Yes };
    // Yes, then Cancel at X: the folder is still absent afterwards, so creation waits until X is
    // accepted.
    dialogs.inputs = { std::nullopt };
    clickStart();
    EXPECT_EQ(dialogs.prompts(), QStringList({ "Enter X" }));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("new"))))
        << "a run cancelled at X leaves no folder";

    dialogs.shown.clear();
    dialogs.answers = { MessageAnswer::Yes };
    // Yes and X = 1: both levels of new/deeper are made and the copy lands in the deepest one.
    dialogs.inputs = { QStringLiteral("1") };
    clickStart();
    EXPECT_EQ(dialogs.messageTexts().last(),
        QStringLiteral("Done.\r1 document: 1 renamed, 0 under their own names, 0 failed."));
    EXPECT_EQ(filesIn(missing), QStringList({ "Alpha.docx" }));
}

TEST_F(MainWindowRunTest, ALeadingTildeInTheDestinationIsTheHomeFolder)
{
    // The widget tests' home folder is a private temporary one.
    QDir home(QDir::homePath() + QStringLiteral("/tilde-test"));
    // mkpath also succeeds when the folder is already there.
    ASSERT_TRUE(home.mkpath(home.path()));
    addDocument(QStringLiteral("a.docx"), QStringLiteral("Alpha"));
    controls().destinationFolderEdit->setText(QStringLiteral("~/tilde-test"));
    dialogs.inputs = { QStringLiteral("1") };
    clickStart();
    EXPECT_EQ(dialogs.messageTexts(),
        QStringList({ QStringLiteral(
            "Done.\r1 document: 1 renamed, 0 under their own names, 0 failed.") }));
    EXPECT_EQ(filesIn(home.path()), QStringList({ "Alpha.docx" }));
    // The checks above are EXPECTs, not ASSERTs, so this cleanup runs even when one fails.
    home.removeRecursively();
}

TEST_F(MainWindowRunTest, ARunningWordProcessorAsksFirstAndNoEndsTheRunSilently)
{
    addDocument(QStringLiteral("a.docx"), QStringLiteral("Alpha"));
    // The fake reports a running instance by name, which makes the run ask before anything else.
    word.runningName = QStringLiteral("Microsoft Word");
    // No: the single Yes/No box is the only dialog and no copy is made.
    dialogs.answers = { MessageAnswer::No };
    clickStart();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown.first().buttons, MessageButtons::YesNo);
    EXPECT_TRUE(filesIn(destination).isEmpty());

    dialogs.shown.clear();
    dialogs.answers = { MessageAnswer::Yes };
    // Yes, then Cancel at X: the run stops at the prompt.
    dialogs.inputs = { std::nullopt };
    clickStart();
    EXPECT_EQ(dialogs.prompts(), QStringList({ "Enter X" }));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("new"))))
        << "a run cancelled at X leaves no folder";

    dialogs.shown.clear();
    dialogs.answers = { MessageAnswer::Yes };
    // Yes and X = 1: the run goes ahead and renames the document.
    dialogs.inputs = { QStringLiteral("1") };
    clickStart();
    EXPECT_EQ(dialogs.prompts(), QStringList({ "Enter X" }));
    EXPECT_EQ(filesIn(destination), QStringList({ "Alpha.docx" }));
}

// One scripted X dialogue: the answers typed in order, how many 'Must be numeric.' refusals they
// draw, and the copy name expected for 'One two three four five'.
struct PromptCase
{
    QStringList answers;
    int mustBeNumeric;
    const char* result;
};

TEST_F(MainWindowRunTest, TheWordCountIsAskedUntilItIsANumberAndRoundedToEven)
{
    // '2.5' rounds to 2 and '3.5' to 4 (half to even); ' 1e0 ' with spaces and an exponent reads
    // as 1; an empty or wordy answer is non-numeric. In the last case '0', '-5' and '0.5' (which
    // rounds to 0) are all refused, but none as non-numeric.
    const PromptCase cases[] = {
        { { "", "many", "3" }, 2, "One two three.docx" },
        { { "2.5" }, 0, "One two.docx" },
        { { "3.5" }, 0, "One two three four.docx" },
        { { " 1e0 " }, 0, "One.docx" },
        { { "0", "-5", "0.5", "2" }, 0, "One two.docx" },
    };
    const QString path
        = addDocument(QStringLiteral("a.docx"), QStringLiteral("One two three four five"));
    for (const PromptCase& c : cases) {
        dialogs.shown.clear();
        dialogs.inputs = { c.answers.begin(), c.answers.end() };
        clickStart();
        // Only messages before the last answer are refusals; the final message is the Done notice.
        const QStringList refusals = dialogs.messageTexts().mid(0, c.answers.size() - 1);
        EXPECT_EQ(refusals.count(QStringLiteral("Must be numeric.")), c.mustBeNumeric);
        EXPECT_EQ(dialogs.prompts().size(), c.answers.size());
        EXPECT_TRUE(filesIn(destination).contains(QString::fromUtf8(c.result)))
            << c.result << " in " << filesIn(destination).join(u',').toStdString();
        // Each case's copy is deleted so the next case looks for its own name in a folder without
        // it.
        QFile::remove(destination + u'/' + QString::fromUtf8(c.result));
    }
    // Five runs leave the source in place.
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(MainWindowRunTest, AWordCountBelowOneIsAskedAgainForAWholeNumberOfOneOrMore)
{
    addDocument(QStringLiteral("a.docx"), QStringLiteral("One two"));
    // '0' and '-5' draw the same refusal, then 1 gives 'One.docx'.
    dialogs.inputs = { QStringLiteral("0"), QStringLiteral("-5"), QStringLiteral("1") };
    clickStart();
    const QString refusal = QStringLiteral("X must be a whole number of 1 or more.");
    EXPECT_EQ(dialogs.messageTexts(),
        QStringList({ refusal, refusal,
            QStringLiteral("Done.\r1 document: 1 renamed, 0 under their own names, 0 failed.") }));
    EXPECT_EQ(filesIn(destination), QStringList({ "One.docx" }));
}

TEST_F(MainWindowRunTest, CancelInTheXOrYBoxEndsTheRunBeforeAnyDocumentIsTouched)
{
    // Mode index, scripted inputs (nullopt is Cancel) and the number of prompts expected before
    // the run ends.
    const struct
    {
        int mode;
        QList<std::optional<QString>> inputs;
        int prompts;
    } cases[] = {
        { 0, { std::nullopt }, 1 },
        { 0, { QStringLiteral("x"), std::nullopt }, 2 },
        { 5, { QStringLiteral("2"), std::nullopt }, 2 },
    };
    addDocument(QStringLiteral("a.docx"), QStringLiteral("One two"));
    for (const auto& c : cases) {
        dialogs.shown.clear();
        // Cleared per case so each case sees only its own calls to the fake.
        word.calls.clear();
        controls().renameModeList->setCurrentIndex(c.mode);
        dialogs.inputs = c.inputs;
        clickStart();
        EXPECT_EQ(dialogs.prompts().size(), c.prompts);
        EXPECT_TRUE(dialogs.messageTexts().filter(QStringLiteral("Done.")).isEmpty());
        // No 'start' call: a cancel ends the run before the word processor is used.
        EXPECT_FALSE(word.calls.contains(QStringLiteral("start")))
            << word.calls.join(u',').toStdString();
        EXPECT_TRUE(filesIn(destination).isEmpty());
        EXPECT_TRUE(temporaryFolder.entries().isEmpty());
        EXPECT_FALSE(window().renameRun().inProgress());
    }
}

TEST_F(MainWindowRunTest, AWordCountBeyond32BitsFailsForEveryFileAndStillEndsWithDone)
{
    addDocument(QStringLiteral("a.docx"), QStringLiteral("Alpha"));
    addDocument(QStringLiteral("b.docx"), QStringLiteral("Beta"));
    // 3000000000 is above the 32-bit signed maximum of 2147483647; it draws no refusal, so the
    // failure comes at each file.
    dialogs.inputs = { QStringLiteral("3000000000") };
    clickStart();
    const QString overflow
        = QStringLiteral("Overflow\r\nin Quillmere2021/08/31.Form1.PushButton2_Click at line 144");
    // One error box per file with the same text, and the run moves on to the next file after each.
    EXPECT_EQ(errorBoxes(), QStringList({ overflow, overflow }));
    EXPECT_TRUE(filesIn(destination).isEmpty());
    EXPECT_EQ(dialogs.messageTexts().last(),
        QStringLiteral("Done.\r2 documents: 0 renamed, 0 under their own names, 2 failed (marked "
                       "in the list)."));
    EXPECT_FALSE(window().renameRun().inProgress());
}

TEST_F(MainWindowRunTest, ThePageYModeAsksForXThenY)
{
    const QString path = dir.write(QStringLiteral("docs/pages.docx"), "pages");
    // Three pages: '\f' ends the first two and '\r' the last.
    word.documents.insert(path,
        FakeDocument { { QStringLiteral("First page\f"), QStringLiteral("Second page\f"),
            QStringLiteral("Third page\r") } });
    controls().fileList->rows().append(path);
    controls().renameModeList->setCurrentIndex(5);
    // X = 1; 'x' is refused for Y and Y is asked again; then Y = 3.
    dialogs.inputs = { QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("3") };
    clickStart();
    EXPECT_EQ(dialogs.prompts(), QStringList({ "Enter X", "Enter Y", "Enter Y" }));
    EXPECT_EQ(dialogs.shown[1].title, QStringLiteral("Input Y"));
    // The first word of page 3 names the copy, after the fake was sent to page 3.
    EXPECT_EQ(filesIn(destination), QStringList({ "Third.docx" }));
    EXPECT_TRUE(word.calls.contains(QStringLiteral("goToPage 3")));
}

TEST_F(MainWindowRunTest, OtherModesPassNoPage)
{
    addDocument(QStringLiteral("a.docx"), QStringLiteral("Alpha"));
    // Mode 3 asks only for X.
    controls().renameModeList->setCurrentIndex(3);
    dialogs.inputs = { QStringLiteral("1") };
    clickStart();
    EXPECT_EQ(dialogs.prompts(), QStringList({ "Enter X" }));
    EXPECT_TRUE(word.calls.contains(QStringLiteral("goToPage 2")));
}

TEST_F(MainWindowRunTest, WhileARunWaitsASecondClickAndRemovalsAreRefused)
{
    addDocument(QStringLiteral("a.docx"), QStringLiteral("Alpha"));
    addDocument(QStringLiteral("b.docx"), QStringLiteral("Beta"));
    dialogs.inputs = { QStringLiteral("1") };
    int passes = 0;
    // At the second pass: a second Start click, Delete on row 0 and Clear list, all while the run
    // waits.
    pump.onPass = [&] {
        if (++passes != 2) {
            return;
        }
        controls().startRenamingButton->click();
        FileListView& list = *controls().fileList;
        list.setCurrentIndex(list.rows().index(0));
        QTest::keyClick(&list, Qt::Key_Delete);
        controls().clearListButton->click();
    };
    clickStart();
    // One X prompt means the second click started nothing; both rows stay and both files are
    // renamed.
    EXPECT_EQ(dialogs.prompts().size(), 1);
    EXPECT_EQ(controls().fileList->rows().count(), 2);
    EXPECT_EQ(filesIn(destination), QStringList({ "Alpha.docx", "Beta.docx" }));

    // Once the run has ended, Clear list works again.
    controls().clearListButton->click();
    EXPECT_EQ(controls().fileList->rows().count(), 0) << "idle again";
}

TEST_F(MainWindowRunTest, ARowRemovedWhileTheRunWaitsIsSkipped)
{
    addDocument(QStringLiteral("a.docx"), QStringLiteral("Alpha"));
    addDocument(QStringLiteral("b.docx"), QStringLiteral("Beta"));
    dialogs.inputs = { QStringLiteral("1") };
    pump.onPass = [&] {
        FileListView& list = *controls().fileList;
        // Deletes row 1 (b.docx) while two rows remain; the run later reaches an index past the
        // list's end.
        if (list.rows().count() == 2) {
            list.setCurrentIndex(list.rows().index(1));
            QTest::keyClick(&list, Qt::Key_Delete);
        }
    };
    clickStart();
    EXPECT_EQ(filesIn(destination), QStringList({ "Alpha.docx" }));
    // One error box for the vanished row, and the Done counts leave that row out.
    EXPECT_EQ(errorBoxes(),
        QStringList({ QStringLiteral("Index out of bounds\r\nin "
                                     "Quillmere2021/08/31.Form1.PushButton2_Click at line 132") }));
    EXPECT_EQ(dialogs.messageTexts().last(),
        QStringLiteral("Done.\r1 document: 1 renamed, 0 under their own names, 0 failed."));
}

TEST_F(MainWindowRunTest, AChoiceChangedWhileTheRunWaitsCountsForTheNextFile)
{
    addDocument(QStringLiteral("a.docx"), QStringLiteral("Alpha"));
    addDocument(QStringLiteral("b.docx"), QStringLiteral("Beta"));
    dialogs.inputs = { QStringLiteral("1") };
    int passes = 0;
    pump.onPass = [&] {
        // Changed at the second pass, after a.docx went to the destination: options are read per
        // file, so b.docx goes beside its original.
        if (++passes == 2) {
            controls().saveBesideOriginalOption->setChecked(true);
        }
    };
    clickStart();
    EXPECT_EQ(filesIn(destination), QStringList({ "Alpha.docx" }));
    EXPECT_TRUE(
        filesIn(dir.filePath(QStringLiteral("docs"))).contains(QStringLiteral("Beta.docx")));
}

class MainWindowStopTest : public MainWindowRunTest
{
protected:
    // Three documents; `stop` runs at the first pass of the message loop, while the first
    // document is about to be renamed.
    void runAndStopAtFirstPass(const std::function<void()>& stop)
    {
        addDocument(QStringLiteral("a.docx"), QStringLiteral("Alpha"));
        addDocument(QStringLiteral("b.docx"), QStringLiteral("Beta"));
        addDocument(QStringLiteral("c.docx"), QStringLiteral("Gamma"));
        dialogs.inputs = { QStringLiteral("1") };
        bool stopped = false;
        // std::exchange returns false only on its first call, so stop runs once though the hook
        // stays installed for every pass.
        pump.onPass = [&] {
            if (!std::exchange(stopped, true)) {
                stop();
            }
        };
        clickStart();
    }
};

TEST_F(MainWindowStopTest, EscapeEndsTheRunAfterTheCurrentDocument)
{
    // The window is shown and made active before the key press, as it would be for a user.
    window().show();
    QApplication::setActiveWindow(&window());
    runAndStopAtFirstPass([&] { QTest::keyClick(controls().fileList, Qt::Key_Escape); });
    EXPECT_EQ(filesIn(destination), QStringList({ "Alpha.docx" }));
    // The Stopped notice replaces Done and counts the documents finished.
    EXPECT_EQ(dialogs.messageTexts(), QStringList({ "Stopped after 1 of 3 documents." }));
    EXPECT_TRUE(temporaryFolder.entries().isEmpty());
    EXPECT_FALSE(window().renameRun().inProgress());
    // Escape ends the run, not the program.
    EXPECT_EQ(programEnd.calls, 0);
}

TEST_F(MainWindowStopTest, TheListsMenuStopsAfterThisDocumentOnlyDuringARun)
{
    QAction* stop = nullptr;
    // Finds the list's action by its text; if several match, the last one is kept.
    for (QAction* action : controls().fileList->actions()) {
        if (action->text() == QStringLiteral("Stop after this document")) {
            stop = action;
        }
    }
    ASSERT_NE(stop, nullptr);
    // Disabled while idle, enabled during the run, disabled again after it.
    EXPECT_FALSE(stop->isEnabled());
    runAndStopAtFirstPass([&] {
        EXPECT_TRUE(stop->isEnabled());
        stop->trigger();
    });
    EXPECT_EQ(filesIn(destination), QStringList({ "Alpha.docx" }));
    EXPECT_FALSE(stop->isEnabled());
}

TEST_F(MainWindowStopTest, ClosingDuringARunEndsTheProgramOnceTheCurrentDocumentIsDone)
{
    window().show();
    runAndStopAtFirstPass([&] {
        window().close();
        // The close is taken, but the program is not ended before the current document is
        // finished.
        EXPECT_EQ(programEnd.calls, 0) << "not while the document is half done";
    });
    EXPECT_EQ(filesIn(destination), QStringList({ "Alpha.docx" }));
    // Ended exactly once, with no Stopped or Done notice.
    EXPECT_EQ(programEnd.calls, 1);
    EXPECT_TRUE(dialogs.messageTexts().isEmpty()) << "no notice on the way out";
    EXPECT_TRUE(temporaryFolder.entries().isEmpty());
}

TEST_F(MainWindowRunTest, TheXAndYBoxesStartAtTheValuesLastGiven)
{
    addDocument(QStringLiteral("a.docx"), QStringLiteral("One two three"));
    controls().renameModeList->setCurrentIndex(5);
    // Mode 5 with X = 3 and Y = 7.
    dialogs.inputs = { QStringLiteral("3"), QStringLiteral("7") };
    clickStart();
    dialogs.shown.clear();
    // Cancel at X: the box shows 3 as its default, and both last values are stored in settings.
    dialogs.inputs = { std::nullopt };
    clickStart();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].defaultText, QStringLiteral("3"));
    EXPECT_EQ(settings.values.value(QStringLiteral("LastX")), QStringLiteral("3"));
    EXPECT_EQ(settings.values.value(QStringLiteral("LastY")), QStringLiteral("7"));
    dialogs.shown.clear();
    // X = 2 and then Cancel at Y: the Y box still defaults to 7.
    dialogs.inputs = { QStringLiteral("2"), std::nullopt };
    clickStart();
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[1].defaultText, QStringLiteral("7"));
}

} // namespace
} // namespace inkwright::test
