#pragma once

#include "app/outcomecounts.h"
#include "engine/journal/runjournal.h"
#include "engine/rename/renamefile.h"
#include "platform/dialogs.h"
#include "platform/mousepointer.h"
#include "platform/settingsstore.h"
#include "runtime/errorreport.h"
#include "runtime/eventpump.h"
#include "runtime/procedures.h"
#include "runtime/steprunner.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace inkwright {

class RunEnd;
struct RunNumbers;

// What the rename run reads and shows of the window, besides the rename choices.
class RunWindow
{
public:
    virtual ~RunWindow() = default;

    virtual int rowCount() const = 0;
    // The text of the row at `position` (1..rowCount()); throws RunTimeError for any other.
    virtual QString rowText(int position) const = 0;
    // Throws RunTimeError for a value outside 0..100.
    virtual void setProgressValue(int value) = 0;
    virtual void setProgressText(const QString& text) = 0;
    virtual void setPointer(MousePointer pointer) = 0;
    // Marks the row at `position` as the one being renamed and brings it into view.
    virtual void showWorkingRow(int position) = 0;
    // Shows on the row at `position` what became of its document; nothing when it was not
    // renamed at all.
    virtual void showOutcome(int position, const std::optional<RenameOutcome>& outcome) = 0;
};

struct RenameRunServices
{
    Dialogs& dialogs;
    ErrorReporter& errors;
    EventPump& pump;
    // The choices, word processor and writer each file is renamed with.
    RenameServices& rename;
    // Where each run's journal is kept.
    QString runsFolder;
    // Shows what a preview found, one outcome per row.
    std::function<void(const QList<RenameOutcome>&)> showPreview;
    // Where the X and Y last given are kept, for the boxes of the next run.
    SettingsStore& settings;
    // Ends what served the run (the office the reader started), once, before the run says how it
    // ended, or as it ends early.
    std::function<void()> endOfRun = [] {};
};

// "Start Renaming": checks that there is work and a usable destination, asks whether a running
// word processor may stay open, asks for the word count X (and the page Y in the page-Y mode),
// then renames every row of the list in order and closes with "Done." and the counts of its
// outcomes. Cancelling a number box ends the run before any document is touched. Each row shows
// its outcome, a document that failed gets one error report box that names it (with a check box
// that lets the rest of the run go on without further boxes), and the run's journal records every
// copy before it is named. When no journal can be kept, the user is asked once, before the run,
// whether to rename without a way to undo; a journal that cannot be written during the run
// stops it before its next copy, with a box that says why. A failing statement of the run
// itself is reported and the run goes on.
class RenameRun
{
public:
    RenameRun(RunWindow& window, RenameRunServices services);

    // Does nothing while a run is in progress (a click that arrives while the run waits).
    void start();
    // "Preview new names...": asks for X (and Y) as start() does and works out the name every
    // row's copy would get, writing nothing, then shows them. It counts as a run: it can be
    // stopped, and no other run starts meanwhile.
    void preview();

    bool inProgress() const { return m_inProgress; }

    // How a run that is asked to stop ends.
    enum class StopNotice { Shown, Silent };
    // Ends the run in progress once its current document is done: that document is finished
    // (its copy published, its scratch file removed and its outcome recorded) and no further
    // one is touched.
    void stopAfterCurrentDocument(StopNotice notice = StopNotice::Shown);

    // The journal of the last run of this window that made a copy; empty before the first.
    const QString& lastJournal() const { return m_lastJournal; }

private:
    enum class Kind { Write, Preview };

    void run(Kind kind);
    bool checksPass(StepRunner& step, Kind kind);
    // True when the run's journal can be kept, or the user agreed to run without one.
    bool journalAgreed();
    std::optional<RunNumbers> askNumbers(StepRunner& step);
    // True when the user agreed to create the missing destination folder, which the run then
    // creates once it starts.
    bool offerMissingFolder(StepRunner& step, const QString& folder);
    void renameRows(StepRunner& step, const RunNumbers& numbers, Kind kind);
    void renameRow(StepRunner& step, int position, const RunNumbers& numbers, Kind kind);
    std::optional<RenameOutcome> renameDocument(StepRunner& step, const QString& path,
        const RunNumbers& numbers, ResultWriter& writer, CopyLedger* ledger);
    void reportFailure(const RenameOutcome& outcome);
    void beginJournal(Kind kind);
    void record(const RenameOutcome& outcome);
    void finishJournal();
    bool journalFailed() const;
    void sayJournalFailed();
    void finish(StepRunner& step, Kind kind, RunEnd& end);
    void sayHowItEnded(StepRunner& step, Kind kind);
    int progressFor(int position) const;

    RunWindow& m_window;
    RenameRunServices m_services;
    bool m_inProgress = false;
    std::optional<StopNotice> m_stop;
    // Documents renamed by the run in progress, and how many it was to rename.
    int m_done = 0;
    int m_total = 0;
    OutcomeCounts m_counts;
    // The missing destination folder the user agreed to have created when the run starts.
    QString m_folderToCreate;
    // Once the user ticked it in a failure box, further failures of the run are only marked in
    // the list.
    bool m_failuresOnlyMarked = false;
    // Whether the run in progress keeps a journal, and the journal.
    bool m_keepJournal = true;
    std::unique_ptr<RunJournal> m_journal;
    QString m_lastJournal;
    // A preview's writer, which reserves the names it hands out, and what it found.
    std::unique_ptr<ResultWriter> m_previewWriter;
    QList<RenameOutcome> m_previewed;
};

// The plain reason of the failure that caused the others, with those of any further failure
// that did not follow from it, separated by "; ".
QString FailureReasons(const RenameOutcome& outcome);

// The text of the one error report a failed document gets: its path and FailureReasons.
QString DocumentFailureText(const RenameOutcome& outcome);

} // namespace inkwright
