#pragma once

#include "engine/journal/journalfile.h"
#include "engine/rename/renameoutcome.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

namespace inkwright {

// How many journals the runs folder keeps; older ones are removed when a run begins.
inline constexpr int KeptJournals = 100;

// The folder of the run journals: $XDG_STATE_HOME/inkwright/runs, or
// ~/.local/state/inkwright/runs when that is not set to an absolute path.
QString RunsFolder();

// The journal files in `folder`, oldest first.
QStringList JournalsIn(const QString& folder);

// The newest journal in `folder`; empty when there is none.
QString NewestJournal(const QString& folder);

// The record of one run that writes copies, kept in the runs folder under the run's start time.
// The window and the command line begin one per run, record each document's outcome as it is
// made and finish it when the run ends or is stopped; a run that is killed leaves its records.
class RunJournal
{
public:
    // Creates the folder and a new journal named after `start` (in UTC), then removes all but
    // the newest KeptJournals. Throws RunTimeError when the journal cannot be created.
    static std::unique_ptr<RunJournal> Begin(const QString& folder, const QDateTime& start);

    // Throws RunTimeError when the record cannot be written.
    void record(const RenameOutcome& outcome) { m_file.record(outcome); }
    // Throws RunTimeError when the records cannot be written through.
    void finish() { m_file.finish(); }

    const QString& path() const { return m_file.path(); }

private:
    explicit RunJournal(JournalFile file)
        : m_file(std::move(file))
    { }

    JournalFile m_file;
};

} // namespace inkwright
