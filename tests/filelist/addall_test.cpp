/*
 * Tests Add All, which prompts for a file extension and then a folder, writes both answers to
 * settings and appends the matching files found below that folder to a FileListModel. The fixture
 * builds a real folder tree on disk and wires a POSIX folder reader, a FolderWalk and a
 * FolderFiles filter into AddAllServices. Alongside them sit scripted dialogs, an in-memory
 * settings store, a recording pointer and an event pump whose onPass hook lets a test act while
 * the walk runs. Each test scripts its answers before calling AddAll, then reads rows back by
 * 1-based position. ExtensionAsTyped, which turns what people type into the extension Add All
 * uses, is tested on its own.
 */
#include "filelist/addall.h"
#include "filelist/filelistmodel.h"
#include "filelist/folderfiles.h"
#include "filelist/folderwalk.h"
#include "platform/posixfolderreader.h"
#include "runtime/codepage.h"
#include "runtime/runtimeerror.h"
#include "tests/filelist/foldertree.h"
#include "tests/support/platformfakes.h"
#include "tests/support/recordingerrorreporter.h"
#include "tests/support/scripteddialogs.h"

#include <QFile>

#include <gtest/gtest.h>

namespace inkwright::test {
namespace {

// Members are built in declaration order, and walk, files and services hold references to the
// members above them, so each dependency must stay declared before whatever uses it.
class AddAllTest : public testing::Test
{
protected:
    // Answers the two prompts with `extension` and the tree's folder `folder`, then runs Add
    // All; returns the rows it added, relative to the tree.
    QStringList addAll(const QString& extension, const QString& folder = QStringLiteral("a"))
    {
        // Answers are consumed in order; pushing an empty QString makes the extension prompt come
        // back cancelled, as the cancel test relies on.
        dialogs.inputs.push_back(extension);
        folderBrowser.answers.push_back(tree.path(folder));
        // Only rows past the old count are Add All's: with 2 rows already listed and 3 files
        // found, positions 3 to 5 are returned.
        const int before = list.count();
        run();
        QStringList added;
        for (int position = before + 1; position <= list.count(); ++position) {
            // Strips the tree root and its slash, so "<root>/a/1.txt" becomes "a/1.txt"; this
            // assumes every added row lies inside the tree.
            added << list.rowText(position).sliced(tree.path().size() + 1);
        }
        return added;
    }

    void run() { AddAll(nullptr, services, list); }

    FolderTree tree;
    PosixFolderReader reader { tree.path(QStringLiteral("share/Trash")) };
    ScriptedDialogs dialogs;
    MemorySettingsStore settings;
    ScriptedFolderBrowser folderBrowser;
    RecordingErrorReporter errors;
    RecordingPointer pointer;
    ScriptedEventPump pump;
    // The pump is the walk's hook between steps, which is what lets the hourglass, list-change and
    // failure tests run code mid-walk.
    FolderWalk walk { reader, pump, errors, CodePage::utf8() };
    FolderFiles files { reader };
    AddAllServices services { dialogs, settings, folderBrowser, errors, pointer, walk, files };
    FileListModel list;
};

// The prompt's default text comes from the "Extension" setting and the browser starts at
// "LastFolder"; afterwards both are written back, extension first.
TEST_F(AddAllTest, AsksForTheExtensionThenTheFolderWithTheStoredAnswers)
{
    settings.values.insert(QStringLiteral("Extension"), QStringLiteral("odt"));
    settings.values.insert(QStringLiteral("LastFolder"), QStringLiteral("/srv/letters"));
    tree.add(QStringLiteral("a/"));

    addAll(QStringLiteral("txt"));

    // Only the extension prompt passes through dialogs; the folder question goes to folderBrowser
    // and is checked separately.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].isInput);
    EXPECT_EQ(dialogs.shown[0].text,
        QStringLiteral("Enter file extension to load:\r\r(* for all files, txt for all txt "
                       "files, doc for all doc files, etc.)"));
    EXPECT_EQ(dialogs.shown[0].title, QString());
    EXPECT_EQ(dialogs.shown[0].defaultText, QStringLiteral("odt"));
    EXPECT_EQ(folderBrowser.titles, QStringList({ "Please select folder:" }));
    EXPECT_EQ(folderBrowser.initialFolders, QStringList({ "/srv/letters" }));
    EXPECT_EQ(settings.writes,
        QStringList({ "Extension=txt", "LastFolder=" + tree.path(QStringLiteral("a")) }));
}

// With empty settings the prompt proposes "doc". The first run has no scripted input, so it ends
// at the prompt. The second answers "doc" but scripts no folder, so the browser opens with an
// empty folder and cancels.
TEST_F(AddAllTest, ProposesDocAndNoFolderTheFirstTime)
{
    run();

    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].defaultText, QStringLiteral("doc"));
    dialogs.inputs.push_back(QStringLiteral("doc"));
    run();
    EXPECT_EQ(folderBrowser.initialFolders, QStringList({ QString() }));
}

