/*
 * Runs the renaming through the window and checks what it leaves behind: the copies in the
 * destination folder, each row's icon and tooltip, the failure boxes, the closing summary, and the
 * journal written for each run. Preview and the undo actions are reached through the file list's
 * actions or a key and are checked the same way. Each test starts from a loaded window whose
 * destination is the fixture's out folder and whose boxes from loading are cleared. Scripted
 * inputs answer the 'Enter X' prompt, and scripted answers the yes/no questions.
 */
#include "app/previewdialog.h"
#include "app/progressbar.h"
#include "engine/journal/journalformat.h"
#include "engine/journal/runjournal.h"
#include "filelist/filelistview.h"
#include "tests/app/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace inkwright::test {
namespace {

class MainWindowOutcomeTest : public MainWindowTest
{
protected:
    // Text1 is stored before load so the window restores the out folder as its destination; the
    // boxes shown while loading are cleared so each test's checks see only its own.
    void SetUp() override
    {
        settings.values.insert(QStringLiteral("Text1"), destination + u'/');
        ASSERT_TRUE(load());
        dialogs.shown.clear();
    }

    // Two good documents around one whose file is empty, and one with too few words.
    void addMixedDocuments()
    {
        addDocument(QStringLiteral("a.docx"), QStringLiteral("Alpha beta"));
        // The broken file is written empty and refused by the fake word processor, then appended
        // directly, since addDocument would register readable words for it; the list order is a,
        // broken, short, c.
        m_broken = dir.write(QStringLiteral("docs/broken.docx"), "");
        word.refusedDocuments.insert(m_broken, DocumentErrorCode::Empty);
        controls().fileList->rows().append(m_broken);
        addDocument(QStringLiteral("short.docx"), QStringLiteral("Lone"));
        addDocument(QStringLiteral("c.docx"), QStringLiteral("Gamma delta"));
    }

    QAction* listAction(const QString& text)
    {
        // Finds a file-list action by its exact text and returns nullptr when none has it.
        for (QAction* action : controls().fileList->actions()) {
            if (action->text() == text) {
                return action;
            }
        }
        return nullptr;
    }

    // Takes a 1-based position, the order in which documents were added, and maps it to the
    // model's zero-based row.
    QModelIndex row(int position) { return controls().fileList->rows().index(position - 1); }

    QList<JournalRow> journalRows(const QString& path)
    {
        QFile file(path);
        // A failed open is recorded as a test failure, and parsing then sees no data.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return ParseJournal(file.readAll(), path).rows;
    }

