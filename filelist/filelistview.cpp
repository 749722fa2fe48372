/*
 * Sets up the list as a flat, single-selection view of the FileListModel it owns, with Qt's own
 * editing and drag and drop turned off. Rows are moved by hand instead. A press on a row sets the
 * drag pointer and records the selected row in a persistent index. Each move with the button down
 * swaps texts with the row under the pointer, and release ends the drag. Double-click and Delete
 * remove the selected row, and the menu keys send a context-menu event. A busy window pointer
 * blocks removal and clearing, and stops moves from resetting the pointer.
 */
#include "filelist/filelistview.h"

#include "platform/windowpointer.h"
#include "runtime/runtimeerror.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

namespace inkwright {

FileListView::FileListView(PointerSetting& windowPointer, QString dragPicture, QWidget* parent)
    : QTreeView(parent)
    , m_windowPointer(windowPointer)
    , m_dragPicture(std::move(dragPicture))
{
    setModel(&m_rows);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows move through the press, move and release handlers below, which swap texts instead of
    // moving rows.
    setDragDropMode(QAbstractItemView::NoDragDrop);
    // During a row drag, scrolling comes only from scrollNeighbourIntoView().
    setAutoScroll(false);
    // The pointer goes back to the arrow on any move over the list, with or without a button.
    setMouseTracking(true);
    // A QTreeView gets its mouse events through its viewport, so tracking must be on there as
    // well.
    viewport()->setMouseTracking(true);
    // A long path loses its middle, so its file name stays in sight; the row's tooltip holds it
    // whole.
    setTextElideMode(Qt::ElideMiddle);
    header()->setStretchLastSection(true);
    m_rows.setOutcomeIcon(RowOutcome::Kind::Working, style()->standardIcon(QStyle::SP_ArrowRight));
    m_rows.setOutcomeIcon(
        RowOutcome::Kind::Renamed, style()->standardIcon(QStyle::SP_DialogApplyButton));
    m_rows.setOutcomeIcon(
        RowOutcome::Kind::RenamedWithNote, style()->standardIcon(QStyle::SP_MessageBoxWarning));
    m_rows.setOutcomeIcon(
        RowOutcome::Kind::OwnName, style()->standardIcon(QStyle::SP_MessageBoxInformation));
    m_rows.setOutcomeIcon(
        RowOutcome::Kind::Failed, style()->standardIcon(QStyle::SP_MessageBoxCritical));
}

void FileListView::removeSelectedRow()
{
    if (m_windowPointer.isBusy()) {
        return;
    }
    const int row = selectedRow();
    if (row >= 0) {
        m_rows.removeRowAt(row);
    }
}

void FileListView::clearRows()
{
    if (m_windowPointer.isBusy()) {
        return;
    }
    m_rows.clear();
}

void FileListView::mousePressEvent(QMouseEvent* event)
{
    // The base class runs first so that the click has selected its row before startRowDrag() reads
    // selectedRow().
    QTreeView::mousePressEvent(event);
    m_buttonDown = true;
    if (indexAt(event->position().toPoint()).isValid()) {
        startRowDrag();
    }
}

void FileListView::startRowDrag()
{
    try {
        // When the picture cannot be loaded, the RunTimeError is caught and the viewport's
        // standard pointer stays.
        viewport()->setCursor(LoadCursorPicture(m_dragPicture));
    } catch (const RunTimeError&) {
        viewport()->unsetCursor();
    }
    const int row = selectedRow();
    // With nothing selected the index is invalid, and dragOver() then does nothing for this press.
    m_draggedRow = row >= 0 ? QPersistentModelIndex(m_rows.index(row)) : QPersistentModelIndex();
}

void FileListView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_windowPointer.isBusy()) {
        m_windowPointer.setPointer(MousePointer::Default);
    }
    if (!m_buttonDown) {
        QTreeView::mouseMoveEvent(event);
        return;
    }
    // The global y is passed because the scroll limits are screen rows, not viewport rows.
    dragOver(indexAt(event->position().toPoint()), qRound(event->globalPosition().y()));
}

void FileListView::dragOver(const QModelIndex& under, int screenY)
{
    if (!under.isValid() || !m_draggedRow.isValid()) {
        return;
    }
    const int from = m_draggedRow.row();
    const int to = under.row();
    // rowText() counts from 1, hence the +1. Pointing at the dragged row itself gives equal texts,
    // so nothing happens.
    if (m_rows.rowText(from + 1) == m_rows.rowText(to + 1)) {
        return;
    }
    // Only the two texts trade places. If the pointer jumps from row 2 to row 5 between two moves,
    // rows 3 and 4 are left untouched.
    m_rows.swapTexts(from, to);
    setCurrentIndex(m_rows.index(to));
    // The rows stayed where they were, so the dragged text now sits at `to`, and the index must
    // follow it there.
    m_draggedRow = QPersistentModelIndex(m_rows.index(to));
    scrollNeighbourIntoView(to, screenY);
}

void FileListView::scrollNeighbourIntoView(int row, int screenY)
{
    // For example, at screen y 300 (below 305) over row 4, row 3 is scrolled into view. At y 370
    // (365 or more) over row 4 of 10, row 5 is. Between 305 and 364 nothing scrolls, and the first
    // and last rows have no neighbour to show.
    if (screenY < ScrollUpBelowY && row > 0) {
        scrollTo(m_rows.index(row - 1));
    } else if (screenY >= ScrollDownFromY && row + 1 < m_rows.count()) {
        scrollTo(m_rows.index(row + 1));
    }
}

void FileListView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    // Later moves go to the base class again until the next press.
    m_buttonDown = false;
    viewport()->unsetCursor();
}

void FileListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The event is not passed to the base class, so a double-click only removes.
    event->accept();
    removeSelectedRow();
}

void FileListView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        event->accept();
        removeSelectedRow();
        return;
    }
    // Shift+F10 and the Menu key open the list's menu at the current row, as a right click does.
    if ((event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)
        || event->key() == Qt::Key_Menu) {
        event->accept();
        openMenuFromKeyboard();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void FileListView::openMenuFromKeyboard()
{
    const QModelIndex current = currentIndex();
    // With no current row, the menu opens near the viewport's top-left corner.
    const QPoint at = current.isValid() ? visualRect(current).center() : QPoint(4, 4);
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, viewport()->mapToGlobal(at));
    // The event is sent at once to the viewport, the widget a right click reaches, so the menu
    // opens the same way.
    QCoreApplication::sendEvent(viewport(), &menu);
}

int FileListView::selectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    // Under single selection there is at most one selected row; -1 means none.
    return selected.isEmpty() ? -1 : selected.first().row();
}

} // namespace inkwright