TEST_F(AddAllTest, CancelAtTheExtensionPromptChangesNothing)
{
    settings.values.insert(QStringLiteral("Extension"), QStringLiteral("odt"));
    tree.add(QStringLiteral("a/x.odt"));

    // A folder answer is still queued here, yet the browser is never asked, so cancelling the
    // extension stops Add All before the folder question.
    EXPECT_EQ(addAll(QString()), QStringList());

    EXPECT_TRUE(folderBrowser.titles.isEmpty());
    EXPECT_TRUE(settings.writes.isEmpty());
    EXPECT_EQ(pointer.current, MousePointer::Default);
}

// No folder answer is scripted, so the browser cancels after the extension has already been saved;
// "LastFolder" keeps its old value.
TEST_F(AddAllTest, CancelInTheFolderBrowserKeepsTheNewExtensionOnly)
{
    tree.add(QStringLiteral("a/x.txt"));
    settings.values.insert(QStringLiteral("LastFolder"), QStringLiteral("/srv/old"));
    dialogs.inputs.push_back(QStringLiteral("txt"));

    run();

    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(settings.writes, QStringList({ "Extension=txt" }));
    EXPECT_EQ(settings.values.value(QStringLiteral("LastFolder")), QStringLiteral("/srv/old"));
    EXPECT_EQ(pointer.current, MousePointer::Default);
}

// Files directly in the folder come first, then each deeper level in turn, so a/b/d/4.txt comes
// after both b and c.
TEST_F(AddAllTest, ListsTheFolderFirstThenEachLevel)
{
    tree.add(QStringLiteral("a/1.txt"));
    tree.add(QStringLiteral("a/b/2.txt"));
    tree.add(QStringLiteral("a/c/3.txt"));
    tree.add(QStringLiteral("a/b/d/4.txt"));
    // The order of sibling folders b and c is whatever the file system lists, so the expected row
    // order is chosen to match it.
    const bool bFirst = tree.listingOrder(QStringLiteral("a")).indexOf(QStringLiteral("b"))
        < tree.listingOrder(QStringLiteral("a")).indexOf(QStringLiteral("c"));

    const QStringList added = addAll(QStringLiteral("txt"));

    EXPECT_EQ(added,
        bFirst ? QStringList({ "a/1.txt", "a/b/2.txt", "a/c/3.txt", "a/b/d/4.txt" })
               : QStringList({ "a/1.txt", "a/c/3.txt", "a/b/2.txt", "a/b/d/4.txt" }));
}

struct ExtensionCase
{
    const char* name;
    const char* answer;
    QStringList expected;
};

class AddAllExtensionTest : public AddAllTest, public testing::WithParamInterface<ExtensionCase>
{
};

TEST_P(AddAllExtensionTest, TakesTheFilesTheExtensionNames)
{
    for (const QString& file : { QStringLiteral("a/report.doc"), QStringLiteral("a/Memo.DOCX"),
             QStringLiteral("a/form.docm"), QStringLiteral("a/notes.txt"),
             QStringLiteral("a/README"), QStringLiteral("a/doc"), QStringLiteral("a/text.odt"),
             QStringLiteral("a/old.doc.bak") }) {
        tree.add(file);
    }

    QStringList added = addAll(QString::fromUtf8(GetParam().answer));

    added.sort();
    EXPECT_EQ(added, GetParam().expected);
}

