#pragma once

#include <QString>

namespace inkwright {

// What an earlier run of this user left behind when it was ended abruptly, removed once it is
// more than a day old (a younger one may belong to a run still going). Only names of the form
// the program makes are touched, and only when this user owns them. Each folder is swept once
// per process, however many writers ask.

// Scratch folders (.inkwright-XXXXXX) in the temporary folder, with the scratch copies in them.
void RemoveStaleScratchFolders(const QString& temporaryFolder);

// Copies never given their final name (.inkwright-XXXXXX.tmp) in a destination folder.
void RemoveStaleCopies(const QString& destinationFolder);

} // namespace inkwright
