#pragma once

#include <QString>

namespace inkwright {

class Dialogs;

// The destination folder as typed, with a leading "~" (alone or before a separator) standing
// for the home folder, as a shell reads it.
QString ExpandedDestination(const QString& typed);

// True when the user agrees to create the missing `folder`.
bool AskToCreateFolder(const QString& folder, Dialogs& dialogs);

// True when `folder` exists now: it did, or it was created. A folder that cannot be created is
// reported with the reason.
bool CreateFolder(const QString& folder, Dialogs& dialogs);

} // namespace inkwright