// "doc" also takes longer extensions that start with it (.docx, .docm), while "docx" is exact.
// Case is ignored, and a leading "*." or "." is dropped. README and "a/doc" have no extension, so
// only "*" takes them, along with old.doc.bak.
INSTANTIATE_TEST_SUITE_P(Extensions, AddAllExtensionTest,
    testing::Values(ExtensionCase { "Star", "*",
                        { "a/Memo.DOCX", "a/README", "a/doc", "a/form.docm", "a/notes.txt",
                            "a/old.doc.bak", "a/report.doc", "a/text.odt" } },
        ExtensionCase { "Txt", "txt", { "a/notes.txt" } },
        ExtensionCase {
            "DocTakesLongerExtensions", "doc", { "a/Memo.DOCX", "a/form.docm", "a/report.doc" } },
        ExtensionCase { "UpperCase", "ODT", { "a/text.odt" } },
        ExtensionCase { "FourLettersAreExact", "docx", { "a/Memo.DOCX" } },
        ExtensionCase { "Glob", "*.docx", { "a/Memo.DOCX" } },
        ExtensionCase { "GlobInCapitals", "*.DOCX", { "a/Memo.DOCX" } },
        ExtensionCase { "LeadingDot", ".txt", { "a/notes.txt" } }),
    [](const auto& info) { return info.param.name; });

// Names starting with "~" or "~$" are left out, and .hidden.doc is left out as well. The read-only
// .locked.doc is kept, inner.doc is taken although its folder's name starts with a dot, and the
// link to plain.doc adds no row of its own.
TEST_F(AddAllTest, LeavesOutWorkingCopiesAndHiddenFiles)
{
    for (const QString& file : { QStringLiteral("a/~$report.doc"), QStringLiteral("a/~draft.doc"),
             QStringLiteral("a/.hidden.doc"), QStringLiteral("a/.locked.doc"),
             QStringLiteral("a/plain.doc"), QStringLiteral("a/.sub/inner.doc") }) {
        tree.add(file);
    }
    // 0444 makes the file read-only for everyone, which is all that separates it from .hidden.doc.
    tree.chmod(QStringLiteral("a/.locked.doc"), 0444);
    tree.symlink(tree.path(QStringLiteral("a/plain.doc")), QStringLiteral("a/.linked.doc"));

    QStringList added = addAll(QStringLiteral("doc"));

    added.sort();
    EXPECT_EQ(added, QStringList({ "a/.locked.doc", "a/.sub/inner.doc", "a/plain.doc" }))
        << "a link to a listed file is that file";
}

// Of the five ".doc" names only real.doc counts: a folder, a FIFO, a dangling link and a link to
// real.doc add nothing.
TEST_F(AddAllTest, TakesRegularFilesOnly)
{
    tree.add(QStringLiteral("a/real.doc"));
    tree.add(QStringLiteral("a/folder.doc/inner.txt"));
    tree.fifo(QStringLiteral("a/pipe.doc"));
    tree.symlink(tree.path(QStringLiteral("gone.doc")), QStringLiteral("a/dangling.doc"));
    tree.symlink(tree.path(QStringLiteral("a/real.doc")), QStringLiteral("a/alias.doc"));

    QStringList added = addAll(QStringLiteral("doc"));

    added.sort();
    EXPECT_EQ(added.size(), 1) << "a link to a listed file is that file";
}

// The walk uses the UTF-8 code page, and the second name cannot be read as text in it, so only
// good.doc is added.
TEST_F(AddAllTest, LeavesOutFilesWhoseNamesAreNoText)
{
    tree.add(QStringLiteral("a/good.doc"));
    tree.addUndecodable(QStringLiteral("a"), "\xff.doc", false);

    EXPECT_EQ(addAll(QStringLiteral("doc")), QStringList({ "a/good.doc" }));
}

// A second Add All of the same folder adds nothing and counts both files as already listed, while
// a different folder adds its file with none skipped.
TEST_F(AddAllTest, TheSameFolderAddedTwiceAddsNothingTheSecondTime)
{
    tree.add(QStringLiteral("a/x.doc"));
    tree.add(QStringLiteral("a/b/y.doc"));
    tree.add(QStringLiteral("c/z.doc"));

    const QStringList first = addAll(QStringLiteral("doc"));
    // Resets the skipped-file counter so that alreadyListed() reflects only the next run.
    list.resetAlreadyListed();
    const QStringList second = addAll(QStringLiteral("doc"));
    EXPECT_EQ(first.size(), 2);
    EXPECT_TRUE(second.isEmpty());
    EXPECT_EQ(list.alreadyListed(), 2);

    list.resetAlreadyListed();
    EXPECT_EQ(addAll(QStringLiteral("doc"), QStringLiteral("c")), QStringList({ "c/z.doc" }));
    EXPECT_EQ(list.alreadyListed(), 0);
    // removeRowAt is 0-based, so this drops a/x.doc, the first row added; only it comes back,
    // because a/b/y.doc is still listed.
    list.removeRowAt(0);
    EXPECT_EQ(addAll(QStringLiteral("doc")), QStringList({ "a/x.doc" }))
        << "a removed row can be added again";
}

