#pragma once

#include "filelist/filelistmodel.h"
#include "platform/mousepointer.h"

#include <QPersistentModelIndex>
#include <QTreeView>

namespace inkwright {

// The file list as the user sees and handles it: removal of the selected row on double-click
// or Delete, its menu on Shift+F10 or the Menu key, clearing, and moving a row by dragging it over
// the others. Removal and clearing do nothing while the window is busy.
class FileListView : public QTreeView
{
    Q_OBJECT

public:
    // `dragPicture` is the pointer picture shown while a row is dragged, loaded at every row
    // click; the standard pointer stays when it cannot be loaded.
    FileListView(PointerSetting& windowPointer, QString dragPicture, QWidget* parent = nullptr);

    FileListModel& rows() { return m_rows; }
    const FileListModel& rows() const { return m_rows; }

    void removeSelectedRow();
    void clearRows();

    // Screen rows (pixels) above and from which a row drag scrolls the neighbouring row into
    // view.
    static constexpr int ScrollUpBelowY = 305;
    static constexpr int ScrollDownFromY = 365;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void startRowDrag();
    void openMenuFromKeyboard();
    void dragOver(const QModelIndex& under, int screenY);
    void scrollNeighbourIntoView(int row, int screenY);
    int selectedRow() const;

    FileListModel m_rows;
    PointerSetting& m_windowPointer;
    QString m_dragPicture;
    bool m_buttonDown = false;
    QPersistentModelIndex m_draggedRow;
};

} // namespace inkwright
