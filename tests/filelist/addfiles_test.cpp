/*
 * Tests Add Files, which asks an OpenFileDialog for files and appends the chosen paths to a
 * FileListModel. A ScriptedOpenFileDialog replies with a file name whose parts are separated by
 * NUL characters: either one full path, or a folder followed by names in it. SelectionFileName
 * builds that string from paths and is checked by feeding its result back through Add Files.
 * ConfigureOpenFileDialog is exercised on a real QFileDialog to see which files each filter shows.
 * The tests also cover the remembered start folder and the message shown when too many files are
 * picked.
 */
#include "filelist/addfiles.h"
#include "filelist/filelistmodel.h"
#include "platform/qtopenfiledialog.h"
#include "tests/filelist/foldertree.h"
#include "tests/support/platformfakes.h"
#include "tests/support/recordingerrorreporter.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace inkwright::test {
namespace {

class AddFilesTest : public testing::Test
{
protected:
    // Returns every row in the list, not only those added, so tests that call it twice see both
    // calls' rows.
    QStringList addFiles(const OpenFileAnswer& answer)
    {
        dialog.answers.push_back(answer);
        // A fresh services bundle is built per call from the fixture's members, so settings and
        // dialog history carry over between calls.
        AddFiles(nullptr, { dialog, dialogs, errors, settings }, list);
        QStringList rows;
        for (int position = 1; position <= list.count(); ++position) {
            rows << list.rowText(position);
        }
        return rows;
    }

    // Joins parts the way the dialog answers: { "/srv/x", "a.doc", "b.doc" } becomes "/srv/x",
    // NUL, "a.doc", NUL, "b.doc".
    static OpenFileAnswer chosen(const QStringList& parts) { return { parts.join(QChar(0)) }; }

    ScriptedOpenFileDialog dialog;
    ScriptedDialogs dialogs;
    RecordingErrorReporter errors;
    MemorySettingsStore settings;
    FileListModel list;
};

// An empty answer counts as cancel: the dialog is asked once, and no row or message follows.
TEST_F(AddFilesTest, OpensTheDialogWithItsTitleAndEveryReadableDocumentSelected)
{
    addFiles({});

    ASSERT_EQ(dialog.requests.size(), 1);
    const OpenFileRequest& request = dialog.requests[0];
    EXPECT_EQ(request.title, QStringLiteral("Add File(s) - Hold Ctrl to select multiple files"));
    // "Word Files (*.do*)" must be the first filter, and the filter selected by default must name
    // all six document patterns.
    EXPECT_EQ(request.filters.value(0), QStringLiteral("Word Files (*.do*)"));
    for (const char* pattern : { "*.docx", "*.doc", "*.odt", "*.fodt", "*.pdf", "*.txt" }) {
        EXPECT_TRUE(request.filters.value(request.selectedFilter).contains(QLatin1String(pattern)))
            << pattern;
    }
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// A single path leaves its folder with a trailing slash ("/d/e/"), a multi-file answer leaves its
// first part unchanged ("/srv/x"), and a cancel keeps the previous folder.
TEST_F(AddFilesTest, OpensInTheHomeFolderThenWhereFilesWereLastAdded)
{
    addFiles({});
    addFiles(chosen({ "/d/e/a.doc" }));
    addFiles({});
    addFiles(chosen({ "/srv/x", "a.doc", "b.doc" }));
    addFiles({});

    QStringList folders;
    for (const OpenFileRequest& request : std::as_const(dialog.requests)) {
        folders << request.folder;
    }
    EXPECT_EQ(
        folders, QStringList({ QDir::homePath(), QDir::homePath(), "/d/e/", "/d/e/", "/srv/x" }));
}

struct SelectionCase
{
    const char* name;
    QStringList parts;
    QStringList rows;
};

class AddFilesSelectionTest : public AddFilesTest, public testing::WithParamInterface<SelectionCase>
{
};

TEST_P(AddFilesSelectionTest, AppendsInTheDialogsOrder)
{
    EXPECT_EQ(addFiles(chosen(GetParam().parts)), GetParam().rows);
}

// A single path is kept as typed, double slash included; in the root no extra slash is added; the
// paths are not checked and repeats stay.
INSTANTIATE_TEST_SUITE_P(Selections, AddFilesSelectionTest,
    testing::Values(
        SelectionCase { "OneFileUnchanged", { "/home/u//x.doc" }, { "/home/u//x.doc" } },
        SelectionCase { "SeveralFiles", { "/home/u", "b.docx", "a.doc", "c.odt" },
            { "/home/u/b.docx", "/home/u/a.doc", "/home/u/c.odt" } },
        SelectionCase { "SeveralInTheRoot", { "/", "a.doc", "b.doc" }, { "/a.doc", "/b.doc" } },
        SelectionCase { "NoTestOfAnyKind", { "/nowhere", "x.txt", "x.txt" },
            { "/nowhere/x.txt", "/nowhere/x.txt" } }),
    [](const auto& info) { return info.param.name; });

TEST_F(AddFilesTest, TheSameFileTwiceGivesTwoRows)
{
    addFiles(chosen({ "/d/a.doc" }));

    EXPECT_EQ(addFiles(chosen({ "/d/a.doc" })), QStringList({ "/d/a.doc", "/d/a.doc" }));
}

// The answer's second field marks an overflowing selection: nothing is added and one OK-only
// message without an icon is shown.
TEST_F(AddFilesTest, TooManyFilesAddsNothingAndPointsToAddAll)
{
    addFiles({ {}, true });

    EXPECT_EQ(list.count(), 0);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text,
        QStringLiteral("You've selected too many files to add.\r\rPlease try adding via the "
                       "\"Add All\" button."));
    EXPECT_EQ(dialogs.shown[0].title, QString());
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::None);
}

