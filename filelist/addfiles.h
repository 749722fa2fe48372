#pragma once

#include "platform/openfiledialog.h"

namespace inkwright {

class Dialogs;
class ErrorReporter;
class FileListModel;

inline constexpr QStringView AddFilesTitle = u"Add File(s) - Hold Ctrl to select multiple files";
inline constexpr QStringView TooManyFilesMessage
    = u"You've selected too many files to add.\r\rPlease try adding via the \"Add All\" button.";

// The name filters of the file-open dialog: every name whose extension begins with "do", every
// format the document readers take, and all files.
QStringList AddFilesFilters();

// Add Word File(s): appends the files the user picks in the file-open dialog, in the dialog's
// order, without any test.
void AddFiles(QWidget* owner, OpenFileDialog& dialog, Dialogs& dialogs, ErrorReporter& errors,
    FileListModel& list);

} // namespace inkwright
