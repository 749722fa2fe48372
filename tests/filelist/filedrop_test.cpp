/*
 * Tests FileDrop on a shown FileListView by sending drag-enter, drag-move, drag-leave and drop
 * events straight to the view's viewport. The dropped QMimeData carries either local file URLs or
 * plain text. Dropped files are appended as they are, while dropped folders are walked with the
 * same FolderWalk and FolderFiles that Add All uses. Rows read back are shortened to paths
 * relative to the tree when they lie inside it.
 */
#include "filelist/filedrop.h"
#include "filelist/filelistview.h"
#include "filelist/folderfiles.h"
#include "filelist/folderwalk.h"
#include "platform/posixfolderreader.h"
#include "runtime/codepage.h"
#include "tests/filelist/foldertree.h"
#include "tests/support/platformfakes.h"
#include "tests/support/recordingerrorreporter.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace inkwright::test {
namespace {

class FileDropTest : public testing::Test
{
protected:
    FileDropTest()
    {
        // Gives the viewport a real size so that its centre, where every event is aimed, lies
        // inside the list.
        view.resize(520, 169);
        view.show();
    }

    static std::unique_ptr<QMimeData> fileList(const QStringList& paths)
    {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& path : paths) {
            urls << QUrl::fromLocalFile(path);
        }
        data->setUrls(urls);
        return data;
    }

    static std::unique_ptr<QMimeData> text(const QString& text)
    {
        auto data = std::make_unique<QMimeData>();
        data->setText(text);
        return data;
    }

    // Drags `data` over the list and away again; true when the list takes it with the
    // proposed action.
    bool dragOver(const QMimeData& data)
    {
        // Enter and move decide acceptance; the leave event ends the drag so the next test drag
        // starts from scratch.
        const bool accepted = enter(data);
        QDragLeaveEvent leave;
        QApplication::sendEvent(view.viewport(), &leave);
        return accepted;
    }

    // Drags `data` onto the list and drops it there; returns the rows it added, relative to
    // the tree where they lie in it.
    QStringList drop(const QMimeData& data)
    {
        const int before = view.rows().count();
        enter(data);
        QDropEvent event(centre(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
        QStringList added;
        for (int position = before + 1; position <= view.rows().count(); ++position) {
            const QString row = view.rows().rowText(position);
            // Rows outside the tree, such as a dropped "/etc/hostname", are kept whole.
            added << (row.startsWith(tree.path() + u'/') ? row.sliced(tree.path().size() + 1)
                                                         : row);
        }
        return added;
    }

    bool enter(const QMimeData& data)
    {
        const QPoint at = centre().toPoint();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        // Accepting means taking the enter event with the proposed copy action and accepting the
        // following move too.
        return enter.isAccepted() && enter.dropAction() == Qt::CopyAction && move.isAccepted();
    }

    QPointF centre() const { return QPointF(view.viewport()->rect().center()); }

    FolderTree tree;
    RecordingPointer pointer;
    FileListView view { pointer, tree.path(QStringLiteral("drag.ico")) };
    PosixFolderReader reader { tree.path(QStringLiteral("share/Trash")) };
    ScriptedEventPump pump;
    RecordingErrorReporter errors;
    FolderWalk walk { reader, pump, errors, CodePage::utf8() };
    FolderFiles files { reader };
    // FileDrop hooks itself onto the view and shares the reader, walk and filter with the fixture.
    FileDrop fileDrop { view, { reader, walk, files, errors } };
};

// Only local file URLs are taken; plain text holding a path and a web URL are both refused.
TEST_F(FileDropTest, AcceptsFileListsOnly)
{
    tree.add(QStringLiteral("a.txt"));

    EXPECT_TRUE(dragOver(*fileList(tree.paths({ "a.txt" }))));
    EXPECT_FALSE(dragOver(*text(tree.path(QStringLiteral("a.txt")))));
    auto web = std::make_unique<QMimeData>();
    web->setUrls({ QUrl(QStringLiteral("https://example.com/a.docx")) });
    EXPECT_FALSE(dragOver(*web));
}

TEST_F(FileDropTest, DroppedTextAddsNothing)
{
    EXPECT_EQ(drop(*text(QStringLiteral("/etc/hostname"))), QStringList());
    EXPECT_EQ(view.rows().count(), 0);
}

// Dropped files skip every check: a "~$" lock file and a path that does not exist are both
// appended.
TEST_F(FileDropTest, DroppedFilesAreAppendedUnchecked)
{
    tree.add(QStringLiteral("notes.txt"));
    tree.add(QStringLiteral("~$lock.doc"));

    EXPECT_EQ(drop(*fileList(tree.paths({ "notes.txt", "~$lock.doc", "missing.doc" }))),
        QStringList({ "notes.txt", "~$lock.doc", "missing.doc" }));
}

// A dropped folder is filtered like Add All, leaving out "~$" and dot-prefixed names, but with no
// extension test, so the extensionless z is added; deeper levels come later.
TEST_F(FileDropTest, DroppedFolderAddsEveryFileBelowItLevelByLevel)
{
    for (const QString& file : { QStringLiteral("f/top.odt"), QStringLiteral("f/sub/deep/z"),
             QStringLiteral("f/sub/mid.txt"), QStringLiteral("f/~$work.doc"),
             QStringLiteral("f/.hidden.doc") }) {
        tree.add(file);
    }

    EXPECT_EQ(drop(*fileList(tree.paths({ "f" }))),
        QStringList({ "f/top.odt", "f/sub/mid.txt", "f/sub/deep/z" }));
}

// Dropped items keep their order, and each folder's files are added in that item's place.
TEST_F(FileDropTest, KeepsTheOrderOfTheDroppedItems)
{
    tree.add(QStringLiteral("first/1.doc"));
    tree.add(QStringLiteral("second/2.doc"));
    tree.add(QStringLiteral("loose.doc"));

    EXPECT_EQ(drop(*fileList(tree.paths({ "second", "loose.doc", "first" }))),
        QStringList({ "second/2.doc", "loose.doc", "first/1.doc" }));
}

TEST_F(FileDropTest, TwoFoldersAddTheirFilesOnceEach)
{
    tree.add(QStringLiteral("x/1.doc"));
    tree.add(QStringLiteral("y/2.doc"));
    tree.add(QStringLiteral("y/z/3.doc"));

    EXPECT_EQ(drop(*fileList(tree.paths({ "x", "y" }))),
        QStringList({ "x/1.doc", "y/2.doc", "y/z/3.doc" }));
}

// The pointer never becomes the hourglass, and removing the selected row mid-walk works, leaving
// only the walked file.
TEST_F(FileDropTest, NeitherShowsTheHourglassNorRefusesRemovalMeanwhile)
{
    tree.add(QStringLiteral("f/sub/1.doc"));
    view.rows().append(QStringLiteral("/earlier.doc"));
    view.setCurrentIndex(view.rows().index(0));
    pump.onPass = [&] { view.removeSelectedRow(); };

    drop(*fileList(tree.paths({ "f" })));

    EXPECT_EQ(pointer.current, MousePointer::Default);
    ASSERT_EQ(view.rows().count(), 1);
    EXPECT_EQ(view.rows().rowText(1), tree.path(QStringLiteral("f/sub/1.doc")));
}

} // namespace
} // namespace inkwright::test
