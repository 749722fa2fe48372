#include "cli/undocommand.h"

#include "engine/files/pathbytes.h"
#include "engine/journal/runsfolder.h"
#include "engine/journal/undo.h"
#include "engine/journal/undonemark.h"
#include "runtime/runtimeerror.h"

namespace inkwright {

namespace {

// The journal to undo: the one given, else the newest in the runs folder, which is made private
// first (journals of earlier versions were readable by everyone).
QString journalToUndo(const QString& given)
{
    if (!given.isEmpty()) {
        return given;
    }
    TightenRunsFolder(RunsFolder());
    return NewestJournal(RunsFolder());
}

} // namespace

int UndoCommand(const QString& journal, bool nullSeparated, QIODevice& out, QIODevice& err)
{
    bool someKept = false;
    const auto show = [&](const UndoStep& step) {
        if (step.result == UndoStep::Result::Kept) {
            someKept = true;
            err.write("kept " + EscapedPath(step.target) + ": " + EscapedPath(step.reason) + '\n');
            return;
        }
        const QByteArray word = step.result == UndoStep::Result::Removed ? "removed " : "gone ";
        out.write(nullSeparated ? word + BytesOfPath(step.target) + '\0'
                                : word + EscapedPath(step.target) + '\n');
    };
    try {
        const QString path = journalToUndo(journal);
        if (path.isEmpty()) {
            err.write(
                "inkwright-rename: there is no run to undo in " + EscapedPath(RunsFolder()) + '\n');
            return 1;
        }
        UndoRun(ReadJournalToUndo(path), show);
        // A run of the runs folder is then not offered again by the window.
        if (journal.isEmpty()) {
            MarkUndone(path);
        }
    } catch (const RunTimeError& error) {
        err.write("inkwright-rename: " + EscapedPath(error.description()) + '\n');
        return 1;
    }
    return someKept ? 1 : 0;
}

} // namespace inkwright
