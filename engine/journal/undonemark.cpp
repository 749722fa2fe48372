/*
 * Records, beside a journal, the marker file that says its run was undone, and reads a run's start
 * time from the journal's name. UndoneMarkOf derives the marker's path, and IsUndone and
 * MarkUndone both use it, so the two always agree on which file to look for. JournalStartTime
 * needs no file access at all.
 */
#include "engine/journal/undonemark.h"

#include "engine/files/pathbytes.h"
#include "runtime/runtimeerror.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace inkwright {

QString UndoneMarkOf(const QString& journal)
{
    return journal + QStringLiteral(".undone");
}

bool IsUndone(const QString& journal)
{
    struct stat status
    {
    };
    // lstat rather than stat: any entry at the marker's name, even a symbolic link, counts as the
    // mark.
    return ::lstat(BytesOfPath(UndoneMarkOf(journal)).constData(), &status) == 0;
}

void MarkUndone(const QString& journal)
{
    const QString mark = UndoneMarkOf(journal);
    // O_NOFOLLOW makes a symbolic link at the marker's name fail the open. The 0600 mode applies
    // only when the marker is created here.
    const int fd = ::open(BytesOfPath(mark).constData(),
        O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        throw RunTimeError(QStringLiteral("Cannot mark the run undone in %1: %2")
                               .arg(mark, QString::fromLocal8Bit(std::strerror(errno))));
    }
    const QByteArray when
        = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toUtf8() + '\n';
    // A short write counts as failure. The descriptor is closed before throwing, so it is never
    // leaked.
    const bool written = ::write(fd, when.constData(), size_t(when.size())) == when.size();
    ::close(fd);
    if (!written) {
        throw RunTimeError(QStringLiteral("Cannot mark the run undone in %1").arg(mark));
    }
}

QDateTime JournalStartTime(const QString& journal)
{
    // Matches only at the end of the name, so a run number ahead of the time is allowed. The time
    // uses hyphens for the clock's colons.
    static const QRegularExpression time(
        QStringLiteral("(\\d{4}-\\d\\d-\\d\\dT\\d\\d-\\d\\d-\\d\\d\\.\\d{3})Z\\.tsv$"));
    const QRegularExpressionMatch match = time.match(QFileInfo(journal).fileName());
    if (!match.hasMatch()) {
        return {};
    }
    QDateTime start
        = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-ddTHH-mm-ss.zzz"));
    // fromString reads the time as local. The name's Z says it is UTC, so the spec is set to UTC
    // afterwards.
    start.setTimeSpec(Qt::UTC);
    return start;
}

} // namespace inkwright
