#pragma once

#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace inkwright {

class CaptionedProgressBar;
class FileListView;
class PointerSetting;
class ProgramFolder;

// The controls of the main window by their role. Their object names ("PushButton1", "Combo1",
// ...) stay those of the original design, since skin style sheets select controls by them.
struct MainWindowControls
{
    QPushButton* addFilesButton = nullptr;
    QPushButton* startRenamingButton = nullptr;
    QPushButton* clearListButton = nullptr;
    QPushButton* browseDestinationButton = nullptr; // "..."
    QPushButton* addAllButton = nullptr;
    QPushButton* loadSamplesButton = nullptr;
    QPushButton* helpButton = nullptr;
    FileListView* fileList = nullptr;
    QLabel* rowCount = nullptr; // under the list

    QGroupBox* renameModeFrame = nullptr; // "Options"
    QGroupBox* destinationFolderFrame = nullptr; // usable only while results go to the folder
    QGroupBox* saveOptionFrame = nullptr; // "Save Option"
    QComboBox* renameModeList = nullptr;
    QRadioButton* saveToFolderOption = nullptr;
    QRadioButton* saveBesideOriginalOption = nullptr;
    QLineEdit* destinationFolderEdit = nullptr;
    CaptionedProgressBar* progressBar = nullptr;
};

// Creates the controls on `window` in their design-time state: captions, object names, places,
// fonts and colours.
MainWindowControls CreateMainWindowControls(
    QWidget& window, PointerSetting& pointer, const ProgramFolder& programFolder);

// Lets the window grow from its designed size: the list takes the height, every control the
// width (the paired buttons half each).
void LetMainWindowGrow(QWidget& window, const MainWindowControls& controls);

// The count under the list: "No files", "1 file", "12 files".
QString RowCountText(int rows);

} // namespace inkwright
