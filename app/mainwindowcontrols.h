#pragma once

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace inkwright {

class CaptionedProgressBar;
class FileListView;
class PointerSetting;
class ProgramFolder;

// The controls of the main window, named as the window's handlers know them.
struct Form1Controls
{
    QPushButton* pushButton1 = nullptr; // Add Word File(s)
    QPushButton* pushButton2 = nullptr; // Start Renaming
    QPushButton* pushButton3 = nullptr; // Clear List
    QPushButton* pushButton4 = nullptr; // ... (destination browse)
    QPushButton* pushButton5 = nullptr; // Add All Word File(s) In Folder
    QPushButton* pushButton6 = nullptr; // Load Sample/Example Files
    QPushButton* pushButton7 = nullptr; // Help
    FileListView* listView1 = nullptr;
    QGroupBox* frame1 = nullptr; // Options
    QGroupBox* frame2 = nullptr; // destination folder, usable only with option1
    QGroupBox* frame5 = nullptr; // Save Option
    QComboBox* combo1 = nullptr; // rename mode
    QRadioButton* option1 = nullptr; // results to the destination folder
    QRadioButton* option2 = nullptr; // results beside each original
    QLineEdit* text1 = nullptr; // destination folder
    CaptionedProgressBar* progressBar1 = nullptr;
};

// Creates the controls on `form` in their design-time state: captions, object names, places,
// fonts and colours.
Form1Controls CreateForm1Controls(
    QWidget& form, PointerSetting& pointer, const ProgramFolder& programFolder);

} // namespace inkwright
