#include "engine/rename/fileresultwriter.h"

#include "engine/files/filecopy.h"
#include "engine/files/filedigest.h"
#include "engine/files/fileops.h"
#include "engine/files/pathhelpers.h"
#include "engine/files/staleleftovers.h"
#include "engine/files/temporaryfolder.h"
#include "runtime/legacyerrors.h"
#include "runtime/runtimeerror.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace inkwright {

namespace {

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Opens the source for reading; a FIFO, device or folder is refused before it can block.
RegularFile openSource(const QString& source)
{
    RegularFile file = OpenRegularFile(source);
    if (file.openError != 0) {
        throw RunTimeError(QStringLiteral("Cannot read %1: %2")
                               .arg(source, QString::fromLocal8Bit(std::strerror(file.openError))));
    }
    if (!file.fd.isOpen()) {
        throw RunTimeError(QStringLiteral("Cannot read %1: it is not a regular file").arg(source));
    }
    return file;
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

// Gives the finished scratch file its final name as a second link, which never replaces an
// existing name and copies no bytes. Nothing when the file systems differ or do not link.
std::optional<bool> linkNoReplace(const QByteArray& scratch, const QByteArray& target)
{
    if (::link(scratch.constData(), target.constData()) == 0) {
        return true;
    }
    switch (errno) {
    case EEXIST:
        return false;
    case EXDEV:
    case EPERM:
    case ENOTSUP:
    case EMLINK:
        return std::nullopt;
    default:
        throw RunTimeError(
            QStringLiteral("Cannot create %1: %2").arg(QFile::decodeName(target), LastErrorText()));
    }
}

// The group a file made in a folder gets: the folder's own where it is set-group-ID, the
// process's otherwise.
gid_t groupOfNewFilesIn(const struct stat& folder)
{
    return (folder.st_mode & S_ISGID) != 0 ? folder.st_gid : ::getegid();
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
    if (!m_scratchFolder.isEmpty()) {
        ::rmdir(QFile::encodeName(m_scratchFolder).constData());
    }
}

// The scratch files live in a folder of their own that only this user can enter, since a scratch
// file becomes the published copy and takes the source's permissions before it is linked there.
// The folder serves every rename of this writer (making and removing one per file is slow).
const QString& FileResultWriter::scratchFolder()
{
    if (m_scratchFolder.isEmpty() || !FolderExists(m_scratchFolder)) {
        const QString temporary = TemporaryFolder();
        RemoveStaleScratchFolders(temporary);
        QByteArray folder = QFile::encodeName(temporary) + "/.inkwright-XXXXXX";
        if (!::mkdtemp(folder.data())) {
            throw RunTimeError(QStringLiteral("Cannot create a scratch folder in %1: %2")
                                   .arg(temporary, LastErrorText()));
        }
        m_scratchFolder = QFile::decodeName(folder);
        m_scratchFolderRemoval = PendingRemoval(m_scratchFolder);
    }
    return m_scratchFolder;
}

void FileResultWriter::createScratchCopy()
{
    removeScratchCopy();
    m_scratch = CreateUniqueFile(scratchFolder(), m_scratchPath);
    m_scratchRemoval = PendingRemoval(m_scratchPath);
}

void FileResultWriter::fillScratchCopy(const QString& source)
{
    if (m_scratchPath.isEmpty()) {
        throw RunTimeError(QStringLiteral("There is no scratch file to copy %1 into").arg(source));
    }
    const RegularFile from = openSource(source);
    CopyBytes(from.fd.get(), m_scratch.get(), source,
        QStringLiteral("the scratch copy of %1 in %2").arg(source, m_scratchFolder));
    m_sourceMode = from.status.st_mode & 0777;
    m_sourceModified = from.status.st_mtim;
    m_scratchFilled = true;
}

// The scratch copy: a source replaced after the copy cannot lend the copy another document's
// name, and a FIFO swapped in cannot block the reader. A source that could not be copied is
// still read, so that the reader says why it cannot be (the reader looks before it opens).
QString FileResultWriter::documentToRead(const QString& source) const
{
    return m_scratchFilled ? m_scratchPath : source;
}

bool FileResultWriter::isTaken(const QString& target)
{
    return FileExists(target);
}

QByteArray FileResultWriter::scratchDigest() const
{
    return m_scratchFilled ? Sha256Hex(m_scratch.get(), m_scratchPath) : QByteArray();
}

void FileResultWriter::syncScratchCopy(FileSystemSync& sync)
{
    if (m_scratchFilled && !m_scratchSynced) {
        sync.cover(m_scratch.get(), m_scratchPath);
        m_scratchSynced = true;
    }
}

bool FileResultWriter::publish(const QString& target)
{
    if (!m_scratchFilled) {
        throw LegacyErrors::FileNotFound(QStringLiteral("the scratch copy was not made"));
    }
    if (target.isEmpty()) {
        throw LegacyErrors::PathNotFound(QStringLiteral("no destination is selected"));
    }
    const QString folder = FolderOf(target);
    RemoveStaleCopies(folder);
    finishLikeSource(m_scratch.get(), target);
    if (mayLinkInto(folder)) {
        if (!m_scratchSynced) {
            SyncData(m_scratch.get(), target);
            m_scratchSynced = true;
        }
        if (const auto linked
            = linkNoReplace(QFile::encodeName(m_scratchPath), QFile::encodeName(target))) {
            return *linked;
        }
    }
    return publishCopy(target);
}

// Set-user-ID, set-group-ID and sticky bits are never carried over: a copy made by root of a
// user's set-user-ID program would run with root's rights.
void FileResultWriter::finishLikeSource(int fd, const QString& target) const
{
    const struct timespec times[2] = { { 0, UTIME_NOW }, m_sourceModified };
    if (::fchmod(fd, m_sourceMode & ~currentUmask()) != 0 || ::futimens(fd, times) != 0) {
        throw RunTimeError(QStringLiteral("Cannot finish %1: %2").arg(target, LastErrorText()));
    }
}

// A second link of the scratch file is the copy only where it lies on the folder's file system
// and has (or can be given) the group a file made in the folder gets.
bool FileResultWriter::mayLinkInto(const QString& folder)
{
    struct stat destination
    {
    };
    struct stat scratch
    {
    };
    if (::stat(QFile::encodeName(folder).constData(), &destination) != 0
        || ::fstat(m_scratch.get(), &scratch) != 0 || destination.st_dev != scratch.st_dev) {
        return false;
    }
    const gid_t group = groupOfNewFilesIn(destination);
    return scratch.st_gid == group || ::fchown(m_scratch.get(), uid_t(-1), group) == 0;
}

bool FileResultWriter::publishCopy(const QString& target)
{
    QString temporary;
    const FileDescriptor out = CreateUniqueFile(FolderOf(target), temporary);
    const PendingRemoval removal(temporary);
    const QByteArray temporaryName = QFile::encodeName(temporary);
    try {
        CopyBytes(m_scratch.get(), out.get(), m_scratchPath, target);
        finishLikeSource(out.get(), target);
        SyncData(out.get(), target);
        const bool published = renameNoReplace(temporaryName, QFile::encodeName(target));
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
    m_scratch = FileDescriptor();
    RemoveFile(m_scratchPath, m_pump);
    m_scratchRemoval = PendingRemoval();
    m_scratchPath.clear();
    m_scratchFilled = false;
    m_scratchSynced = false;
}

} // namespace inkwright
