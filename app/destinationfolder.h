#pragma once

#include <QString>

namespace inkwright {

class Dialogs;

// The destination folder as typed, with a leading "~" (alone or before a separator) standing
// for the home folder, as a shell reads it.
QString ExpandedDestination(const QString& typed);

// True when `folder` exists now: it did, or the user agreed to create it and it was created.
// A folder that cannot be created is reported with the reason; declining ends quietly.
bool OfferToCreateFolder(const QString& folder, Dialogs& dialogs);

} // namespace inkwright
