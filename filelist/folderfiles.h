#pragma once

#include "filelist/wildcard.h"
#include "platform/folderreader.h"

#include <QStringList>

namespace inkwright {

class FileListModel;

// The files of the folders a walk found, as the file list takes them.
class FolderFiles
{
public:
    explicit FolderFiles(const FolderReader& reader);

    // The names (no folder part) of the regular files in `folder` that match the wildcard
    // `wildcard`, in the order the system lists them; empty when the folder cannot be listed.
    QStringList ListFolderFiles(QString folder, const Wildcard& wildcard) const;

    // Appends to `list` the files of each folder of `folders` (paths ending with "/") that
    // match `pattern`, folder by folder, with doubled separators made single. Files whose names
    // begin with "~", hidden files (that are neither read-only nor links) and anything but
    // existing regular files (symbolic links followed) are left out.
    void appendFiles(const QStringList& folders, QStringView pattern, FileListModel& list) const;

private:
    void appendFolder(const QString& folder, const Wildcard& wildcard, FileListModel& list) const;
    bool isListable(const QString& path, QStringView name) const;

    const FolderReader& m_reader;
};

} // namespace inkwright