    QString m_broken;
};

TEST_F(MainWindowOutcomeTest, EachRowShowsItsOutcomeAndTheBrokenDocumentGetsOneBoxNamingIt)
{
    addMixedDocuments();
    // With X = 2, 'Alpha beta' and 'Gamma delta' give new names, 'Lone' has too few words and
    // keeps its own, and the empty file fails; its copy still lies in the destination under its
    // source name.
    dialogs.inputs = { QStringLiteral("2") };
    QTest::mouseClick(controls().startRenamingButton, Qt::LeftButton);

    EXPECT_EQ(filesIn(destination),
        QStringList({ "Alpha beta.docx", "Gamma delta.docx", "broken.docx", "short.docx" }));
    // errorBoxes keeps only the text before the first \r\r, so the failure box is compared by its
    // message and location.
    EXPECT_EQ(errorBoxes(),
        QStringList({ m_broken
            + QStringLiteral(
                ": empty file\r\nin Quillmere2021/08/31.Word1.RenameFile at line 120") }));
    EXPECT_EQ(dialogs.messageTexts().last().toStdString(),
        "Done.\r4 documents: 2 renamed, 1 under their own names, 1 failed (marked in the list).");

    const QIcon renamed = row(1).data(Qt::DecorationRole).value<QIcon>();
    const QIcon failed = row(2).data(Qt::DecorationRole).value<QIcon>();
    const QIcon ownName = row(3).data(Qt::DecorationRole).value<QIcon>();
    EXPECT_FALSE(renamed.isNull());
    // Renamed, failed and own-name rows get different icons, and the second renamed row shares the
    // first one's.
    EXPECT_NE(renamed.cacheKey(), failed.cacheKey());
    EXPECT_NE(renamed.cacheKey(), ownName.cacheKey());
    EXPECT_EQ(row(4).data(Qt::DecorationRole).value<QIcon>().cacheKey(), renamed.cacheKey());
    EXPECT_EQ(row(1).data(Qt::ToolTipRole).toString(),
        row(1).data().toString() + QStringLiteral("\nRenamed: ") + destination
            + QStringLiteral("/Alpha beta.docx"));
    EXPECT_TRUE(
        row(2).data(Qt::ToolTipRole).toString().contains(QStringLiteral("Failed: empty file")));
    EXPECT_TRUE(row(3).data(Qt::ToolTipRole).toString().contains(QStringLiteral("own name")));

    // Any change to the list drops every outcome: the icons go and the tooltips are back to the
    // bare path.
    controls().fileList->rows().append(QStringLiteral("/new.docx"));
    EXPECT_TRUE(row(1).data(Qt::DecorationRole).isNull()) << "kept until the list changes";
    EXPECT_EQ(row(1).data(Qt::ToolTipRole).toString(), row(1).data().toString());
}

// Five documents, three of them unreadable: ticking the check box in the first failure box lets
// the rest of the run go on with no further box; unticked, each failure has its box.
TEST_F(MainWindowOutcomeTest, TheFailureBoxCanLetTheRunGoOnWithoutFurtherBoxes)
{
    // Every name containing 'bad' is refused as corrupt, three in all, at positions 1, 3 and 4.
    for (const char* name : { "bad1.docx", "good1.docx", "bad2.docx", "bad3.docx", "good2.docx" }) {
        const QString path = addDocument(QString::fromLatin1(name), QStringLiteral("Words here"));
        if (path.contains(QStringLiteral("bad"))) {
            word.refusedDocuments.insert(path, DocumentErrorCode::Corrupt);
        }
    }
    struct Case
    {
        bool tick;
        qsizetype boxes;
    };
    // The same five documents run twice: unticked, each of the three failures shows its box;
    // ticked in the first box, only that box is shown.
    for (const Case c : { Case { false, 3 }, Case { true, 1 } }) {
        dialogs.shown.clear();
        dialogs.ticks = { c.tick };
        dialogs.inputs = { QStringLiteral("1") };
        QTest::mouseClick(controls().startRenamingButton, Qt::LeftButton);
        EXPECT_EQ(errorBoxes().size(), c.boxes) << c.tick;
        // value(1) gives an empty box rather than failing when fewer than two boxes were shown.
        EXPECT_EQ(dialogs.shown.value(1).checkBox,
            QStringLiteral("&Do not stop at further failures in this run"));
        EXPECT_EQ(dialogs.messageTexts().last().toStdString(),
            "Done.\r5 documents: 2 renamed, 0 under their own names, 3 failed (marked in the "
            "list).");
        // Row 4, the last failure, is marked in the list even when its box was not shown.
        EXPECT_TRUE(row(4).data(Qt::ToolTipRole).toString().contains(QStringLiteral("Failed: ")));
    }
}

TEST_F(MainWindowOutcomeTest, AWindowRunIsRecordedInItsJournalAlsoWhenStopped)
{
    addMixedDocuments();
    dialogs.inputs = { QStringLiteral("2") };
    bool stopped = false;
    // onPass runs on each pass of the event pump during the run; the stop is triggered once, while
    // the progress bar reads '2 / 4' with the broken document second, so the run ends after that
    // document.
    pump.onPass = [&] {
        if (controls().fileList->rows().rowText(2) == m_broken && !stopped
            && controls().progressBar->text().startsWith(QStringLiteral("2 / 4"))) {
            stopped = true;
            listAction(QStringLiteral("Stop after this document"))->trigger();
        }
    };
    QTest::mouseClick(controls().startRenamingButton, Qt::LeftButton);
    ASSERT_TRUE(stopped);

    const QString journal = NewestJournal(services->runsFolder);
    ASSERT_FALSE(journal.isEmpty());
    const QList<JournalRow> rows = journalRows(journal);
    ASSERT_EQ(rows.size(), 2) << "the two documents done before the stop";
    EXPECT_EQ(rows[0].status, QStringLiteral("renamed"));
    EXPECT_EQ(rows[0].target, destination + QStringLiteral("/Alpha beta.docx"));
    EXPECT_EQ(rows[1].status, QStringLiteral("failed"));
    EXPECT_EQ(rows[1].reason, QStringLiteral("empty file"));
    EXPECT_EQ(dialogs.messageTexts().last(), QStringLiteral("Stopped after 2 of 4 documents."));
}

TEST_F(MainWindowOutcomeTest, WhenNoJournalCanBeKeptTheUserIsAskedOnceBeforeTheRun)
{
    // The runs folder lies under a regular file, so it cannot be created; load() is called again
    // to build a new window over the changed services.
    services->runsFolder = dir.write(QStringLiteral("in the way"), "a file") + u"/runs"_qs;
    const QString question = QStringLiteral("No run journal can be kept in %1: Cannot create the "
                                            "folder %1: Not a directory. Rename without a way "
                                            "to undo?")
                                 .arg(services->runsFolder);
    ASSERT_TRUE(load());
    addDocument(QStringLiteral("a.docx"), QStringLiteral("Alpha beta"));
    addDocument(QStringLiteral("b.docx"), QStringLiteral("Gamma delta"));

    dialogs.shown.clear();
    dialogs.answers = { MessageAnswer::No };
    // Answered No, the question is the only box: no X prompt and no copies.
    QTest::mouseClick(controls().startRenamingButton, Qt::LeftButton);
    EXPECT_EQ(dialogs.messageTexts(), QStringList { question });
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << "no word count asked";
    EXPECT_TRUE(filesIn(destination).isEmpty());

    dialogs.shown.clear();
    // Answered Yes, the same question comes first and the run then goes on without a journal.
    dialogs.answers = { MessageAnswer::Yes };
    dialogs.inputs = { QStringLiteral("2") };
    QTest::mouseClick(controls().startRenamingButton, Qt::LeftButton);
    EXPECT_EQ(dialogs.messageTexts(),
        QStringList({ question,
            QStringLiteral("Done.\r2 documents: 2 renamed, 0 under their own names, 0 failed.") }));
    EXPECT_EQ(filesIn(destination), QStringList({ "Alpha beta.docx", "Gamma delta.docx" }));
}

// Each copy is recorded before it is named: once the journal cannot be written, the copy whose
// record failed never gets its name and no later document is touched.
TEST_F(MainWindowOutcomeTest, AJournalThatCannotBeWrittenStopsTheRunBeforeItsNextCopy)
{
    addDocument(QStringLiteral("a.docx"), QStringLiteral("Alpha beta"));
    addDocument(QStringLiteral("b.docx"), QStringLiteral("Gamma delta"));
    addDocument(QStringLiteral("c.docx"), QStringLiteral("Epsilon zeta"));
    // RLIMIT_FSIZE caps the size of any file this process writes; ignoring SIGXFSZ makes a write
    // past the cap fail instead of ending the test process.
    struct rlimit previous
    {
    };
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    // Room for the journal's header and first record, not for a second.
    struct rlimit small = previous;
    small.rlim_cur = JournalHeader().size() + 300;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    dialogs.inputs = { QStringLiteral("2") };
    QTest::mouseClick(controls().startRenamingButton, Qt::LeftButton);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, handler);

