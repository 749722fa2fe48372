#include "engine/journal/undo.h"

#include "engine/journal/copyfacts.h"
#include "engine/journal/journalformat.h"
#include "runtime/runtimeerror.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace inkwright {

namespace {

QByteArray readJournal(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw RunTimeError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    }
    return file.readAll();
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The reason the file at `target` is not the copy `written`; empty when it is.
QString differenceFrom(
    int fd, const struct stat& status, const QString& target, const CopyFacts& written)
{
    if (!S_ISREG(status.st_mode)) {
        return QStringLiteral("not a regular file");
    }
    const CopyFacts now = DescribeOpenFile(fd, status, target);
    if (now.size != written.size) {
        return QStringLiteral("its size changed");
    }
    if (now.modifiedNs != written.modifiedNs) {
        return QStringLiteral("its modification time changed");
    }
    if (now.sha256 != written.sha256) {
        return QStringLiteral("its content changed");
    }
    return {};
}

UndoStep undoCopy(const QString& target, const CopyFacts& written)
{
    const QByteArray name = QFile::encodeName(target);
    const FileDescriptor fd(
        ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen() && (errno == ENOENT || errno == ENOTDIR)) {
        return { target, UndoStep::Result::Gone, QStringLiteral("already gone") };
    }
    struct stat opened
    {
    };
    if (!fd.isOpen() || ::fstat(fd.get(), &opened) != 0) {
        return { target, UndoStep::Result::Kept, LastErrorText() };
    }
    QString reason;
    try {
        reason = differenceFrom(fd.get(), opened, target, written);
    } catch (const RunTimeError& error) {
        reason = error.description();
    }
    // The name must still lead to the file that was checked.
    struct stat named
    {
    };
    if (reason.isEmpty() && (::lstat(name.constData(), &named) != 0 || !sameFile(named, opened))) {
        reason = QStringLiteral("it was replaced while it was checked");
    }
    if (reason.isEmpty() && ::unlink(name.constData()) != 0) {
        reason = LastErrorText();
    }
    return { target, reason.isEmpty() ? UndoStep::Result::Removed : UndoStep::Result::Kept,
        reason };
}

} // namespace

void UndoRun(const QString& path, const std::function<void(const UndoStep&)>& done)
{
    for (const JournalRow& row : ParseJournal(readJournal(path), path)) {
        if (row.target.isEmpty()) {
            continue;
        }
        if (!row.copy) {
            done({ row.target, UndoStep::Result::Kept,
                QStringLiteral("the journal does not describe it") });
            continue;
        }
        done(undoCopy(row.target, *row.copy));
    }
}

} // namespace inkwright
