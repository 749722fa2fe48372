#pragma once

#include "engine/journal/copyremoval.h"
#include "engine/journal/journalformat.h"

#include <QString>

#include <functional>

namespace inkwright {

// The journal at `path`, read only when it is a regular file of the user's that no one else may
// read or write (as every journal is made): a journal decides which files are removed. Throws
// RunTimeError saying why it is refused or cannot be read.
ParsedJournal ReadJournalToUndo(const QString& path);

// How many copies the run of `journal` made: a copy recorded again under the next name, because
// its name was found taken, counts once.
qsizetype CopiesOf(const ParsedJournal& journal);

// Removes the copies that the run of `journal` made, each only while it is still the very file
// that was written (see RemoveCopy). Sources and changed copies are never touched. Reports every
// copy to `done`, in the journal's order; a name that was found taken is not reported, as the
// copy was recorded again under the next name.
void UndoRun(const ParsedJournal& journal, const std::function<void(const UndoStep&)>& done);

} // namespace inkwright
