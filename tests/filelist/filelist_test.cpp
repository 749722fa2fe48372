/*
 * Tests FileListView and its rows() model directly, sending synthetic mouse and key events to the
 * viewport. rowText and setOutcome take 1-based positions, while index(), select() and rowCentre()
 * take 0-based rows. The recording pointer stands for the mouse pointer, which the view reads to
 * refuse removal and clearing while the hourglass is showing. Dragging a row with the left button
 * reorders the rows, and the screen y passed with each mouse event drives scrolling during the
 * drag.
 */
#include "filelist/filelistview.h"
#include "tests/support/platformfakes.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace inkwright {
namespace {

class FileListTest : public testing::Test
{
protected:
    // drag.ico lives in the temp folder and does not exist until a test writes it.
    FileListTest()
        : view(pointer, dir.filePath(QStringLiteral("drag.ico")))
    {
        view.resize(520, 169);
        view.show();
    }

    void fill(const QStringList& paths)
    {
        for (const QString& path : paths) {
            view.rows().append(path);
        }
    }

    QStringList texts() const
    {
        QStringList result;
        for (int position = 1; position <= view.rows().count(); ++position) {
            result << view.rows().rowText(position);
        }
        return result;
    }

    QPoint rowCentre(int row) const { return view.visualRect(view.rows().index(row)).center(); }

    // A move reports no button of its own but carries the held buttons, as Qt does; screenY is the
    // global y position the view scrolls by.
    void mouse(QEvent::Type type, QPoint at, int screenY, Qt::MouseButtons buttons)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, QPointF(at.x(), screenY), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }

    void press(int row, int screenY = 330)
    {
        mouse(QEvent::MouseButtonPress, rowCentre(row), screenY, Qt::LeftButton);
    }
    void moveOver(int row, int screenY = 330)
    {
        mouse(QEvent::MouseMove, rowCentre(row), screenY, Qt::LeftButton);
    }
    void release(int row) { mouse(QEvent::MouseButtonRelease, rowCentre(row), 330, Qt::NoButton); }
    void select(int row) { view.setCurrentIndex(view.rows().index(row)); }

    test::TempDir dir;
    test::RecordingPointer pointer;
    FileListView view;
};

// ListHasItem compares exactly, so a change of case or extension misses.
TEST_F(FileListTest, HoldsRowsInOrderWithDuplicates)
{
    view.rows().setColumnTitle(QStringLiteral(" Word File(s)"));
    fill({ QStringLiteral("/d/b.docx"), QStringLiteral("/d/a.docx"), QStringLiteral("/d/b.docx") });

    EXPECT_EQ(
        view.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral(" Word File(s)"));
    EXPECT_EQ(view.rows().count(), 3);
    EXPECT_EQ(texts(),
        QStringList({ QStringLiteral("/d/b.docx"), QStringLiteral("/d/a.docx"),
            QStringLiteral("/d/b.docx") }));
    EXPECT_TRUE(view.rows().ListHasItem(QStringLiteral("/d/a.docx")));
    EXPECT_FALSE(view.rows().ListHasItem(QStringLiteral("/d/A.docx")));
    EXPECT_FALSE(view.rows().ListHasItem(QStringLiteral("/d/a.doc")));
}

