#pragma once

#include "engine/rename/renamemode.h"

#include <QString>

class QComboBox;

namespace inkwright {

// The caption of `mode`'s entry in the window's rename-mode list; `mode` must not be None.
QString RenameModeCaption(RenameMode mode);

// The mode selected in `list`; None while nothing is.
RenameMode SelectedRenameMode(const QComboBox& list);
// Selects `mode` in `list`; None clears the selection.
void SelectRenameMode(QComboBox& list, RenameMode mode);

} // namespace inkwright
