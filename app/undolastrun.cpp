/*
 * Reads a run's journal into a RecordedRun, lists the runs that are not yet undone, and removes a
 * run's copies once the user agrees. RemoveCopiesOfRun parses the journal once and gives the same
 * parsed rows to RunOf, which builds the question, and to UndoRun, which reports each copy's
 * result to a callback that counts the results for the closing notice. The run is marked undone
 * only after the removals, and a failure to mark it is added to that notice instead of being
 * thrown.
 */
#include "app/undolastrun.h"

#include "engine/files/pathhelpers.h"
#include "engine/journal/runsfolder.h"
#include "engine/journal/undo.h"
#include "engine/journal/undonemark.h"
#include "runtime/runtimeerror.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace inkwright {

namespace {

// Beyond this many kept copies the notice names only how many more there are.
constexpr qsizetype ListedKeptCopies = 20;

// Numbers get the locale's digit grouping. Exactly 1 reads "1 copy"; every other count, zero
// included, takes the plural form.
QString Copies(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 copy")
                      : QStringLiteral("%1 copies").arg(QLocale().toString(count));
}

// Example: 3 removed, none gone and 25 kept gives "3 copies removed.", then the kept heading, the
// first 20 kept entries one per line, and "... and 5 more."; every break is a carriage return.
QString Summary(qsizetype removed, qsizetype gone, const QStringList& kept)
{
    QString text = Copies(removed) + QStringLiteral(" removed.");
    if (gone > 0) {
        text += QStringLiteral(" %1 already gone.").arg(Copies(gone));
    }
    if (kept.isEmpty()) {
        return text;
    }
    text += QStringLiteral("\r\r%1 kept, because they are no longer as the run left them:\r")
                .arg(Copies(kept.size()));
    text += kept.first(std::min(kept.size(), ListedKeptCopies)).join(u'\r');
    if (kept.size() > ListedKeptCopies) {
        text += QStringLiteral("\r... and %1 more.").arg(kept.size() - ListedKeptCopies);
    }
    return text;
}

// A run whose copies went to several folders, or to none, is named by its count, such as "3
// folders" or "0 folders".
QString WhenAndWhere(const RecordedRun& run)
{
    const QString when = run.start.isValid()
        ? QLocale().toString(run.start.toLocalTime(), QLocale::ShortFormat)
        : QStringLiteral("an unknown time");
    const QString where = run.folders.size() == 1
        ? run.folders.first()
        : QStringLiteral("%1 folders").arg(run.folders.size());
    return QStringLiteral("%1 into %2").arg(when, where);
}

// Only rows flagged as copies add a folder, and each folder is added once, in the order it first
// appears.
RecordedRun RunOf(const QString& journal, const ParsedJournal& parsed)
{
    RecordedRun run { journal, JournalStartTime(journal), {}, CopiesOf(parsed) };
    for (const JournalRow& row : parsed.rows) {
        QString folder = FolderOf(row.target);
        // Drops the last character of the folder text unless that character is the only one, so a
        // one-character folder is kept whole.
        if (folder.size() > 1) {
            folder.chop(1);
        }
        if (row.copy && !run.folders.contains(folder)) {
            run.folders << folder;
        }
    }
    return run;
}

} // namespace

RecordedRun ReadRecordedRun(const QString& journal)
{
    return RunOf(journal, ReadJournalToUndo(journal));
}
QString RunLine(const RecordedRun& run)
{
    return WhenAndWhere(run) + QStringLiteral(": ") + Copies(run.copies);
}

QStringList UndoableJournals(const QString& folder, int count)
{
    QStringList journals;
    const QStringList all = JournalsIn(folder);
    // Takes journals from the end of JournalsIn's list backwards and skips any that IsUndone
    // reports, stopping at `count`; a `count` of zero or less gives an empty list.
    for (auto it = all.crbegin(); it != all.crend() && journals.size() < count; ++it) {
        if (!IsUndone(*it)) {
            journals << *it;
        }
    }
    return journals;
}

void RemoveCopiesOfRun(const QString& journal, Dialogs& dialogs)
{
    if (journal.isEmpty()) {
        ShowNotice(dialogs, QStringLiteral("No run is left to undo."));
        return;
    }
    const ParsedJournal parsed = ReadJournalToUndo(journal);
    const RecordedRun run = RunOf(journal, parsed);
    // A run without copies is neither asked about nor marked undone.
    if (run.copies == 0) {
        ShowNotice(dialogs, QStringLiteral("That run made no copies."));
        return;
    }
    if (!AskYesNo(dialogs,
            QStringLiteral("Remove the %1 that the run of %2 made?\r\rCopies changed since are "
                           "kept. The original documents are not touched.")
                .arg(Copies(run.copies), WhenAndWhere(run)))) {
        return;
    }
    qsizetype removed = 0;
    qsizetype gone = 0;
    QStringList kept;
    // UndoRun reports each step to this callback; only kept copies carry their target and reason
    // into the notice.
    UndoRun(parsed, [&](const UndoStep& step) {
        switch (step.result) {
        case UndoStep::Result::Removed:
            ++removed;
            break;
        case UndoStep::Result::Gone:
            ++gone;
            break;
        case UndoStep::Result::Kept:
            kept << step.target + QStringLiteral(": ") + step.reason;
            break;
        }
    });
    QString summary = Summary(removed, gone, kept);
    // The removals have already happened here, so a failure to mark the run only adds its
    // description to the summary and the notice is still shown.
    try {
        MarkUndone(journal);
    } catch (const RunTimeError& error) {
        summary += QStringLiteral("\r\r") + error.description();
    }
    ShowNotice(dialogs, summary);
}

} // namespace inkwright
