#pragma once

#include "platform/dialogs.h"

#include <QString>

namespace inkwright {

// "Remove the copies of the last run...": says how many copies the run of `journal` made and,
// once the user agrees, removes those that are still exactly as written; the copies changed
// since are kept and listed, the sources are never touched. An empty `journal` means no run
// was recorded. Throws RunTimeError when the journal is refused (see ReadJournalToUndo) or
// cannot be read.
void RemoveCopiesOfRun(const QString& journal, Dialogs& dialogs);

} // namespace inkwright
