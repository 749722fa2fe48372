#pragma once

#include "runtime/errorreport.h"
#include "platform/folderbrowser.h"
#include "platform/settingsstore.h"

class QLineEdit;
class QWidget;

namespace inkwright {

// The "..." button beside the destination folder: lets the user pick the folder, starting at
// the one picked last, and puts it in `text1` with a trailing separator. Cancelling changes
// nothing.
void BrowseForDestination(QWidget& owner, QLineEdit& text1, SettingsStore& settings,
    FolderBrowser& browser, ErrorReporter& errors);

} // namespace inkwright
