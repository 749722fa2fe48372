#pragma once

#include "platform/folderreader.h"

namespace inkwright {

// The folders and files of the local file system. The trash folders it marks as system folders
// are `userTrash` and every per-volume ".Trash-<uid>".
class PosixFolderReader : public FolderReader
{
public:
    explicit PosixFolderReader(QString userTrash = UserTrashFolder());

    FolderListing list(const QString& folder, PathKind kind) const override;
    PathStatus status(const QString& path) const override;

    // The desktop's trash folder of this user: $XDG_DATA_HOME/Trash.
    static QString UserTrashFolder();
    // The reader of the local file system with this user's trash folder.
    static const PosixFolderReader& local();

private:
    bool isTrashFolder(QStringView name, const FolderIdentity& identity) const;

    QString m_userTrash;
};

} // namespace inkwright
