#include "cli/undocommand.h"

#include "engine/files/pathbytes.h"
#include "engine/journal/runjournal.h"
#include "engine/journal/undo.h"
#include "runtime/runtimeerror.h"

namespace inkwright {

int UndoCommand(const QString& journal, bool nullSeparated, QIODevice& out, QIODevice& err)
{
    const QString path = journal.isEmpty() ? NewestJournal(RunsFolder()) : journal;
    if (path.isEmpty()) {
        err.write(
            "inkwright-rename: there is no run to undo in " + EscapedPath(RunsFolder()) + '\n');
        return 1;
    }
    bool someKept = false;
    const auto show = [&](const UndoStep& step) {
        if (step.result == UndoStep::Result::Removed) {
            out.write(nullSeparated ? "removed " + BytesOfPath(step.target) + '\0'
                                    : "removed " + EscapedPath(step.target) + '\n');
            return;
        }
        someKept = someKept || step.result == UndoStep::Result::Kept;
        err.write("kept " + EscapedPath(step.target) + ": " + step.reason.toUtf8() + '\n');
    };
    try {
        UndoRun(path, show);
    } catch (const RunTimeError& error) {
        err.write("inkwright-rename: " + error.description().toUtf8() + '\n');
        return 1;
    }
    return someKept ? 1 : 0;
}

} // namespace inkwright
