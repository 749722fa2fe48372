/*
 * Manages the folder of run journals: where it lies, which files in it are journals and in what
 * order, and how the next one is made. journalNames sorts journals by run number, so the last name
 * is the newest. OpenRunsFolder creates missing folders, requires the folder to belong to the
 * user, narrows the permissions of the folder, its inkwright parent and each journal, and checks
 * that it is writable. CreateNextJournal then takes the next free number under an exclusive flock
 * and prunes the oldest journals.
 */
#include "engine/journal/runsfolder.h"

#include "engine/files/pathbytes.h"
#include "engine/journal/undonemark.h"
#include "runtime/runtimeerror.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace inkwright {

namespace {

constexpr mode_t PrivateFolder = 0700;
constexpr mode_t PrivateFile = 0600;

// 000042-2026-12-13T10-15-02.123Z.tsv: the run's number, then when it began. The number orders the
// runs; a clock set wrong cannot.
const QString TimeFormat = QStringLiteral("yyyy-MM-ddTHH-mm-ss.zzz'Z.tsv'");
const QString TimePattern
    = QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d-\\d\\d-\\d\\d\\.\\d{3}Z\\.tsv");

// The run number in a journal's name: 0 for a name of the time alone; nothing for a name that is
// not a journal's.
std::optional<qint64> runNumber(const QString& name)
{
    // A name made of the time alone counts as run 0, so it sorts before every numbered journal.
    static const QRegularExpression timed(u'^' + TimePattern + u'$');
    static const QRegularExpression numbered(QStringLiteral("^(\\d{1,18})-") + TimePattern + u'$');
    if (timed.match(name).hasMatch()) {
        return 0;
    }
    const QRegularExpressionMatch match = numbered.match(name);
    return match.hasMatch() ? std::optional(match.captured(1).toLongLong()) : std::nullopt;
}

QStringList journalNames(const QString& folder)
{
    QList<std::pair<qint64, QString>> journals;
    // Symbolic links are left out, so a link never counts as a journal.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::NoSymLinks)) {
        if (const auto number = runNumber(name)) {
            journals.append({ *number, name });
        }
    }
    // Pairs sort by number and then by name, so journals with the same number are ordered by their
    // time.
    std::sort(journals.begin(), journals.end());
    QStringList names;
    for (const auto& journal : journals) {
        names << journal.second;
    }
    return names;
}

[[noreturn]] void fail(const QString& what, const QString& path)
{
    throw RunTimeError(QStringLiteral("%1 %2: %3").arg(what, path, LastErrorText()));
}

// Creates every missing folder of `folder`, private to the user.
void makeFolders(const QString& folder)
{
    const QByteArray bytes = BytesOfPath(QDir::cleanPath(folder));
    // The search starts at index 1, so the root is never created; for "/a/b" it makes "/a" and
    // then "/a/b", each tolerating EEXIST.
    for (qsizetype end = bytes.indexOf('/', 1);; end = bytes.indexOf('/', end + 1)) {
        const QByteArray prefix = end < 0 ? bytes : bytes.first(end);
        if (::mkdir(prefix.constData(), PrivateFolder) != 0 && errno != EEXIST) {
            fail(QStringLiteral("Cannot create the folder"), PathFromBytes(prefix));
        }
        if (end < 0) {
            return;
        }
    }
}

// Takes the group's and others' permissions from the file at `fd` when it is the user's.
void makePrivate(int fd, mode_t mode, const QString& path)
{
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0) {
        fail(QStringLiteral("Cannot read"), path);
    }
    // The whole mode becomes `mode`, so a journal at 0644 becomes 0600. A file of another user, or
    // one already without group and other bits, is left as it is.
    if (status.st_uid == ::geteuid() && (status.st_mode & 077) != 0 && ::fchmod(fd, mode) != 0) {
        fail(QStringLiteral("Cannot make private"), path);
    }
}

