/*
 * Lets the file list view take drops of local files and folders by filtering the events of its
 * viewport. Drag enter and drag move are accepted only for lists of local file URLs. A drop resets
 * the list's already-listed count, adds each dropped path, then reports that count. A folder is
 * walked with its subfolders and every "*.*" file is appended, each path under its own StepRunner.
 */
#include "filelist/filedrop.h"

#include "filelist/filelistview.h"
#include "filelist/folderfiles.h"
#include "filelist/folderwalk.h"
#include "platform/folderreader.h"
#include "runtime/procedures.h"
#include "runtime/steprunner.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace inkwright {

namespace DropSteps = Steps::DropOnList;

bool IsFileList(const QMimeData* data)
{
    if (!data || !data->hasUrls()) {
        return false;
    }
    const QList<QUrl> urls = data->urls();
    // An empty URL list is refused, since all_of alone would be true for it.
    return !urls.isEmpty()
        && std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

FileDrop::FileDrop(FileListView& view, const Services& services)
    : m_view(view)
    , m_services(services)
{
    // Both the view and its viewport accept drops, and the filter sits on the viewport, where an
    // item view receives its drag events.
    view.setAcceptDrops(true);
    view.viewport()->setAcceptDrops(true);
    view.viewport()->installEventFilter(this);
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        dragOver(static_cast<QDragMoveEvent&>(*event));
        // The event is consumed here, so the view's own drag handling never sees it.
        return true;
    case QEvent::Drop:
        drop(static_cast<QDropEvent&>(*event));
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

void FileDrop::dragOver(QDragMoveEvent& event) const
{
    if (IsFileList(event.mimeData())) {
        event.acceptProposedAction();
    } else {
        event.ignore();
    }
}

void FileDrop::drop(QDropEvent& event)
{
    if (!IsFileList(event.mimeData())) {
        event.ignore();
        return;
    }
    event.acceptProposedAction();
    // The count is reset before the paths are added, so the report covers only this drop.
    m_view.rows().resetAlreadyListed();
    for (const QUrl& url : event.mimeData()->urls()) {
        dropPath(url.toLocalFile());
    }
    m_services.sayAlreadyListed(m_view.rows().alreadyListed());
}

void FileDrop::dropPath(const QString& path)
{
    StepRunner step(m_services.errors, DropSteps::Procedure);
    bool isFolder = false;
    step.run(DropSteps::CheckFolder,
        [&] { isFolder = m_services.reader.status(path).kind == PathKind::Folder; });
    // Any path not reported as a folder is appended as a file.
    if (!isFolder) {
        step.run(DropSteps::AppendFile, [&] { m_view.rows().append(path); });
        return;
    }
    QStringList folders { path + u'/' };
    step.run(DropSteps::CollectSubFolders, [&] { m_services.walk.collectSubFolders(folders); });
    step.run(DropSteps::AppendFiles,
        [&] { m_services.files.appendFiles(folders, u"*.*", m_view.rows()); });
}

} // namespace inkwright
