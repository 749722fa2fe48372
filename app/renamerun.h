#pragma once

#include "engine/rename/renamefile.h"
#include "platform/dialogs.h"
#include "platform/mousepointer.h"
#include "runtime/errorreport.h"
#include "runtime/eventpump.h"
#include "runtime/procedures.h"
#include "runtime/steprunner.h"

#include <QString>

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
// then renames every row of the list in order and closes with "Done.". A failing statement is
// reported and the run goes on with the next one.
class RenameRun
{
public:
    RenameRun(RunWindow& window, RenameRunServices services);

    // Does nothing while a run is in progress (a click that arrives while the run waits).
    void start();

    bool inProgress() const { return m_inProgress; }

private:
    struct Numbers
    {
        QString x;
        QString y;
    };

    bool checksPass(StepRunner& step);
    QString askNumber(
        StepRunner& step, const QString& name, const Steps::StartRenaming::Question& question);
    void renameRows(StepRunner& step, const Numbers& numbers);
    void renameRow(StepRunner& step, int position, const Numbers& numbers);
    void finish(StepRunner& step);
    int progressFor(int position) const;

    RunWindow& m_window;
    RenameRunServices m_services;
    bool m_inProgress = false;
};

} // namespace inkwright
