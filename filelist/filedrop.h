#pragma once

#include <QObject>

#include <functional>

class QDragMoveEvent;
class QDropEvent;
class QMimeData;

namespace inkwright {

class ErrorReporter;
class FileListView;
class FolderFiles;
class FolderReader;
class FolderWalk;

// True when `data` is a list of local files: a non-empty URI list of file URLs only.
bool IsFileList(const QMimeData* data);

// Files and folders dropped on the file list. A dropped file is appended as it is; a dropped
// folder adds every file below it, as Add All does with "*". Anything but a list of files is
// refused while it is dragged over the list.
class FileDrop : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        const FolderReader& reader;
        FolderWalk& walk;
        const FolderFiles& files;
        ErrorReporter& errors;
        // Told, after each drop, how many of its files the list held already.
        std::function<void(int)> sayAlreadyListed = [](int) {};
    };

    // Takes the drops of `view`, which must outlive this object.
    FileDrop(FileListView& view, const Services& services);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dragOver(QDragMoveEvent& event) const;
    void drop(QDropEvent& event);
    void dropPath(const QString& path);

    FileListView& m_view;
    Services m_services;
};

} // namespace inkwright
