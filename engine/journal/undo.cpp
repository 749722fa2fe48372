#include "engine/journal/undo.h"

#include "engine/files/filecopy.h"
#include "engine/files/pathbytes.h"
#include "engine/rename/renameoutcome.h"
#include "runtime/runtimeerror.h"

#include <QFile>
#include <QSet>

#include <fcntl.h>
#include <unistd.h>

namespace inkwright {

namespace {

void refuseUnlessPrivate(int fd, const QString& path)
{
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0) {
        throw RunTimeError(QStringLiteral("Cannot read %1: %2").arg(path, LastErrorText()));
    }
    if (!S_ISREG(status.st_mode)) {
        throw RunTimeError(QStringLiteral("%1 is not a run journal: not a regular file").arg(path));
    }
    if (status.st_uid != ::geteuid()) {
        throw RunTimeError(
            QStringLiteral("%1 is not your own run journal: it belongs to another user").arg(path));
    }
    if ((status.st_mode & 077) != 0) {
        throw RunTimeError(
            QStringLiteral("%1 is not a run journal of yours: other users may read or change it "
                           "(mode %2, a journal is 600)")
                .arg(path)
                .arg(uint(status.st_mode & 07777), 3, 8, QChar(u'0')));
    }
}

// For each row, true when a later row tells that its copy does not stand at its target: the copy
// was recorded again under a later name (its name was found taken), or a later copy was recorded
// under the same name (this copy was never given it, or the later one would have found it taken).
// Version 1 recorded a copy once, after it was named.
QList<bool> superseded(const ParsedJournal& journal)
{
    QList<bool> later(journal.rows.size(), false);
    if (journal.version < 2) {
        return later;
    }
    QSet<QByteArray> laterCopies;
    QSet<QString> laterTargets;
    for (qsizetype i = journal.rows.size() - 1; i >= 0; --i) {
        const JournalRow& row = journal.rows[i];
        if (row.copy) {
            const QByteArray key = QByteArray::number(row.copy->device) + ' '
                + QByteArray::number(row.copy->inode) + ' ' + QByteArray::number(row.copy->size)
                + ' ' + QByteArray::number(row.copy->modifiedNs) + ' ' + row.copy->sha256;
            later[i] = laterCopies.contains(key) || laterTargets.contains(row.target);
            laterCopies.insert(key);
            laterTargets.insert(row.target);
        }
    }
    return later;
}

// A resumed run records the copies it skipped without their identity: an earlier run made them.
bool madeCopy(const JournalRow& row)
{
    return !row.target.isEmpty() && row.status != StatusText(RenameStatus::Skipped);
}

} // namespace

ParsedJournal ReadJournalToUndo(const QString& path)
{
    const FileDescriptor fd(
        ::open(BytesOfPath(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen()) {
        throw RunTimeError(errno == ELOOP
                ? QStringLiteral("%1 is not a run journal: it is a symbolic link").arg(path)
                : QStringLiteral("Cannot read %1: %2").arg(path, LastErrorText()));
    }
    refuseUnlessPrivate(fd.get(), path);
    QFile file;
    if (!file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        throw RunTimeError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    }
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw RunTimeError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    }
    return ParseJournal(text, path);
}

qsizetype CopiesOf(const ParsedJournal& journal)
{
    const QList<bool> again = superseded(journal);
    qsizetype copies = 0;
    for (qsizetype i = 0; i < journal.rows.size(); ++i) {
        copies += madeCopy(journal.rows[i]) && !again[i];
    }
    return copies;
}

void UndoRun(const ParsedJournal& journal, const std::function<void(const UndoStep&)>& done)
{
    const CopyCheck check = journal.version >= 2 ? CopyCheck::FileAndBytes : CopyCheck::BytesOnly;
    const QList<bool> again = superseded(journal);
    for (qsizetype i = 0; i < journal.rows.size(); ++i) {
        const JournalRow& row = journal.rows[i];
        if (!madeCopy(row)) {
            continue;
        }
        if (!row.copy) {
            done({ row.target, UndoStep::Result::Kept,
                QStringLiteral("the journal does not describe it") });
            continue;
        }
        const UndoStep step = RemoveCopy(row.target, *row.copy, check);
        if (step.result == UndoStep::Result::Removed || !again[i]) {
            done(step);
        }
    }
}

} // namespace inkwright
