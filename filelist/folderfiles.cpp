#include "filelist/folderfiles.h"

#include "engine/files/pathhelpers.h"
#include "filelist/filelistmodel.h"
#include "filelist/wildcard.h"

namespace inkwright {

namespace {

// Hidden plus archive, nothing else: the hidden working files of other programs.
bool IsHiddenWorkingFile(int attributes)
{
    return attributes == (FileAttribute::Hidden | FileAttribute::Archive);
}

} // namespace

FolderFiles::FolderFiles(const FolderReader& reader)
    : m_reader(reader)
{ }

QStringList FolderFiles::ListFolderFiles(QString folder, const Wildcard& wildcard) const
{
    if (!folder.endsWith(u'/')) {
        folder += u'/';
    }
    QStringList names;
    // The listing already says which entries are regular files: asking again per name would
    // double the system calls of a large folder.
    for (const FolderEntry& entry : m_reader.list(folder, PathKind::RegularFile).entries) {
        if (entry.nameIsExact && wildcard.matches(entry.name)) {
            names << entry.name;
        }
    }
    return names;
}

void FolderFiles::appendFiles(
    const QStringList& folders, QStringView pattern, FileListModel& list) const
{
    const Wildcard wildcard(pattern);
    for (const QString& folder : folders) {
        appendFolder(folder.chopped(1), wildcard, list);
    }
}

void FolderFiles::appendFolder(
    const QString& folder, const Wildcard& wildcard, FileListModel& list) const
{
    for (const QString& name : ListFolderFiles(folder, wildcard)) {
        if (name.startsWith(u'~')) {
            continue;
        }
        const QString path = folder + u'/' + name;
        if (isListable(path, name)) {
            list.append(CollapseBackslashes(path));
        }
    }
}

bool FolderFiles::isListable(const QString& path, QStringView name) const
{
    // The listing has just found a regular file under this name. Only a hidden name can carry
    // the attributes of a hidden working file, so only such a name costs another look, which
    // also repeats the existence test.
    if (!name.startsWith(u'.')) {
        return true;
    }
    const PathStatus status = m_reader.status(path);
    return status.kind == PathKind::RegularFile && !IsHiddenWorkingFile(status.attributes);
}

} // namespace inkwright