    // Only the first copy is named; the second document counts as reached, '2 of 3', since its
    // record was the one that failed.
    EXPECT_EQ(filesIn(destination), QStringList { "Alpha beta.docx" });
    const QString journal = NewestJournal(services->runsFolder);
    ASSERT_EQ(journalRows(journal).size(), 1);
    const ShownBox& last = dialogs.shown.last();
    EXPECT_EQ(last.icon, MessageIcon::Warning);
    EXPECT_TRUE(last.text.startsWith(QStringLiteral("The run stopped after 2 of 3 documents: its "
                                                    "journal cannot be written")))
        << last.text.toStdString();
    EXPECT_TRUE(last.text.contains(QStringLiteral("Cannot write ") + journal))
        << last.text.toStdString();
}

// Runs `act` on the modal dialog as soon as it is open.
void WhenDialogOpens(std::function<void(QWidget&)> act)
{
    // A zero-delay timer fires only once an event loop runs, here the modal dialog's own, so
    // activeModalWidget is the dialog; an ASSERT inside returns from this lambda only.
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

TEST_F(MainWindowOutcomeTest, PreviewShowsEveryRowsNewNameAndStatusAndWritesNothing)
{
    addMixedDocuments();
    // twin.docx has the same words as a.docx, so its planned name gets a '!' added: 'Alpha
    // beta!.docx'.
    addDocument(QStringLiteral("twin.docx"), QStringLiteral("Alpha beta"));
    dialogs.inputs = { QStringLiteral("2") };
    QStringList cells;
    WhenDialogOpens([&](QWidget& dialog) {
        auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("PreviewTable"));
        ASSERT_NE(table, nullptr);
        for (int r = 0; r < table->rowCount(); ++r) {
            // Column 1 holds the new name and column 2 the status.
            cells << table->item(r, 1)->text() + u'|' + table->item(r, 2)->text();
        }
        dynamic_cast<PreviewDialog&>(dialog).copyTable();
        dialog.close();
    });
    window().show();
    // The window must be active for the F5 key to reach it.
    QApplication::setActiveWindow(&window());
    QTest::keyClick(&window(), Qt::Key_F5);

    EXPECT_EQ(dialogs.prompts(), QStringList({ "Enter X" }));
    EXPECT_EQ(cells,
        QStringList({ "Alpha beta.docx|renamed", "broken.docx|failed: empty file",
            "short.docx|own name", "Gamma delta.docx|renamed", "Alpha beta!.docx|renamed" }));
    // Preview copies nothing, shows no error box and starts no journal.
    EXPECT_TRUE(filesIn(destination).isEmpty());
    EXPECT_TRUE(errorBoxes().isEmpty());
    EXPECT_TRUE(QDir(services->runsFolder).isEmpty());
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
    EXPECT_EQ(lines.first(), QStringLiteral("Source\tNew name\tStatus\tNote"));
    EXPECT_EQ(lines.value(2),
        m_broken + u'\t' + destination + QStringLiteral("/broken.docx\tfailed: empty file\t"));
    EXPECT_TRUE(row(1).data(Qt::DecorationRole).isNull()) << "a preview marks no row";
}

