#pragma once

#include "app/choicesettings.h"
#include "app/mainwindowadapters.h"
#include "app/mainwindowcontrols.h"
#include "app/mainwindowservices.h"
#include "app/pointerfeedback.h"
#include "app/renamerun.h"
#include "engine/rename/renamefile.h"
#include "filelist/filelistadders.h"
#include "platform/windowpointer.h"
#include "startup/samplefiles.h"

#include <QWidget>

class QAction;
class QMenu;

namespace inkwright {

// The program's only window: the file list with its buttons, the rename mode, the save options
// with the destination folder, "Start Renaming" and the progress bar. Closing it ends the
// program at once.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(MainWindowServices& services);

    // The window's load; false when the program must end instead of showing the window.
    bool load();
    // Shows the window where it was last closed, on a screen where that place lies; else
    // centred on the primary screen and no larger than it.
    void showInPlace();

    const MainWindowControls& controls() const { return m_controls; }
    PointerSetting& pointer() { return m_pointer; }
    const RenameRun& renameRun() const { return m_run; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void connectHandlers();
    void addListActions();
    void startRenaming();
    void runOnRows(void (RenameRun::*work)());
    void showPreview(const QList<RenameOutcome>& outcomes);
    void removeCopiesOfLastRun();
    void removeCopiesOf(const QString& journal);
    void listRuns(QMenu& menu);
    void endProgram();
    void rememberPlace();
    void showRowCount();
    void showAlreadyListed(int files);
    void clearList();
    void loadSamples();
    void showHelp();
    void watchPointer();

    MainWindowServices& m_services;
    WindowPointer m_pointer;
    MainWindowControls m_controls;
    MainWindowChoices m_choices;
    MainWindowRunWindow m_runWindow;
    RenameServices m_renameServices;
    RenameRun m_run;
    ChoiceSettings m_choiceSettings;
    SampleFiles m_samples;
    MainWindowSampleList m_sampleList;
    PointerFeedback m_pointerFeedback;
    FileListAdders m_adders;
    QAction* m_previewAction = nullptr;
    QAction* m_stopAction = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_earlierRunsAction = nullptr;
    // The window was closed during a run: the program ends when the current document is done.
    bool m_endWhenRunEnds = false;
};

} // namespace inkwright
