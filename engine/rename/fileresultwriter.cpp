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

void removeNamed(QString& path)
{
    if (!path.isEmpty()) {
        ::unlink(QFile::encodeName(path).constData());
        path.clear();
    }
}

} // namespace

FileResultWriter::FileResultWriter(EventPump& pump)
    : m_pump(pump)
{ }

FileResultWriter::~FileResultWriter()
{
    if (m_prepared) {
        removeNamed(m_prepared->temporaryPath);
    }
    removeNamed(m_scratchPath);
    if (!m_scratchFolder.isEmpty()) {
        ::rmdir(QFile::encodeName(m_scratchFolder).constData());
    }
}

// The scratch files of the second route live in a folder of their own that only this user can
// enter. The folder serves every rename of this writer (making and removing one per file is slow).
const QString& FileResultWriter::scratchFolder()
{
    if (m_scratchFolder.isEmpty() || !FolderExists(m_scratchFolder)) {
        m_scratchFolder = CreateScratchFolder();
        m_scratchFolderRemoval = PendingRemoval(m_scratchFolder);
    }
    return m_scratchFolder;
}

void FileResultWriter::createScratchCopy(const QString& folder)
{
    removeScratchCopy();
    if (!folder.isEmpty()) {
        if (auto pinned = PinnedFolder::Open(folder)) {
            if (auto nameless = CreateNamelessFile(*pinned)) {
                m_scratch = std::move(*nameless);
                m_namelessIn = std::move(pinned);
                return;
            }
        }
    }
    createScratchInTemporaryFolder();
}

void FileResultWriter::createScratchInTemporaryFolder()
{
    m_namelessIn.reset();
    m_scratch = CreateUniqueFile(scratchFolder(), m_scratchPath);
    m_scratchRemoval = PendingRemoval(m_scratchPath);
}

void FileResultWriter::fillScratchCopy(const QString& source)
{
    if (!m_scratch.isOpen()) {
        throw RunTimeError(QStringLiteral("There is no scratch file to copy %1 into").arg(source));
    }
    const RegularFile from = openSource(source);
    try {
        copySource(from.fd.get(), source);
    } catch (const RunTimeError&) {
        if (!m_namelessIn) {
            throw;
        }
        // A destination that is full or failing says so when the copy is published there, naming
        // the copy the user would have got.
        createScratchInTemporaryFolder();
        copySource(from.fd.get(), source);
    }
    m_sourceMode = from.status.st_mode & 0777;
    m_sourceModified = from.status.st_mtim;
    // Finished before it is synced, so that its permissions and time are as durable as its data.
    finishLikeSource(m_scratch.get(), source);
    try {
        m_digest = Sha256Hex(m_scratch.get(), source);
    } catch (const RunTimeError&) {
        // Taken again from the copy when it is prepared, which says so when it cannot be.
        m_digest.clear();
    }
    m_scratchFilled = true;
}

void FileResultWriter::copySource(int fd, const QString& source)
{
    const QString copy = m_namelessIn
        ? QStringLiteral("the copy of %1").arg(source)
        : QStringLiteral("the scratch copy of %1 in %2").arg(source, m_scratchFolder);
    CopyBytes(fd, m_scratch.get(), source, copy);
}

// The copy itself: a source replaced after the copy cannot lend the copy another document's
// name, and a FIFO swapped in cannot block the reader. A source that could not be copied is
// still read, so that the reader says why it cannot be (the reader looks before it opens).
QString FileResultWriter::documentToRead(const QString& source) const
{
    if (!m_scratchFilled) {
        return source;
    }
    return m_namelessIn ? PathOfOpenFile(m_scratch.get()) : m_scratchPath;
}

bool FileResultWriter::isTaken(const QString& target)
{
    return FileExists(target);
}

// Only a nameless copy is published as it is; a scratch copy in the temporary folder is copied
// again, and that copy is synced on its own.
void FileResultWriter::syncScratchCopy(FileSystemSync& sync)
{
    if (m_scratchFilled && m_namelessIn && !m_scratchSynced) {
        sync.cover(m_scratch.get(), PathOfOpenFile(m_scratch.get()));
        m_scratchSynced = true;
    }
}

std::optional<ResultWriter::PreparedCopy> FileResultWriter::prepareCopy(const QString& target)
{
    const Prepared& copy = prepared(target);
    return PreparedCopy { copy.identity, copy.realFolder + u'/' + FileNameOf(target) };
}