TEST_F(MainWindowOutcomeTest, PreviewCancelledAtXShowsNothing)
{
    addMixedDocuments();
    // No input is scripted, so the X prompt is cancelled: no dialog opens and no document is
    // opened.
    listAction(QStringLiteral("Preview new names..."))->trigger();
    EXPECT_EQ(dialogs.prompts(), QStringList({ "Enter X" }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(word.calls.filter(QStringLiteral("open")).isEmpty());
}

TEST_F(MainWindowOutcomeTest, UndoRemovesTheUnchangedCopiesAfterConfirmingAndListsTheChangedOnes)
{
    addMixedDocuments();
    dialogs.inputs = { QStringLiteral("2") };
    QTest::mouseClick(controls().startRenamingButton, Qt::LeftButton);
    const QString changed = destination + QStringLiteral("/Gamma delta.docx");
    // Appending to one copy makes it differ from what the run wrote, so undo keeps it.
    QFile file(changed);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(" and more");
    file.close();

    dialogs.shown.clear();
    dialogs.answers = { MessageAnswer::Yes };
    listAction(QStringLiteral("Remove the copies of the last run..."))->trigger();

    const QStringList texts = dialogs.messageTexts();
    ASSERT_EQ(texts.size(), 2);
    // The confirmation counts 4 copies, the broken document's included; after it, 3 are removed
    // and the changed one is kept and named.
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Remove the 4 copies that the run of ")))
        << texts[0].toStdString();
    EXPECT_TRUE(
        texts[0].contains(QStringLiteral(" into ") + destination + QStringLiteral(" made?")))
        << texts[0].toStdString();
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("3 copies removed.")));
    EXPECT_TRUE(texts[1].contains(QStringLiteral("1 copy kept")));
    EXPECT_TRUE(texts[1].contains(changed));
    EXPECT_EQ(filesIn(destination), QStringList({ "Gamma delta.docx" }));
    EXPECT_EQ(filesIn(dir.filePath(QStringLiteral("docs"))).size(), 4) << "sources untouched";
}

