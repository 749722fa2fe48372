/*
 * Builds the main window from its services, wires its buttons and the list's context menu, and
 * starts renames, previews and undos from them. The constructor sizes the window, sets how far it
 * may shrink and connects everything. load hands the window to MainWindowLoad, and showInPlace
 * restores the saved place. runOnRows brackets each run or preview by switching the menu's
 * actions. closeEvent either ends the program or, during a run, asks the run to stop and leaves
 * the ending to runOnRows once the work returns.
 */
#include "app/mainwindow.h"

#include "app/destinationbrowse.h"
#include "app/help.h"
#include "app/mainwindowload.h"
#include "app/previewdialog.h"
#include "app/twips.h"
#include "app/undolastrun.h"
#include "app/windowplace.h"
#include "engine/journal/runsfolder.h"
#include "engine/journal/undonemark.h"
#include "filelist/filelistview.h"
#include "platform/settingsschema.h"
#include "runtime/procedures.h"
#include "runtime/steprunner.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

namespace inkwright {

// Members are built in declaration order, which this list follows. Each part takes references to
// parts built before it, such as the run taking the run window, the rename services and the
// preview callback, so reordering the header's members would hand out references to unbuilt
// objects.
MainWindow::MainWindow(MainWindowServices& services)
    : m_services(services)
    , m_pointer(*this)
    , m_controls(CreateMainWindowControls(*this, m_pointer, services.programFolder))
    , m_choices(m_controls)
    , m_runWindow(m_controls, m_pointer)
    , m_renameServices { services.word, m_choices, services.errors, services.writer }
    , m_run(m_runWindow,
          { services.dialogs, services.errors, services.pump, m_renameServices, services.runsFolder,
              [this](const QList<RenameOutcome>& outcomes) { showPreview(outcomes); },
              services.settings, services.endOfRun })
    , m_choiceSettings(m_controls, services.settings, services.errors)
    , m_samples(services.programFolder.filePath(QStringLiteral("Samples")), services.settings,
          services.pump, services.codePage)
    , m_sampleList(m_controls)
    , m_pointerFeedback(m_pointer, this)
    , m_adders(*this, m_pointer, *m_controls.fileList,
          { services.dialogs, services.settings, services.folderBrowser, services.errors,
              services.pump, services.openFileDialog, services.folderReader, services.codePage,
              [this](int files) { showAlreadyListed(files); } })
{
    const QSize designed(Twips(8040), Twips(8070));
    resize(designed);
    LetMainWindowGrow(*this, m_controls);
    // The list gives up its height first, so that the window fits a low screen (1600x1000 at a
    // scale of 2 leaves some 460 logical pixels).
    constexpr int LowestList = 48;
    // Only the height can shrink, by the list's height less 48. For example, a list 300 pixels
    // high lets the window get 252 pixels lower than designed.
    setMinimumSize(designed - QSize(0, m_controls.fileList->height() - LowestList));
    connectHandlers();
    addListActions();
    watchPointer();
}

bool MainWindow::load()
{
    const bool loaded = MainWindowLoad(*this, m_controls, m_pointer, m_services, m_samples).run();
    // Called whether the load succeeded or not, so a failed load ends the run services just as a
    // finished run does.
    m_services.endOfRun();
    return loaded;
}

void MainWindow::showInPlace()
{
    // Every screen's free area is collected, so that OpeningPlace can check the remembered place
    // against each of them.
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens << screen->availableGeometry();
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    std::optional<QRect> remembered;
    // A setting that cannot be read counts as no remembered place.
    try {
        remembered = WindowPlaceFrom(ReadSetting(m_services.settings, Settings::WindowGeometry));
    } catch (const RunTimeError&) {
        remembered.reset();
    }
    // Without a primary screen, a rectangle of the window's own size at the origin is used as the
    // screen's area.
    const QRect place = OpeningPlace(remembered, size(), minimumSize(), screens,
        primary ? primary->availableGeometry() : QRect(QPoint(), size()));
    resize(place.size());
    move(place.topLeft());
    show();
}

// Kept where settings can be written; a store that cannot be written has said so already.
void MainWindow::rememberPlace()
{
    try {
        // The window's position and inner size are stored; showInPlace feeds this pair back
        // through resize and move.
        WriteSetting(
            m_services.settings, Settings::WindowGeometry, WindowPlaceText(QRect(pos(), size())));
    } catch (const RunTimeError&) {
        return;
    }
}

void MainWindow::connectHandlers()
{
    connect(
        m_controls.addFilesButton, &QPushButton::clicked, this, [this] { m_adders.addFiles(); });
    connect(
        m_controls.startRenamingButton, &QPushButton::clicked, this, [this] { startRenaming(); });
    connect(m_controls.clearListButton, &QPushButton::clicked, this, [this] { clearList(); });
    connect(m_controls.loadSamplesButton, &QPushButton::clicked, this, [this] { loadSamples(); });
    connect(m_controls.helpButton, &QPushButton::clicked, this, [this] { showHelp(); });
    connect(m_controls.addAllButton, &QPushButton::clicked, this, [this] { m_adders.addAll(); });
    const FileListModel* rows = &m_controls.fileList->rows();
    // The count under the list follows every way the rows change: insertion, removal and reset.
    connect(rows, &FileListModel::rowsInserted, this, &MainWindow::showRowCount);
    connect(rows, &FileListModel::rowsRemoved, this, &MainWindow::showRowCount);
    connect(rows, &FileListModel::modelReset, this, &MainWindow::showRowCount);
    connect(m_controls.browseDestinationButton, &QPushButton::clicked, this, [this] {
        BrowseForDestination(*this, *m_controls.destinationFolderEdit, m_services.settings,
            m_services.folderBrowser, m_services.errors);
    });
}

// The list's context menu; its shortcuts work anywhere in the window.
void MainWindow::addListActions()
{
    FileListView& list = *m_controls.fileList;
    // The right-click menu is built from the list's actions, in the order they are added below.
    list.setContextMenuPolicy(Qt::ActionsContextMenu);
    m_previewAction = new QAction(QStringLiteral("Preview new names..."), &list);
    m_previewAction->setShortcut(QKeySequence(Qt::Key_F5));
    // Preview and start both go through runOnRows, so they share its guard against a second run
    // and its switching of the actions.
    connect(m_previewAction, &QAction::triggered, this, [this] { runOnRows(&RenameRun::preview); });
    m_stopAction = new QAction(QStringLiteral("Stop after this document"), &list);
    m_stopAction->setShortcut(QKeySequence(Qt::Key_Escape));
    // Stop is offered only while runOnRows has work going.
    m_stopAction->setEnabled(false);
    connect(m_stopAction, &QAction::triggered, this, [this] { m_run.stopAfterCurrentDocument(); });
    m_undoAction = new QAction(QStringLiteral("Remove the copies of the last run..."), &list);
    connect(m_undoAction, &QAction::triggered, this, &MainWindow::removeCopiesOfLastRun);
    m_earlierRunsAction = new QAction(QStringLiteral("Remove the copies of an earlier run"), &list);
    auto* earlierRuns = new QMenu(&list);
    m_earlierRunsAction->setMenu(earlierRuns);
    // The submenu is refilled each time it opens, so it shows the journals as they are at that
    // moment.
    connect(
        earlierRuns, &QMenu::aboutToShow, this, [this, earlierRuns] { listRuns(*earlierRuns); });
    auto* remove = new QAction(QStringLiteral("Remove from list"), &list);
    connect(remove, &QAction::triggered, &list, &FileListView::removeSelectedRow);
    list.addActions({ m_previewAction, m_stopAction, m_undoAction, m_earlierRunsAction, remove });
    // Help belongs to the window, not to the list, so it does not appear in the context menu.
    auto* help = new QAction(QStringLiteral("Help"), this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    connect(help, &QAction::triggered, this, &MainWindow::showHelp);
    addAction(help);
    for (QAction* action : list.actions()) {
        action->setShortcutContext(Qt::WindowShortcut);
    }
}

void MainWindow::startRenaming()
{
    runOnRows(&RenameRun::start);
}

// A run or a preview: only the stop is offered meanwhile, and what served it ends with it.
void MainWindow::runOnRows(void (RenameRun::*work)())
{
    // A second run is never started inside one that is still going.
    if (m_run.inProgress()) {
        return;
    }
    m_stopAction->setEnabled(true);
    m_previewAction->setEnabled(false);
    m_undoAction->setEnabled(false);
    m_earlierRunsAction->setEnabled(false);
    (m_run.*work)();
    m_stopAction->setEnabled(false);
    m_previewAction->setEnabled(true);
    m_undoAction->setEnabled(true);
    m_earlierRunsAction->setEnabled(true);
    // Set by closeEvent during this work, so the program ends only after the work has returned.
    if (m_endWhenRunEnds) {
        endProgram();
    }
}

void MainWindow::showPreview(const QList<RenameOutcome>& outcomes)
{
    PreviewDialog dialog(outcomes, this);
    dialog.exec();
}

// The window's own last run, else the newest recorded one (a run of an earlier session or of
// the command line); a run undone already is not offered again.
void MainWindow::removeCopiesOfLastRun()
{
    // Right after a run, the window's own journal is used even if a newer one exists. In a fresh
    // session, the newest journal in the runs folder is used.
    const QString journal = m_run.lastJournal().isEmpty() ? NewestJournal(m_services.runsFolder)
                                                          : m_run.lastJournal();
    // A missing journal, or one that was undone already, is passed on as an empty name.
    removeCopiesOf(journal.isEmpty() || IsUndone(journal) ? QString() : journal);
}

// Once the journals are private: earlier versions left them readable.
void MainWindow::removeCopiesOf(const QString& journal)
{
    try {
        // The runs folder is tightened before every removal, whichever undo entry is used.
        TightenRunsFolder(m_services.runsFolder);
        RemoveCopiesOfRun(journal, m_services.dialogs);
    } catch (const RunTimeError& error) {
        // A failure ends in a notice, and nothing is removed past the point where it occurred.
        ShowNotice(m_services.dialogs, error.description());
    }
}

// The newest runs not undone, each with when it began, where its copies went and how many.
void MainWindow::listRuns(QMenu& menu)
{
    // Up to 10 journals are requested. A run with no copies, or a journal that cannot be read,
    // gets no line, so fewer lines can show.
    constexpr int ListedRuns = 10;
    menu.clear();
    for (const QString& journal : UndoableJournals(m_services.runsFolder, ListedRuns)) {
        try {
            const RecordedRun run = ReadRecordedRun(journal);
            if (run.copies > 0) {
                // journal is captured by value, since the loop variable is gone by the time the
                // line is clicked.
                menu.addAction(RunLine(run), this, [this, journal] { removeCopiesOf(journal); });
            }
        } catch (const RunTimeError&) {
            continue;
        }
    }
    if (menu.isEmpty()) {
        // A disabled line keeps the submenu from opening empty.
        menu.addAction(QStringLiteral("No run is left to undo"))->setEnabled(false);
    }
}

void MainWindow::showRowCount()
{
    // The text is rebuilt from the list's count each time, which also drops any note
    // showAlreadyListed appended.
    m_controls.rowCount->setText(RowCountText(m_controls.fileList->rows().count()));
}

// After an addition, the count under the list says how many of its files were there already.
void MainWindow::showAlreadyListed(int files)
{
    showRowCount();
    if (files > 0) {
        // For example, an addition that found 2 files already listed leaves the count followed by
        // "; 2 files were already in the list".
        m_controls.rowCount->setText(m_controls.rowCount->text() + QStringLiteral("; ")
            + (files == 1 ? QStringLiteral("1 file was already in the list")
                          : QStringLiteral("%1 files were already in the list").arg(files)));
    }
}

void MainWindow::clearList()
{
    // Each of these handlers runs its work as one numbered step, so a failure is reported under
    // the handler's procedure and step.
    StepRunner step(m_services.errors, Steps::ClearList::Procedure);
    step.run(Steps::ClearList::Clear, [&] { m_controls.fileList->clearRows(); });
}

void MainWindow::loadSamples()
{
    StepRunner step(m_services.errors, Steps::LoadSamples::Procedure);
    step.run(Steps::LoadSamples::Load,
        [&] { m_samples.load(m_sampleList, m_services.dialogs, m_services.launcher); });
}

void MainWindow::showHelp()
{
    StepRunner step(m_services.errors, Steps::ShowHelp::Procedure);
    step.run(Steps::ShowHelp::Show, [&] {
        // The help window is modal and exists only while exec runs.
        HelpWindow help(m_services.dialogs, this);
        help.exec();
    });
}

// Buttons show the hand pointer; the window's own background and its frames the normal one.
void MainWindow::watchPointer()
{
    // Only these seven buttons are watched; a new button needs adding here to get the hand
    // pointer.
    for (QPushButton* button : { m_controls.addFilesButton, m_controls.startRenamingButton,
             m_controls.clearListButton, m_controls.browseDestinationButton,
             m_controls.addAllButton, m_controls.loadSamplesButton, m_controls.helpButton }) {
        m_pointerFeedback.watchButton(*button);
    }
    m_pointerFeedback.watchSurface(*this);
    for (QGroupBox* frame : { m_controls.renameModeFrame, m_controls.destinationFolderFrame,
             m_controls.saveOptionFrame }) {
        m_pointerFeedback.watchSurface(*frame);
    }
}

// Closing ends the program; during a run, once the current document is finished, so that no
// scratch file or half-written copy is left behind.
void MainWindow::closeEvent(QCloseEvent* event)
{
    // Accepted even during a run, so the window closes at once while the current document is
    // finished behind it.
    event->accept();
    // The place is stored on every close, whether a run is going or not.
    rememberPlace();
    if (m_run.inProgress()) {
        m_endWhenRunEnds = true;
        // Stopped with the silent notice, since the window is already closing.
        m_run.stopAfterCurrentDocument(RenameRun::StopNotice::Silent);
        return;
    }
    endProgram();
}

void MainWindow::endProgram()
{
    // The run services end first, then the program.
    m_services.endOfRun();
    m_services.programEnd.endNow();
}

} // namespace inkwright
