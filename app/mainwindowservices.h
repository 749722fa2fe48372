#pragma once

#include "engine/journal/runjournal.h"
#include "engine/rename/resultwriter.h"
#include "engine/word/wordautomation.h"
#include "platform/dialogs.h"
#include "platform/folderbrowser.h"
#include "platform/launcher.h"
#include "platform/posixfolderreader.h"
#include "platform/programend.h"
#include "platform/programfolder.h"
#include "platform/qtopenfiledialog.h"
#include "platform/settingsstore.h"
#include "runtime/codepage.h"
#include "runtime/errorreport.h"
#include "runtime/eventpump.h"
#include "startup/skin.h"
#include "startup/vendorpage.h"

#include <functional>

namespace inkwright {

// The services the main window works with; the program passes the desktop's, tests their fakes.
struct MainWindowServices
{
    SettingsStore& settings;
    Dialogs& dialogs;
    ErrorReporter& errors;
    FolderBrowser& folderBrowser;
    EventPump& pump;
    WordAutomation& word;
    ResultWriter& writer;
    Launcher& launcher;
    RandomSource& random;
    SkinControl& skin;
    ProgramEnd& programEnd;
    ProgramFolder programFolder;
    const CodePage& codePage = CodePage::system();
    OpenFileDialog& openFileDialog = QtOpenFileDialog::instance();
    const FolderReader& folderReader = PosixFolderReader::local();
    // Where each run's journal is kept.
    QString runsFolder = RunsFolder();
    // Ends what served one run and must not outlive it: the office the reader started.
    std::function<void()> endOfRun = [] {};
};

} // namespace inkwright