TEST_F(MainWindowOutcomeTest, UndoDeclinedRemovesNothing)
{
    addMixedDocuments();
    dialogs.inputs = { QStringLiteral("2") };
    QTest::mouseClick(controls().startRenamingButton, Qt::LeftButton);
    // Declining the confirmation leaves all four copies.
    dialogs.answers = { MessageAnswer::No };
    listAction(QStringLiteral("Remove the copies of the last run..."))->trigger();
    EXPECT_EQ(filesIn(destination).size(), 4);
}

// Page 2 of a one-page document: renamed from the last page, with its note and an icon of its own
// in the list, in Preview, in "Done." and in the journal.
TEST_F(MainWindowOutcomeTest, APageThatDoesNotExistIsRenamedWithANote)
{
    addDocument(QStringLiteral("one-page.docx"), QStringLiteral("Only page"));
    addDocument(QStringLiteral("other.docx"), QStringLiteral("Other words"));
    // rowText(2), 1-based, is other.docx's path; it gets a second page, so only one-page.docx
    // lacks page 2.
    word.documents[controls().fileList->rows().rowText(2)].pages << QStringLiteral("Page two\r");
    // With mode 3 and X = 2, the one-page document has no page 2 and takes its words from page 1,
    // so it is renamed with the note, while other.docx takes 'Page two'.
    controls().renameModeList->setCurrentIndex(3);
    const QString note = QStringLiteral("page 2 does not exist; words from the last page (page 1)");

    dialogs.inputs = { QStringLiteral("2") };
    WhenDialogOpens([&](QWidget& dialog) {
        auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("PreviewTable"));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("renamed, with a note"));
        EXPECT_EQ(table->item(0, 3)->text(), note);
        EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("renamed"));
        dialog.close();
    });
    listAction(QStringLiteral("Preview new names..."))->trigger();

    dialogs.shown.clear();
    dialogs.inputs = { QStringLiteral("2") };
    QTest::mouseClick(controls().startRenamingButton, Qt::LeftButton);
    EXPECT_EQ(filesIn(destination), QStringList({ "Only page.docx", "Page two.docx" }));
    // The noted row's tooltip carries the note in brackets before the target, and its icon differs
    // from a plain renamed row's.
    EXPECT_EQ(row(1).data(Qt::ToolTipRole).toString(),
        row(1).data().toString() + QStringLiteral("\nRenamed, with a note (") + note
            + QStringLiteral("): ") + destination + QStringLiteral("/Only page.docx"));
    const QIcon noted = row(1).data(Qt::DecorationRole).value<QIcon>();
    EXPECT_FALSE(noted.isNull());
    EXPECT_NE(noted.cacheKey(), row(2).data(Qt::DecorationRole).value<QIcon>().cacheKey());
    EXPECT_EQ(dialogs.messageTexts().last().toStdString(),
        "Done.\r2 documents: 1 renamed, 1 renamed with a note, 0 under their own names, 0 "
        "failed.");
    // In the journal the status stays 'renamed' and the note goes into the reason.
    const QList<JournalRow> rows = journalRows(NewestJournal(services->runsFolder));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].status, QStringLiteral("renamed"));
    EXPECT_EQ(rows[0].reason, note);
}

