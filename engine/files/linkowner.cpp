/*
 * Decides whether a copy may go beside a document by comparing, through stat and lstat, the owners
 * of a symbolic link, of its target and of its folder.
 */
#include "engine/files/linkowner.h"

#include "engine/files/pathhelpers.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace inkwright {

namespace {

bool statOf(const QString& path, struct stat& st, bool followLink)
{
    // An empty path stands for the current folder, so a bare name such as "note.txt", whose
    // FolderOf is empty, is checked against ".".
    const QByteArray name = QFile::encodeName(path.isEmpty() ? QStringLiteral(".") : path);
    return (followLink ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) == 0;
}

} // namespace

QString RefusalToCopyBeside(const QString& path)
{
    struct stat link
    {
    };
    struct stat target
    {
    };
    struct stat folder
    {
    };
    if (!statOf(path, link, false) || !S_ISLNK(link.st_mode) || !statOf(path, target, true)
        || link.st_uid == target.st_uid) {
        return {};
    }
    if (statOf(FolderOf(path), folder, true) && folder.st_uid == ::geteuid()) {
        return {};
    }
    return QStringLiteral("%1 is a symbolic link to a file of another owner, in a folder that is "
                          "not yours; its copy is not put beside it.")
        .arg(path);
}

} // namespace inkwright