// A double-click removes the selected row ("b"), not the clicked one ("d"). Delete then removes
// the new row 2 ("d"), and with no selection it does nothing.
TEST_F(FileListTest, DoubleClickAndDeleteRemoveTheSelectedRowOnly)
{
    fill({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d") });
    select(1);
    mouse(QEvent::MouseButtonDblClick, rowCentre(3), 330, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList({ "a", "c", "d" }));

    select(2);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(texts(), QStringList({ "a", "c" }));

    view.selectionModel()->clearSelection();
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(texts(), QStringList({ "a", "c" }));
}

// A tooltip is the row text, a newline and its outcome note; removing "b" leaves "c" with its own
// "note 3".
TEST_F(FileListTest, RemovingARowKeepsTheOtherRowsOutcomes)
{
    fill({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
    for (int position = 1; position <= 3; ++position) {
        view.rows().setOutcome(
            position, { RowOutcome::Kind::Renamed, QStringLiteral("note %1").arg(position) });
    }
    select(1);
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(view.rows().index(0).data(Qt::ToolTipRole).toString(), QStringLiteral("a\nnote 1"));
    EXPECT_EQ(view.rows().index(1).data(Qt::ToolTipRole).toString(), QStringLiteral("c\nnote 3"));
}

TEST_F(FileListTest, ShiftF10AndTheMenuKeyOpenTheMenuAtTheCurrentRow)
{
    fill({ QStringLiteral("a"), QStringLiteral("b") });
    select(1);
    QList<QPoint> places;
    // Swallows context-menu events and records where each would open.
    struct MenuWatch : QObject
    {
        QList<QPoint>* places;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::ContextMenu) {
                *places << static_cast<QContextMenuEvent*>(event)->pos();
                return true;
            }
            return false;
        }
    } watch;
    watch.places = &places;
    view.viewport()->installEventFilter(&watch);
    QTest::keyClick(&view, Qt::Key_F10, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Menu);
    EXPECT_EQ(places, QList<QPoint>({ rowCentre(1), rowCentre(1) }));
}

// While the hourglass shows, Delete, double-click and clearRows all do nothing; a custom pointer
// does not block clearing.
TEST_F(FileListTest, RemovalAndClearingWaitForTheBusyWindow)
{
    fill({ QStringLiteral("a"), QStringLiteral("b") });
    select(0);
    pointer.current = MousePointer::Hourglass;
    QTest::keyClick(&view, Qt::Key_Delete);
    mouse(QEvent::MouseButtonDblClick, rowCentre(0), 330, Qt::LeftButton);
    view.clearRows();
    EXPECT_EQ(texts(), QStringList({ "a", "b" }));

    pointer.current = MousePointer::Custom;
    view.clearRows();
    EXPECT_EQ(view.rows().count(), 0);
}

// The dragged row swaps with the row under the pointer. "a" passes rows 1 and 2, giving b,c,a,d.
// Then "d", moved straight onto row 0, trades places with "b", giving d,c,a,b.
TEST_F(FileListTest, ADraggedRowMovesOnePlaceForEachRowItPasses)
{
    fill({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d") });
    press(0);
    moveOver(1);
    moveOver(2);
    release(2);
    EXPECT_EQ(texts(), QStringList({ "b", "c", "a", "d" }));
    EXPECT_EQ(view.currentIndex().row(), 2);

    press(3);
    moveOver(0);
    release(0);
    EXPECT_EQ(texts(), QStringList({ "d", "c", "a", "b" }));
}

// Moving over a row with the same text swaps nothing, and a move with no button held is no drag.
TEST_F(FileListTest, DraggingOverAnEqualRowOrWithoutAButtonChangesNothing)
{
    fill({ QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b") });
    press(0);
    moveOver(1);
    EXPECT_EQ(texts(), QStringList({ "a", "a", "b" }));
    release(1);

    mouse(QEvent::MouseMove, rowCentre(2), 330, Qt::NoButton);
    EXPECT_EQ(texts(), QStringList({ "a", "a", "b" }));
}

// Clearing the rows forgets the pressed row, so a later move over new rows reorders nothing.
TEST_F(FileListTest, ARemovedDraggedRowIsForgotten)
{
    fill({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
    press(0);
    view.clearRows();
    fill({ QStringLiteral("x"), QStringLiteral("y") });
    moveOver(1);
    EXPECT_EQ(texts(), QStringList({ "x", "y" }));
}

TEST_F(FileListTest, DraggingScrollsByThePointersScreenRow)
{
    for (int i = 0; i < 60; ++i) {
        view.rows().append(QStringLiteral("row %1").arg(i));
    }
    // Lets the view lay out its 60 rows so the scroll bar has a range to test against.
    QCoreApplication::processEvents();
    QScrollBar* bar = view.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);

    // At screen y 200 the pointer is near the top, but row 0 has nothing above it, so nothing
    // scrolls.
    press(0, 200);
    moveOver(1, 200);
    EXPECT_EQ(bar->value(), 0) << "the first row has no row above it";
    release(1);

    const int lastVisible = view.indexAt(QPoint(5, view.viewport()->height() - 2)).row();
    press(lastVisible - 1, 330);
    moveOver(lastVisible, 330);
    EXPECT_EQ(bar->value(), 0) << "between the thresholds nothing scrolls";
    moveOver(lastVisible, 330);
    release(lastVisible);

    // Screen y 400 lies beyond the lower threshold, so the drag scrolls down; y 100 later scrolls
    // back up.
    press(lastVisible - 1, 400);
    moveOver(lastVisible, 400);
    EXPECT_GT(bar->value(), 0);
    const int scrolled = bar->value();
    release(lastVisible);

    const int top = view.indexAt(QPoint(5, 2)).row();
    press(top + 1, 100);
    moveOver(top, 100);
    EXPECT_LT(bar->value(), scrolled);
}

// The bitmap cursor appears on press only once drag.ico exists, and the release restores the
// arrow.
TEST_F(FileListTest, TheDragPictureShowsFromRowClickToRelease)
{
    fill({ QStringLiteral("a"), QStringLiteral("b") });
    press(0);
    release(0);
    EXPECT_NE(view.viewport()->cursor().shape(), Qt::BitmapCursor) << "no drag.ico yet";

    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("drag.ico")), "ICO"));
    press(0);
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::BitmapCursor);
    release(0);
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::ArrowCursor);
}

// A move with no button resets a custom pointer to the default but leaves the hourglass alone.
TEST_F(FileListTest, MovingOverTheListRestoresTheArrowUnlessBusy)
{
    fill({ QStringLiteral("a") });
    pointer.current = MousePointer::Custom;
    mouse(QEvent::MouseMove, rowCentre(0), 330, Qt::NoButton);
    EXPECT_EQ(pointer.current, MousePointer::Default);

    pointer.current = MousePointer::Hourglass;
    mouse(QEvent::MouseMove, rowCentre(0), 330, Qt::NoButton);
    EXPECT_EQ(pointer.current, MousePointer::Hourglass);
}

} // namespace
} // namespace inkwright
