#pragma once

#include "platform/folderbrowser.h"
#include "platform/settingsstore.h"
#include "runtime/errorreport.h"

class QLineEdit;
class QWidget;

namespace inkwright {

// The "..." button beside the destination folder: lets the user pick the folder, starting at
// the one in the box (the one picked last when the box names none that exists), and puts it in
// `destinationFolderEdit` with a trailing separator. Cancelling changes nothing.
void BrowseForDestination(QWidget& owner, QLineEdit& destinationFolderEdit, SettingsStore& settings,
    FolderBrowser& browser, ErrorReporter& errors);

} // namespace inkwright
