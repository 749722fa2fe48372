/*
 * Gives the office a path it can load: a path that names an open file's descriptor is copied into
 * a new scratch folder, and m_path then names the copy. The destructor unlinks that copy and
 * removes its folder only when a copy was made. Each pending removal is set up right after the
 * thing it removes is created.
 */
#include "engine/libreoffice/officereadablefile.h"

#include "engine/files/filecopy.h"
#include "engine/files/namelessfile.h"
#include "engine/files/temporaryfolder.h"
#include "runtime/runtimeerror.h"

#include <QFile>

#include <cstring>
#include <unistd.h>

namespace inkwright {

OfficeReadableFile::OfficeReadableFile(const QString& path)
    : m_path(path)
{
    if (IsPathOfOpenFile(path)) {
        copyPrivately(path);
    }
}

OfficeReadableFile::~OfficeReadableFile()
{
    // An empty m_folder means the caller's own path was used as it is, so nothing of the caller's
    // is ever unlinked here.
    if (!m_folder.isEmpty()) {
        ::unlink(QFile::encodeName(m_path).constData());
        ::rmdir(QFile::encodeName(m_folder).constData());
    }
}

void OfficeReadableFile::copyPrivately(const QString& path)
{
    const RegularFile from = OpenRegularFile(path);
    if (!from.fd.isOpen()) {
        throw RunTimeError(QStringLiteral("Cannot read %1: %2")
                               .arg(path, QString::fromLocal8Bit(std::strerror(from.openError))));
    }
    m_folder = CreateScratchFolder();
    m_folderRemoval = PendingRemoval(m_folder);
    // The destructor and m_fileRemoval both act on m_path after this call, so m_path names the new
    // copy from here on.
    const FileDescriptor to = CreateUniqueFile(m_folder, m_path);
    m_fileRemoval = PendingRemoval(m_path);
    CopyBytes(from.fd.get(), to.get(), path, m_path);
}

} // namespace inkwright
