/*
 * Undoes one copy by removing the file at an absolute target only while it still matches the
 * identity a journal recorded; otherwise the undo step says why it was kept or that it is gone.
 * RemoveCopy walks to the folder one name at a time without following links, opens the file
 * without following one, and compares it with differenceFrom. Removal goes through a random
 * private name in the same folder, so the file checked and the file unlinked are the same inode;
 * moveBack restores the name when they are not.
 */
#include "engine/journal/copyremoval.h"

#include "engine/files/filecopy.h"
#include "engine/files/pathbytes.h"
#include "engine/journal/copyfacts.h"
#include "runtime/runtimeerror.h"

#include <QList>
#include <QRandomGenerator>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <variant>

namespace inkwright {

namespace {

const QString FolderThroughLink = QStringLiteral("its folder is reached through a symbolic link");

UndoStep kept(const QString& target, const QString& reason)
{
    return { target, UndoStep::Result::Kept, reason };
}

UndoStep gone(const QString& target)
{
    return { target, UndoStep::Result::Gone, QStringLiteral("already gone") };
}

bool isSymbolicLink(int folder, const QByteArray& name)
{
    struct stat status
    {
    };
    return ::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISLNK(status.st_mode);
}

// The folder `folder` (absolute path bytes), each of its folders opened in the one before
// without following a symbolic link; or what stopped the walk, as an undo step of `target`.
std::variant<FileDescriptor, UndoStep> openFolderWithoutLinks(
    const QByteArray& folder, const QString& target)
{
    FileDescriptor current(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (const QByteArray& name : folder.split('/')) {
        // Empty parts come from the leading slash or doubled slashes; for the target "/x" the
        // folder bytes are empty and the walk ends at the root.
        if (name.isEmpty() || name == ".") {
            continue;
        }
        if (name == "..") {
            // A ".." step could lead out of the folder the journal named, so such a path is
            // refused rather than walked.
            return kept(target, QStringLiteral("its folder is not named plainly"));
        }
        FileDescriptor next(::openat(
            current.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.isOpen()) {
            // errno and its text are taken before isSymbolicLink, whose fstatat may change errno.
            const int error = errno;
            const QString reason = LastErrorText();
            // A link opened with O_NOFOLLOW and O_DIRECTORY may fail with ENOTDIR, so links are
            // looked for first; otherwise a folder reached through a link would count as gone.
            if (isSymbolicLink(current.get(), name)) {
                return kept(target, FolderThroughLink);
            }
            // A missing folder, or a part that is not a folder, means the file cannot be there any
            // more.
            return error == ENOENT || error == ENOTDIR ? gone(target) : kept(target, reason);
        }
        current = std::move(next);
    }
    return current;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Why the file open at `fd` is not the copy `copy`; empty when it is.
QString differenceFrom(int fd, const struct stat& status, const QString& target,
    const CopyIdentity& copy, CopyCheck check)
{
    if (!S_ISREG(status.st_mode)) {
        return QStringLiteral("not a regular file");
    }
    // Only FileAndBytes compares device and inode, since a version-1 journal recorded both as 0.
    const bool sameInode = status.st_dev == copy.device && status.st_ino == copy.inode;
    if (check == CopyCheck::FileAndBytes && !sameInode) {
        return QStringLiteral("it is another file than the run's copy");
    }
    // Size and modification time are compared before the costly hashing; the empty digest here is
    // never compared.
    const CopyIdentity now = IdentityOf(status, QByteArray());
    if (now.size != copy.size) {
        return QStringLiteral("its size changed");
    }
    if (now.modifiedNs != copy.modifiedNs) {
        return QStringLiteral("its modification time changed");
    }
    try {
        if (DescribeOpenFile(fd, status, target).sha256 != copy.sha256) {
            return QStringLiteral("its content changed");
        }
    } catch (const RunTimeError& error) {
        return error.description();
    }
    return {};
}

// A name in the folder that no one else uses, for the file being removed.
QByteArray privateName()
{
    return ".inkwright-undo-" + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
}

// Gives the name `name` back to the file moved aside to `aside`, when it was not the copy.
UndoStep moveBack(int folder, const QByteArray& aside, const QByteArray& name,
    const QString& target, const QString& why)
{
    // RENAME_NOREPLACE leaves alone any file that took the name meanwhile; the moved file then
    // stays under its private name, which the reason reports.
    if (::renameat2(folder, aside.constData(), folder, name.constData(), RENAME_NOREPLACE) == 0) {
        return kept(target, why);
    }
    const QString reason = LastErrorText();
    // The folder's bytes are the target's without its last name: for "/d/f.txt" and the aside name
    // ".inkwright-undo-1f", the reported path is "/d/.inkwright-undo-1f".
    const QByteArray folderBytes = BytesOfPath(target).chopped(name.size());
    return kept(target,
        QStringLiteral("%1; the file could not be given its name back (%2) and is now %3")
            .arg(why, reason, PathFromBytes(folderBytes + aside)));
}

// Moves the checked file aside, and removes it only when the private name holds it.
UndoStep removeChecked(
    int folder, const QByteArray& name, const struct stat& checked, const QString& target)
{
    QByteArray aside = privateName();
    while (
        ::renameat2(folder, name.constData(), folder, aside.constData(), RENAME_NOREPLACE) != 0) {
        if (errno != EEXIST) {
            return errno == ENOENT ? gone(target) : kept(target, LastErrorText());
        }
        aside = privateName();
    }
    struct stat moved
    {
    };
    // The rename moves whatever holds the name now, which may not be the file checked. Comparing
    // device and inode with the checked status catches a swap between the check and the rename.
    if (::fstatat(folder, aside.constData(), &moved, AT_SYMLINK_NOFOLLOW) != 0
        || !sameFile(moved, checked)) {
        return moveBack(
            folder, aside, name, target, QStringLiteral("it was replaced while it was checked"));
    }
    if (::unlinkat(folder, aside.constData(), 0) != 0) {
        return moveBack(folder, aside, name, target, LastErrorText());
    }
    return { target, UndoStep::Result::Removed, QString() };
}

} // namespace

UndoStep RemoveCopy(const QString& target, const CopyIdentity& copy, CopyCheck check)
{
    const QByteArray path = BytesOfPath(target);
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray name = path.mid(slash + 1);
    // The path must be absolute and end in a plain name, so "relative.txt", "/d/" and "/d/.." are
    // all refused.
    if (slash < 0 || !path.startsWith('/') || name.isEmpty() || name == "." || name == "..") {
        return kept(target, QStringLiteral("it is not the absolute path of a file"));
    }
    auto opened = openFolderWithoutLinks(path.first(slash), target);
    if (auto* step = std::get_if<UndoStep>(&opened)) {
        return *step;
    }
    const int folder = std::get<FileDescriptor>(opened).get();
    // O_NOFOLLOW makes a link fail with ELOOP, reported below, and O_NONBLOCK keeps a FIFO from
    // blocking the open.
    const FileDescriptor fd(
        ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen()) {
        if (errno == ENOENT) {
            return gone(target);
        }
        return kept(
            target, errno == ELOOP ? QStringLiteral("it is a symbolic link") : LastErrorText());
    }
    struct stat status
    {
    };
    if (::fstat(fd.get(), &status) != 0) {
        return kept(target, LastErrorText());
    }
    const QString difference = differenceFrom(fd.get(), status, target, copy, check);
    if (!difference.isEmpty()) {
        return kept(target, difference);
    }
    return removeChecked(folder, name, status, target);
}

} // namespace inkwright