struct TypedExtensionCase
{
    const char* typed;
    const char* extension;
};

// Spaces are trimmed, "*." or "." is removed and the case is kept; "*", "*.*" and "*." all become
// "*".
TEST(AddAllExtensionAsTypedTest, TakesWhatPeopleType)
{
    for (const TypedExtensionCase c :
        { TypedExtensionCase { "docx", "docx" }, TypedExtensionCase { ".docx", "docx" },
            TypedExtensionCase { "*.docx", "docx" }, TypedExtensionCase { "*.DOCX", "DOCX" },
            TypedExtensionCase { " *.docx ", "docx" }, TypedExtensionCase { "*", "*" },
            TypedExtensionCase { "*.*", "*" }, TypedExtensionCase { "*.", "*" } }) {
        EXPECT_EQ(ExtensionAsTyped(QString::fromUtf8(c.typed)).toStdString(), c.extension)
            << c.typed;
    }
}

// Every pass of the pump during the walk sees the hourglass, and the pointer is back to default
// once Add All returns.
TEST_F(AddAllTest, ShowsTheHourglassWhileTheFolderIsSearched)
{
    tree.add(QStringLiteral("a/b/x.doc"));
    QList<MousePointer> seen;
    pump.onPass = [&] { seen << pointer.current; };

    addAll(QStringLiteral("doc"));

    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.count(MousePointer::Hourglass), seen.size());
    EXPECT_EQ(pointer.current, MousePointer::Default);
}

// The pump empties the list on each pass, yet x.doc remains afterwards, so the matching rows are
// appended only after those passes.
TEST_F(AddAllTest, TheWindowMayChangeTheListDuringTheWalk)
{
    tree.add(QStringLiteral("a/b/x.doc"));
    list.append(QStringLiteral("/earlier.doc"));
    pump.onPass = [&] { list.clear(); };

    addAll(QStringLiteral("doc"));

    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.rowText(1), tree.path(QStringLiteral("a/b/x.doc")));
}

// The pump throws mid-walk; the failure is reported, x.doc (directly in the folder) is still
// added, and the hourglass is cleared.
TEST_F(AddAllTest, ReportsAFailureAndStillClearsTheHourglass)
{
    tree.add(QStringLiteral("a/x.doc"));
    pump.onPass = [] { throw RunTimeError(QStringLiteral("Out of stack space")); };

    addAll(QStringLiteral("doc"));

    ASSERT_FALSE(errors.reports.isEmpty());
    EXPECT_EQ(errors.reports[0].procedure,
        QStringLiteral("Marrowgate2021/08/31.AddFolder.GetSubDirectories2016"));
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(pointer.current, MousePointer::Default);
}

TEST_F(AddAllTest, ASettingThatCannotBeWrittenIsReportedAndAddAllGoesOn)
{
    // A settings store whose every write throws, standing in for settings that cannot be saved.
    class ReadOnlySettings : public MemorySettingsStore
    {
    public:
        void setValue(const QString&, const QString&) override
        {
            throw RunTimeError(QStringLiteral("Permission denied"));
        }
    } readOnly;
    // Same services as the fixture except for settings, so the walk and filter are shared with the
    // failing store.
    AddAllServices failing { dialogs, readOnly, folderBrowser, errors, pointer, walk, files };
    tree.add(QStringLiteral("a/x.doc"));
    dialogs.inputs.push_back(QStringLiteral("doc"));
    folderBrowser.answers.push_back(tree.path(QStringLiteral("a")));

    AddAll(nullptr, failing, list);

    // Each of the two setting writes is reported separately, with its own line value, and Add All
    // still goes on to add the file.
    ASSERT_EQ(errors.reports.size(), 2);
    EXPECT_EQ(
        errors.reports[0].procedure, QStringLiteral("Quillmere2021/08/31.Form1.PushButton5_Click"));
    EXPECT_EQ(errors.reports[0].line, 102);
    EXPECT_EQ(errors.reports[1].line, 106);
    EXPECT_EQ(list.count(), 1);
}

} // namespace
} // namespace inkwright::test
