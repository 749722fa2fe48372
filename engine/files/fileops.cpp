/*
 * Thin wrappers over stat, unlink and chmod that report failure as false or by doing nothing. The
 * three existence tests share statPath and differ only in the file type they require, while
 * RemoveFile lets the EventPump run before it unlinks.
 */
#include "engine/files/fileops.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace inkwright {

namespace {

bool statPath(const QString& path, struct stat& st)
{
    // An empty path is refused without calling stat.
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

// Deletes a file even where its permission bits forbid writing it.
void ForceRemoveFile(const QByteArray& name)
{
    ::chmod(name.constData(), S_IRUSR | S_IWUSR);
    ::unlink(name.constData());
}

} // namespace

bool FileExists(const QString& path)
{
    struct stat st
    {
    };
    return statPath(path, st);
}

bool FolderExists(const QString& path)
{
    struct stat st
    {
    };
    return statPath(path, st) && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const QString& path)
{
    struct stat st
    {
    };
    return statPath(path, st) && S_ISREG(st.st_mode);
}

void RemoveFile(const QString& path, EventPump& pump)
{
    pump.processEvents();
    if (path.isEmpty()) {
        return;
    }
    const QByteArray name = QFile::encodeName(path);
    // Any failure other than a missing file falls back to ForceRemoveFile, whose outcome is not
    // checked.
    if (::unlink(name.constData()) != 0 && errno != ENOENT) {
        ForceRemoveFile(name);
    }
}

} // namespace inkwright