struct JoinCase
{
    const char* name;
    QStringList paths;
    QStringList parts;
};

class SelectionFileNameTest : public testing::TestWithParam<JoinCase>
{
};

// Builds the joined name from paths, then checks that Add Files splits it back into the same paths
// in the same order.
TEST_P(SelectionFileNameTest, GivesTheFolderThenTheNames)
{
    const QString fileName = SelectionFileName(GetParam().paths);
    EXPECT_EQ(fileName.split(QChar(0)), GetParam().parts);

    // What Add Files makes of the answer is the chosen paths again.
    ScriptedOpenFileDialog dialog;
    ScriptedDialogs dialogs;
    RecordingErrorReporter errors;
    MemorySettingsStore settings;
    FileListModel list;
    dialog.answers.push_back({ fileName });
    AddFiles(nullptr, { dialog, dialogs, errors, settings }, list);
    ASSERT_EQ(list.count(), GetParam().paths.size());
    for (int position = 1; position <= list.count(); ++position) {
        EXPECT_EQ(list.rowText(position), GetParam().paths[position - 1]);
    }
}

// The shared folder is taken by whole path components, so "/d/ab" and "/d/a" share only "/d".
INSTANTIATE_TEST_SUITE_P(Selections, SelectionFileNameTest,
    testing::Values(JoinCase { "One", { "/d/a.doc" }, { "/d/a.doc" } },
        JoinCase { "OneFolder", { "/d/e/b.doc", "/d/e/a.doc" }, { "/d/e", "b.doc", "a.doc" } },
        JoinCase { "Root", { "/a.doc", "/b.doc" }, { "/", "a.doc", "b.doc" } },
        JoinCase { "SharedPrefixIsNoFolder", { "/d/ab/x.doc", "/d/a/y.doc" },
            { "/d", "ab/x.doc", "a/y.doc" } }),
    [](const auto& info) { return info.param.name; });

// The names the configured dialog shows in `folder` under the filter at `filterIndex`.
QStringList ShownNames(const QString& folder, int filterIndex)
{
    // Configures a real QFileDialog with the Add Files title and filters and reads what its file
    // system model offers.
    QFileDialog dialog;
    ConfigureOpenFileDialog(
        dialog, { AddFilesTitle.toString(), AddFilesFilters(), filterIndex, folder });
    auto* model = dialog.findChild<QFileSystemModel*>();
    // A dialog without a QFileSystemModel child returns this marker, so the comparison fails with
    // a readable message instead of crashing.
    if (!model) {
        return { QStringLiteral("no file system model") };
    }
    const QModelIndex root = model->index(folder);
    // A folder that shows nothing never fills; the names then come back empty for the caller.
    static_cast<void>(QTest::qWaitFor([&] { return model->rowCount(root) > 0; }, 5000));
    QStringList names;
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex index = model->index(row, 0, root);
        // Only enabled entries count as shown.
        if (model->flags(index) & Qt::ItemIsEnabled) {
            names << model->fileName(index);
        }
    }
    names.sort();
    return names;
}

TEST(QtOpenFileDialogTest, FiltersIgnoreLetterCase)
{
    const FolderTree tree({ "Memo.DOCX", "report.doc", "Plan.Odt", "sheet.FODT", "notes.txt",
        "README", "Old.DOT", "photo.JPG", "Scan.PDF" });

    // "*.do*" matches regardless of case, taking Old.DOT as well as both Word names; filter 1
    // takes the readable documents; filter 2 shows all nine files.
    EXPECT_EQ(ShownNames(tree.path(), 0), QStringList({ "Memo.DOCX", "Old.DOT", "report.doc" }));
    EXPECT_EQ(ShownNames(tree.path(), 1),
        QStringList({ "Memo.DOCX", "Old.DOT", "Plan.Odt", "Scan.PDF", "notes.txt", "report.doc",
            "sheet.FODT" }));
    EXPECT_EQ(ShownNames(tree.path(), 2).size(), 9);
}

} // namespace
} // namespace inkwright::test
