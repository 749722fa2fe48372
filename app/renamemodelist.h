#pragma once

#include "engine/rename/renamemode.h"

#include <QStringList>

class QComboBox;

namespace inkwright {

// The entries of the window's rename-mode list, in the order of the modes' numbers.
QStringList RenameModeEntries();

// The mode selected in `list`; None while nothing is.
RenameMode SelectedRenameMode(const QComboBox& list);
// Selects `mode` in `list`; None clears the selection.
void SelectRenameMode(QComboBox& list, RenameMode mode);

} // namespace inkwright
