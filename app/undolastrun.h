#pragma once

#include "platform/dialogs.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace inkwright {

// A recorded run as undo offers it.
struct RecordedRun
{
    QString journal;
    QDateTime start;
    // The folders its copies went to.
    QStringList folders;
    qsizetype copies = 0;
};

// The run of `journal`. Throws RunTimeError when the journal is refused (see ReadJournalToUndo)
// or cannot be read.
RecordedRun ReadRecordedRun(const QString& journal);

// "13/12/2026 10:15 into /home/ann/out: 403 copies", for a list of runs.
QString RunLine(const RecordedRun& run);

// The journals of the newest runs in `folder` that are not undone, newest first, at most `count`.
QStringList UndoableJournals(const QString& folder, int count);

// "Remove the copies of the last run...": names the run of `journal` (when it began, where its
// copies went, how many) and, once the user agrees, removes those that are still exactly as
// written; the copies changed since are kept and listed, the sources are never touched. The run
// is then marked undone. An empty `journal` means no run is left to undo. Throws RunTimeError
// when the journal is refused (see ReadJournalToUndo) or cannot be read.
void RemoveCopiesOfRun(const QString& journal, Dialogs& dialogs);

} // namespace inkwright
