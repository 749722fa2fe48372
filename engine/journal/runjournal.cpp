#include "engine/journal/runjournal.h"

#include "runtime/runtimeerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace inkwright {

namespace {

// 2026-12-13T10-15-02.123Z.tsv: the names sort as the runs began.
const QString NameFormat = QStringLiteral("yyyy-MM-ddTHH-mm-ss.zzz'Z.tsv'");

bool isJournalName(const QString& name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d-\\d\\d-\\d\\d\\.\\d{3}Z\\.tsv$"));
    return pattern.match(name).hasMatch();
}

void removeOldJournals(const QString& folder)
{
    const QStringList journals = JournalsIn(folder);
    for (qsizetype i = 0; i + KeptJournals < journals.size(); ++i) {
        QFile::remove(journals[i]);
    }
}

// A journal under the first free name from `start` on, a millisecond later for each name
// that another run took.
JournalFile createJournal(const QString& folder, QDateTime start)
{
    for (;;) {
        const QString path = folder + u'/' + start.toUTC().toString(NameFormat);
        try {
            return JournalFile(
                path, JournalFile::Creation::Exclusive, JournalFile::Copies::Described);
        } catch (const RunTimeError&) {
            if (!QFileInfo::exists(path)) {
                throw;
            }
        }
        start = start.addMSecs(1);
    }
}

} // namespace

QString RunsFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state)) {
        state = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return state + QStringLiteral("/inkwright/runs");
}

QStringList JournalsIn(const QString& folder)
{
    QStringList journals;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        if (isJournalName(name)) {
            journals << dir.filePath(name);
        }
    }
    return journals;
}

QString NewestJournal(const QString& folder)
{
    const QStringList journals = JournalsIn(folder);
    return journals.isEmpty() ? QString() : journals.constLast();
}

std::unique_ptr<RunJournal> RunJournal::Begin(const QString& folder, const QDateTime& start)
{
    if (!QDir().mkpath(folder)) {
        throw RunTimeError(QStringLiteral("Cannot create the folder %1").arg(folder));
    }
    std::unique_ptr<RunJournal> journal(new RunJournal(createJournal(folder, start)));
    removeOldJournals(folder);
    return journal;
}

} // namespace inkwright