FileResultWriter::Prepared& FileResultWriter::prepared(const QString& target)
{
    if (!m_scratchFilled) {
        throw LegacyErrors::FileNotFound(QStringLiteral("the scratch copy was not made"));
    }
    if (target.isEmpty()) {
        throw LegacyErrors::PathNotFound(QStringLiteral("no destination is selected"));
    }
    const QString folder = FolderOf(target);
    if (m_prepared && m_prepared->folderPath == folder) {
        return *m_prepared;
    }
    if (!m_prepared && m_namelessIn && m_namelessIn->isReachedBy(folder)) {
        if (!m_scratchSynced) {
            SyncData(m_scratch.get(), target);
            m_scratchSynced = true;
        }
        m_prepared.emplace(std::move(*m_namelessIn), std::move(m_scratch));
        m_namelessIn.reset();
    } else {
        std::optional<Prepared> previous = std::exchange(m_prepared, std::nullopt);
        const int bytes = previous ? previous->fd.get() : m_scratch.get();
        m_prepared.emplace(prepareInFolder(target));
        try {
            CopyBytes(bytes, m_prepared->fd.get(), QStringLiteral("the copy"), target);
            finishLikeSource(m_prepared->fd.get(), target);
            SyncData(m_prepared->fd.get(), target);
        } catch (const RunTimeError&) {
            removeNamed(m_prepared->temporaryPath);
            m_prepared.reset();
            throw;
        }
        if (previous) {
            removeNamed(previous->temporaryPath);
        }
    }
    m_prepared->identity = identityOf(m_prepared->fd.get(), target);
    m_prepared->folderPath = folder;
    m_prepared->realFolder = m_prepared->folder.realPath();
    return *m_prepared;
}

// An empty file in the folder of `target`: nameless where the file system allows, else under a
// temporary name that a signal removes.
FileResultWriter::Prepared FileResultWriter::prepareInFolder(const QString& target)
{
    const QString folder = FolderOf(target);
    auto pinned = PinnedFolder::Open(folder);
    if (!pinned) {
        throw RunTimeError(
            QStringLiteral("Cannot create a file in %1: %2").arg(folder, LastErrorText()));
    }
    if (auto nameless = CreateNamelessFile(*pinned)) {
        return Prepared(std::move(*pinned), std::move(*nameless));
    }
    RemoveStaleCopies(folder);
    QString temporaryPath;
    FileDescriptor fd = CreateUniqueFile(folder, temporaryPath);
    Prepared copy(std::move(*pinned), std::move(fd));
    copy.temporaryPath = temporaryPath;
    copy.removal = PendingRemoval(copy.temporaryPath);
    return copy;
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

CopyIdentity FileResultWriter::identityOf(int fd, const QString& target) const
{
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0) {
        throw RunTimeError(QStringLiteral("Cannot finish %1: %2").arg(target, LastErrorText()));
    }
    return IdentityOf(status, m_digest.isEmpty() ? Sha256Hex(fd, target) : m_digest);
}

bool FileResultWriter::publish(const QString& target)
{
    Prepared& copy = prepared(target);
    if (copy.temporaryPath.isEmpty()) {
        return NameNamelessFile(copy.fd.get(), copy.folder, FileNameOf(target), target);
    }
    const bool published
        = renameNoReplace(QFile::encodeName(copy.temporaryPath), QFile::encodeName(target));
    if (published) {
        copy.temporaryPath.clear();
        copy.removal = PendingRemoval();
    }
    return published;
}

void FileResultWriter::removeScratchCopy()
{
    if (!m_scratch.isOpen() && !m_prepared && m_scratchPath.isEmpty()) {
        return;
    }
    if (m_prepared) {
        removeNamed(m_prepared->temporaryPath);
        m_prepared.reset();
    }
    m_namelessIn.reset();
    m_scratch = FileDescriptor();
    if (m_scratchPath.isEmpty()) {
        m_pump.processEvents();
    } else {
        RemoveFile(m_scratchPath, m_pump);
        m_scratchRemoval = PendingRemoval();
        m_scratchPath.clear();
    }
    m_scratchFilled = false;
    m_scratchSynced = false;
    m_digest.clear();
}

} // namespace inkwright