void makeJournalsPrivate(int runs, const QString& folder)
{
    for (const QString& name : journalNames(folder)) {
        const QString path = folder + u'/' + name;
        const FileDescriptor fd(::openat(
            runs, BytesOfPath(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!fd.isOpen()) {
            fail(QStringLiteral("Cannot open"), path);
        }
        makePrivate(fd.get(), PrivateFile, path);
    }
}

// The folder that holds the runs folder, when it is the program's own.
void makeProgramFolderPrivate(const QString& folder)
{
    const QFileInfo parent(QFileInfo(QDir::cleanPath(folder)).path());
    // Only a parent named inkwright, as RunsFolder gives, is tightened; a runs folder chosen
    // elsewhere leaves its parent alone.
    if (parent.fileName() != QStringLiteral("inkwright")) {
        return;
    }
    const FileDescriptor fd(::open(BytesOfPath(parent.filePath()).constData(),
        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.isOpen()) {
        fail(QStringLiteral("Cannot open the folder"), parent.filePath());
    }
    makePrivate(fd.get(), PrivateFolder, parent.filePath());
}

FileDescriptor openFolder(const QString& folder)
{
    // Unlike the journals and the program's folder, the runs folder itself is opened following
    // links; the owner check below applies to the folder it reaches.
    FileDescriptor fd(::open(BytesOfPath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.isOpen()) {
        fail(QStringLiteral("Cannot open the folder"), folder);
    }
    struct stat status
    {
    };
    if (::fstat(fd.get(), &status) != 0) {
        fail(QStringLiteral("Cannot read the folder"), folder);
    }
    if (status.st_uid != ::geteuid()) {
        throw RunTimeError(QStringLiteral("The folder %1 belongs to another user").arg(folder));
    }
    makePrivate(fd.get(), PrivateFolder, folder);
    makeProgramFolderPrivate(folder);
    makeJournalsPrivate(fd.get(), folder);
    return fd;
}

// Called under the folder's lock, right after the newest journal was made: it is last.
void removeOldJournals(int runs, const QString& folder)
{
    const QStringList journals = journalNames(folder);
    // All but the newest KeptJournals journals are removed, each with its undone mark; were
    // KeptJournals 3, five journals would lose the first two.
    for (qsizetype i = 0; i + KeptJournals < journals.size(); ++i) {
        ::unlinkat(runs, BytesOfPath(journals[i]).constData(), 0);
        ::unlinkat(runs, BytesOfPath(UndoneMarkOf(journals[i])).constData(), 0);
    }
}

qint64 highestRunNumber(const QString& folder)
{
    const QStringList names = journalNames(folder);
    // An empty folder gives 0, so the first run is numbered 1.
    return names.isEmpty() ? 0 : runNumber(names.constLast()).value_or(0);
}

} // namespace

QString RunsFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset or relative XDG_STATE_HOME is passed over in favour of ~/.local/state, as the XDG
    // base directory rules ask.
    if (!QDir::isAbsolutePath(state)) {
        state = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return state + QStringLiteral("/inkwright/runs");
}

QStringList JournalsIn(const QString& folder)
{
    QStringList journals;
    for (const QString& name : journalNames(folder)) {
        journals << folder + u'/' + name;
    }
    return journals;
}

QString NewestJournal(const QString& folder)
{
    const QStringList journals = JournalsIn(folder);
    return journals.isEmpty() ? QString() : journals.constLast();
}

FileDescriptor OpenRunsFolder(const QString& folder)
{
    makeFolders(folder);
    FileDescriptor fd = openFolder(folder);
    // AT_EACCESS checks with the effective user, the one that will create the journals.
    if (::faccessat(fd.get(), ".", W_OK | X_OK, AT_EACCESS) != 0) {
        fail(QStringLiteral("Cannot write in the folder"), folder);
    }
    return fd;
}

void TightenRunsFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir()) {
        openFolder(folder);
    }
}

NewJournal CreateNextJournal(int runs, const QString& folder)
{
    // Runs that begin together take their numbers one after the other; the lock goes with the
    // folder's descriptor.
    if (::flock(runs, LOCK_EX) != 0) {
        fail(QStringLiteral("Cannot lock the folder"), folder);
    }
    const QString time = QDateTime::currentDateTimeUtc().toString(TimeFormat);
    // The search starts at the number after the highest, so for a highest of 41 the name is
    // 000042- followed by the time; a name already taken (EEXIST) moves on to the next number.
    for (qint64 number = highestRunNumber(folder) + 1;; ++number) {
        const QString name = QString::number(number).rightJustified(6, u'0') + u'-' + time;
        FileDescriptor fd(::openat(runs, BytesOfPath(name).constData(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_APPEND, PrivateFile));
        if (fd.isOpen()) {
            // Pruning runs while the lock is still held, after the new journal exists, so the new
            // journal is counted among those kept.
            removeOldJournals(runs, folder);
            return { std::move(fd), folder + u'/' + name };
        }
        if (errno != EEXIST) {
            fail(QStringLiteral("Cannot create"), folder + u'/' + name);
        }
    }
}

} // namespace inkwright
