#pragma once

#include <QIODevice>
#include <QString>

namespace inkwright {

// `inkwright-rename --undo [JOURNAL]`: removes the copies of the run of `journal` (empty: the
// newest journal) that are still as they were written. Writes "removed TARGET" per removed copy
// and "gone TARGET" per copy already gone on `out` (NUL-terminated and unescaped with
// `nullSeparated`) and "kept TARGET: REASON" per copy left alone on `err`. Returns 0 when every
// copy is removed or already gone, else 1 (also when the journal is refused).
int UndoCommand(const QString& journal, bool nullSeparated, QIODevice& out, QIODevice& err);

} // namespace inkwright
