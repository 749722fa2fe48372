/*
 * Writes each renamed copy in two stages. fillScratchCopy copies the source into a private scratch
 * file in the temporary folder and records its mode and modification time. publish then copies the
 * scratch into a temporary file beside the target and moves it under the target's name without
 * replacing anything. Calls go createScratchCopy, fillScratchCopy, then publish once per target.
 * removeScratchCopy clears the state, so publish throws until a scratch file is filled again; a
 * scratch path left at destruction is unlinked.
 */
#include "fileresultwriter.h"

#include "filecopy.h"
#include "fileops.h"
#include "pathhelpers.h"
#include "runtimeerror.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace inkwright {

namespace {

mode_t currentUmask()
{
    // The umask can only be read by setting it, so it is set to 0 and put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Opens a regular file for reading; a FIFO, device or folder is refused before it can block.
FileDescriptor openSource(const QString& source, struct stat& st)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer; the fstat that follows then
    // refuses anything not regular.
    FileDescriptor fd(::open(
        QFile::encodeName(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.isOpen()) {
        throw RunTimeError(QStringLiteral("Cannot read %1: %2").arg(source, LastErrorText()));
    }
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        throw RunTimeError(QStringLiteral("Cannot read %1: it is not a regular file").arg(source));
    }
    return fd;
}

// Moves `from` to `to` unless `to` exists. Returns false when `to` exists.
bool renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno == EEXIST) {
        return false;
    }
    // These errors mean the kernel or file system has no no-replace rename; any other error is
    // thrown.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        throw RunTimeError(
            QStringLiteral("Cannot create %1: %2").arg(QFile::decodeName(to), LastErrorText()));
    }
    // File systems without a no-replace rename still refuse a link over an existing name.
    if (::link(from.constData(), to.constData()) != 0) {
        if (errno == EEXIST) {
            return false;
        }
        throw RunTimeError(
            QStringLiteral("Cannot create %1: %2").arg(QFile::decodeName(to), LastErrorText()));
    }
    ::unlink(from.constData());
    return true;
}

} // namespace

FileResultWriter::FileResultWriter(EventPump& pump)
    : m_pump(pump)
{ }

FileResultWriter::~FileResultWriter()
{
    if (!m_scratchPath.isEmpty()) {
        ::unlink(QFile::encodeName(m_scratchPath).constData());
    }
}

void FileResultWriter::createScratchCopy()
{
    removeScratchCopy();
    // The returned descriptor is dropped, which closes it; the empty file stays at m_scratchPath
    // until it is filled.
    CreateUniqueFile(QDir::tempPath(), m_scratchPath);
}

void FileResultWriter::fillScratchCopy(const QString& source)
{
    if (m_scratchPath.isEmpty()) {
        throw RunTimeError(QStringLiteral("There is no scratch file to copy %1 into").arg(source));
    }
    struct stat st
    {
    };
    const FileDescriptor from = openSource(source, st);
    const FileDescriptor to(
        ::open(QFile::encodeName(m_scratchPath).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (!to.isOpen()) {
        throw RunTimeError(
            QStringLiteral("Cannot write %1: %2").arg(m_scratchPath, LastErrorText()));
    }
    CopyBytes(from.get(), to.get(), source);
    // The permission bits together with the setuid, setgid and sticky bits.
    m_sourceMode = st.st_mode & 07777;
    m_sourceModified = st.st_mtim;
    m_scratchFilled = true;
}

bool FileResultWriter::isTaken(const QString& target)
{
    return FileExists(target);
}

bool FileResultWriter::publish(const QString& target)
{
    if (!m_scratchFilled) {
        throw RunTimeError(QStringLiteral("File not found: the scratch copy was not made"));
    }
    if (target.isEmpty()) {
        throw RunTimeError(QStringLiteral("Path not found: no destination is selected"));
    }
    QString temporary;
    // The temporary file is made in the target's own folder, so the final rename stays within one
    // file system.
    const FileDescriptor out = CreateUniqueFile(FolderOf(target), temporary);
    const QByteArray temporaryName = QFile::encodeName(temporary);
    try {
        const FileDescriptor in(
            ::open(QFile::encodeName(m_scratchPath).constData(), O_RDONLY | O_CLOEXEC));
        if (!in.isOpen()) {
            throw RunTimeError(
                QStringLiteral("Cannot read %1: %2").arg(m_scratchPath, LastErrorText()));
        }
        CopyBytes(in.get(), out.get(), m_scratchPath);
        const struct timespec times[2] = { { 0, UTIME_NOW }, m_sourceModified };
        // The source's mode is narrowed by the umask as for a newly created file: 0666 under a
        // umask of 022 gives 0644. The access time becomes now and the modification time the
        // source's.
        if (::fchmod(out.get(), m_sourceMode & ~currentUmask()) != 0
            || ::futimens(out.get(), times) != 0) {
            throw RunTimeError(
                QStringLiteral("Cannot finish %1: %2").arg(temporary, LastErrorText()));
        }
        const bool published = renameNoReplace(temporaryName, QFile::encodeName(target));
        // A target taken in the meantime leaves no temporary file behind, and the caller gets
        // false.
        if (!published) {
            ::unlink(temporaryName.constData());
        }
        return published;
    } catch (...) {
        ::unlink(temporaryName.constData());
        throw;
    }
}

void FileResultWriter::removeScratchCopy()
{
    if (m_scratchPath.isEmpty()) {
        return;
    }
    RemoveFile(m_scratchPath, m_pump);
    m_scratchPath.clear();
    m_scratchFilled = false;
}

} // namespace inkwright
