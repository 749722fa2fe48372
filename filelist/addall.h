#pragma once

#include <QString>
#include <QStringView>

class QWidget;

namespace inkwright {

class Dialogs;
class ErrorReporter;
class FileListModel;
class FolderBrowser;
class FolderFiles;
class FolderWalk;
class PointerSetting;
class SettingsStore;

inline constexpr QStringView ExtensionPrompt
    = u"Enter file extension to load:\r\r(* for all files, txt for all txt files, doc for all doc "
      u"files, etc.)";
inline constexpr QStringView FolderPrompt = u"Please select folder:";

struct AddAllServices
{
    Dialogs& dialogs;
    SettingsStore& settings;
    FolderBrowser& folderBrowser;
    ErrorReporter& errors;
    // The window's pointer, which shows the hourglass while the folder is searched.
    PointerSetting& pointer;
    FolderWalk& walk;
    const FolderFiles& files;
};

// The extension Add All looks for, as people type it: "docx", ".docx", "*.docx" and "*.DOCX"
// all give "docx" (letter case is ignored in the search); "*" stays "*", every file.
QString ExtensionAsTyped(const QString& typed);

// Add All Word File(s) In Folder: asks for an extension and a folder (remembering both) and
// appends every file of that folder and of all folders below it whose extension matches, the
// folder's own files first, then level by level.
void AddAll(QWidget* owner, const AddAllServices& services, FileListModel& list);

} // namespace inkwright
