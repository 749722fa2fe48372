#pragma once

#include "engine/rename/renamefile.h"
#include "platform/dialogs.h"
#include "platform/mousepointer.h"
#include "runtime/errorreport.h"
#include "runtime/eventpump.h"
#include "runtime/procedures.h"
#include "runtime/steprunner.h"

#include <QString>

#include <optional>

namespace inkwright {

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
    // Brings the row at `position` into view while it is being renamed.
    virtual void showRow(int position) = 0;
};

struct RenameRunServices
{
    Dialogs& dialogs;
    ErrorReporter& errors;
    EventPump& pump;
    // The choices, word processor and writer each file is renamed with.
    RenameServices& rename;
};

// "Start Renaming": checks that there is work and a usable destination, asks whether a running
// word processor may stay open, asks for the word count X (and the page Y in the page-Y mode),
// then renames every row of the list in order and closes with "Done.". Cancelling a number box
// ends the run before any document is touched. A failing statement is reported and the run
// goes on with the next one.
class RenameRun
{
public:
    RenameRun(RunWindow& window, RenameRunServices services);

    // Does nothing while a run is in progress (a click that arrives while the run waits).
    void start();

    bool inProgress() const { return m_inProgress; }

    // How a run that is asked to stop ends.
    enum class StopNotice { Shown, Silent };
    // Ends the run in progress once its current document is done: that document is finished
    // (its copy published, its scratch file removed) and no further one is touched.
    void stopAfterCurrentDocument(StopNotice notice = StopNotice::Shown);

private:
    struct Numbers
    {
        QString x;
        QString y;
    };

    // Whether a number below one is refused.
    enum Lowest { AcceptAnyNumber, RefuseBelowOne };

    bool checksPass(StepRunner& step);
    // True when the missing destination folder was created at the user's word.
    bool offerMissingFolder(StepRunner& step, const QString& folder);
    // X, and Y in the page-Y mode; nothing when the user cancelled a box.
    std::optional<Numbers> askNumbers(StepRunner& step);
    // Asks until the answer serves; nothing when the user cancelled.
    std::optional<QString> askNumber(StepRunner& step, const QString& name,
        const Steps::StartRenaming::Question& question, Lowest lowest);
    static QString refusalOf(const QString& answer, const QString& name, Lowest lowest);
    void renameRows(StepRunner& step, const Numbers& numbers);
    void sayHowItEnded(StepRunner& step);
    void renameRow(StepRunner& step, int position, const Numbers& numbers);
    void finish(StepRunner& step);
    int progressFor(int position) const;

    RunWindow& m_window;
    RenameRunServices m_services;
    bool m_inProgress = false;
    std::optional<StopNotice> m_stop;
    // Documents renamed by the run in progress, and how many it was to rename.
    int m_done = 0;
    int m_total = 0;
};

} // namespace inkwright
