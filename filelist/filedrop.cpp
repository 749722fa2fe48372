#include "filelist/filedrop.h"

#include "runtime/steprunner.h"
#include "filelist/filelistview.h"
#include "filelist/folderfiles.h"
#include "platform/folderreader.h"
#include "filelist/folderwalk.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace inkwright {

namespace {

const QString Procedure = QStringLiteral("Quillmere2021/08/31.Form1.ListView1_OLEDragDrop");

} // namespace

bool IsFileList(const QMimeData* data)
{
    if (!data || !data->hasUrls()) {
        return false;
    }
    const QList<QUrl> urls = data->urls();
    return !urls.isEmpty()
        && std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

FileDrop::FileDrop(FileListView& view, const Services& services)
    : m_view(view)
    , m_services(services)
{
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
    for (const QUrl& url : event.mimeData()->urls()) {
        dropPath(url.toLocalFile());
    }
}

void FileDrop::dropPath(const QString& path)
{
    StepRunner step(m_services.errors, Procedure);
    bool isFolder = false;
    step.run(100, [&] { isFolder = m_services.reader.status(path).kind == PathKind::Folder; });
    if (!isFolder) {
        step.run(102, [&] { m_view.rows().append(path); });
        return;
    }
    QStringList folders { path + u'/' };
    step.run(104, [&] { m_services.walk.GetSubDirectories2016(folders); });
    step.run(106, [&] { m_services.files.appendFiles(folders, u"*.*", m_view.rows()); });
}

} // namespace inkwright