// Preview before anything exists: names as they would be in a new empty folder, and no folder
// made; a file where a folder should be is no place for copies.
TEST_F(MainWindowOutcomeTest, PreviewIntoAFolderThatDoesNotExistShowsTheNamesItWouldGet)
{
    addDocument(QStringLiteral("a.docx"), QStringLiteral("Alpha beta"));
    addDocument(QStringLiteral("b.docx"), QStringLiteral("Alpha beta"));
    const QString blocker = dir.write(QStringLiteral("a-file"), "x");
    struct Case
    {
        QString folder;
        QStringList cells;
    };
    // Neither the missing folder nor its parent exists; both documents share their words, so the
    // second still gets '!' added.
    const QString missing = dir.filePath(QStringLiteral("not/yet"));
    for (const Case& c :
        { Case { missing,
              { missing + QStringLiteral("/Alpha beta.docx|renamed"),
                  missing + QStringLiteral("/Alpha beta!.docx|renamed") } },
            Case { blocker + QStringLiteral("/under"),
                { QStringLiteral("|failed: Path not found: ") + blocker + QStringLiteral("/under/"),
                    QStringLiteral("|failed: Path not found: ") + blocker
                        + QStringLiteral("/under/") } } }) {
        controls().destinationFolderEdit->setText(c.folder);
        dialogs.inputs = { QStringLiteral("2") };
        QStringList cells;
        WhenDialogOpens([&](QWidget& dialog) {
            auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("PreviewTable"));
            ASSERT_NE(table, nullptr);
            for (int r = 0; r < table->rowCount(); ++r) {
                // Column 1's tooltip holds the full target path.
                cells << table->item(r, 1)->toolTip() + u'|' + table->item(r, 2)->text();
            }
            dialog.close();
        });
        listAction(QStringLiteral("Preview new names..."))->trigger();
        EXPECT_EQ(cells.join(u'\n').toStdString(), c.cells.join(u'\n').toStdString());
        // Preview never makes the missing folder.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("not"))));
    }
}

// Undo knows its runs: an undone run is not offered again, and the earlier runs are listed
// newest first, each with its folder and count.
TEST_F(MainWindowOutcomeTest, UndoTwiceOffersTheRunOnceAndEarlierRunsAreListed)
{
    addDocument(QStringLiteral("a.docx"), QStringLiteral("Alpha beta"));
    addDocument(QStringLiteral("b.docx"), QStringLiteral("Gamma delta"));
    dialogs.inputs = { QStringLiteral("1") };
    QTest::mouseClick(controls().startRenamingButton, Qt::LeftButton);
    // The second run copies only a.docx, once removeRowAt(1) has dropped b.docx, into a separate
    // folder.
    const QString second = dir.mkdir(QStringLiteral("second"));
    controls().destinationFolderEdit->setText(second);
    controls().fileList->rows().removeRowAt(1);
    dialogs.inputs = { QStringLiteral("1") };
    QTest::mouseClick(controls().startRenamingButton, Qt::LeftButton);

    QMenu* earlier = listAction(QStringLiteral("Remove the copies of an earlier run"))->menu();
    ASSERT_NE(earlier, nullptr);
    const auto listed = [&] {
        // The earlier-runs menu is filled on aboutToShow, so the signal is emitted by hand before
        // its actions are read.
        Q_EMIT earlier->aboutToShow();
        QStringList lines;
        for (const QAction* action : earlier->actions()) {
            lines << action->text();
        }
        return lines;
    };
    const QStringList both = listed();
    ASSERT_EQ(both.size(), 2) << both.join(u'\n').toStdString();
    // Listed newest first, each ending with its folder and copy count.
    EXPECT_TRUE(both[0].endsWith(QStringLiteral(" into ") + second + QStringLiteral(": 1 copy")));
    EXPECT_TRUE(
        both[1].endsWith(QStringLiteral(" into ") + destination + QStringLiteral(": 2 copies")));

    dialogs.shown.clear();
    dialogs.answers = { MessageAnswer::Yes, MessageAnswer::Yes };
    // Undo of the last run offers only the newest run: the first trigger removes its one copy, and
    // the second finds nothing left to undo although the older run is still listed.
    listAction(QStringLiteral("Remove the copies of the last run..."))->trigger();
    listAction(QStringLiteral("Remove the copies of the last run..."))->trigger();
    const QStringList texts = dialogs.messageTexts();
    ASSERT_EQ(texts.size(), 3) << texts.join(u'\n').toStdString();
    EXPECT_EQ(texts[1], QStringLiteral("1 copy removed."));
    EXPECT_EQ(texts[2], QStringLiteral("No run is left to undo."));
    EXPECT_TRUE(filesIn(second).isEmpty());

    const QStringList left = listed();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0], both[1]);
    // The older run is undone straight from the menu, after which the menu holds only a
    // placeholder.
    earlier->actions().first()->trigger();
    EXPECT_TRUE(filesIn(destination).isEmpty());
    EXPECT_EQ(listed(), QStringList({ "No run is left to undo" }));
}

} // namespace
} // namespace inkwright::test
