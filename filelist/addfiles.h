#pragma once

#include "platform/openfiledialog.h"

namespace inkwright {

class Dialogs;
class ErrorReporter;
class FileListModel;
class SettingsStore;

inline constexpr QStringView AddFilesTitle = u"Add File(s) - Hold Ctrl to select multiple files";
inline constexpr QStringView TooManyFilesMessage
    = u"You've selected too many files to add.\r\rPlease try adding via the \"Add All\" button.";

// The name filters of the file-open dialog: every name whose extension begins with "do", every
// format the document readers take, and all files.
QStringList AddFilesFilters();
// The filter selected when the dialog opens: every format the readers take.
inline constexpr int ReadableDocumentsFilter = 1;

struct AddFilesServices
{
    OpenFileDialog& dialog;
    Dialogs& dialogs;
    ErrorReporter& errors;
    // Keeps the folder files were last added from, where the dialog opens next.
    SettingsStore& settings;
};

// Add Word File(s): appends the files the user picks in the file-open dialog, in the dialog's
// order, without any test.
void AddFiles(QWidget* owner, const AddFilesServices& services, FileListModel& list);

} // namespace inkwright
