#include "engine/journal/undo.h"

#include "engine/files/filecopy.h"
#include "engine/files/pathbytes.h"
#include "runtime/runtimeerror.h"

#include <QFile>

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

// True when the copy of row `at` was recorded again under a later name.
bool recordedAgain(const QList<JournalRow>& rows, qsizetype at, int version)
{
    return version >= 2
        && std::any_of(rows.begin() + at + 1, rows.end(),
            [&](const JournalRow& row) { return row.copy == rows[at].copy; });
}

} // namespace

ParsedJournal ReadJournalToUndo(const QString& path)
{
    const int fd
        = ::open(BytesOfPath(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        throw RunTimeError(errno == ELOOP
                ? QStringLiteral("%1 is not a run journal: it is a symbolic link").arg(path)
                : QStringLiteral("Cannot read %1: %2").arg(path, LastErrorText()));
    }
    QFile file;
    file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    refuseUnlessPrivate(fd, path);
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw RunTimeError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    }
    return ParseJournal(text, path);
}

qsizetype CopiesOf(const ParsedJournal& journal)
{
    qsizetype copies = 0;
    for (qsizetype i = 0; i < journal.rows.size(); ++i) {
        const JournalRow& row = journal.rows[i];
        copies += !row.target.isEmpty()
            && !(row.copy && recordedAgain(journal.rows, i, journal.version));
    }
    return copies;
}

void UndoRun(const ParsedJournal& journal, const std::function<void(const UndoStep&)>& done)
{
    const CopyCheck check = journal.version >= 2 ? CopyCheck::FileAndBytes : CopyCheck::BytesOnly;
    for (qsizetype i = 0; i < journal.rows.size(); ++i) {
        const JournalRow& row = journal.rows[i];
        if (row.target.isEmpty()) {
            continue;
        }
        if (!row.copy) {
            done({ row.target, UndoStep::Result::Kept,
                QStringLiteral("the journal does not describe it") });
            continue;
        }
        const UndoStep step = RemoveCopy(row.target, *row.copy, check);
        if (step.result == UndoStep::Result::Removed
            || !recordedAgain(journal.rows, i, journal.version)) {
            done(step);
        }
    }
}

} // namespace inkwright
