#include "app/renamerun.h"

#include "app/destinationfolder.h"
#include "app/runnumbers.h"
#include "app/wordchecks.h"
#include "engine/files/fileops.h"
#include "engine/files/pathhelpers.h"
#include "engine/rename/dryrunresultwriter.h"
#include "platform/messageboxerrorreporter.h"
#include "platform/settingsschema.h"
#include "runtime/legacyerrors.h"
#include "runtime/numerictext.h"

#include <QLocale>

namespace inkwright {

// Calls `end` once: when asked, else on the way out of the run.
class RunEnd
{
public:
    explicit RunEnd(const std::function<void()>& end)
        : m_end(end)
    { }
    ~RunEnd() { now(); }
    RunEnd(const RunEnd&) = delete;
    RunEnd& operator=(const RunEnd&) = delete;

    void now()
    {
        if (!m_done) {
            m_done = true;
            m_end();
        }
    }

private:
    const std::function<void()>& m_end;
    bool m_done = false;
};

namespace {

namespace RunSteps = Steps::StartRenaming;

// Clears the run-in-progress flag on every way out of the run.
class InProgress
{
public:
    explicit InProgress(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~InProgress() { m_flag = false; }
    InProgress(const InProgress&) = delete;
    InProgress& operator=(const InProgress&) = delete;

private:
    bool& m_flag;
};

// A failure that only follows from an earlier one: a step on a word-processor object that a
// failed start or open left missing.
bool FollowsFromAnEarlierFailure(const RenameFailure& failure)
{
    return failure.description == LegacyErrors::ObjectNotSet().description();
}

// Writes to the run's journal, which keeps a failure as its RunJournal::failure(): the run then
// stops before its next copy and says why.
template<typename Write> void KeepingFailure(Write write)
{
    try {
        write();
    } catch (const RunTimeError&) {
        return;
    }
}

QString Counted(int number)
{
    return QLocale().toString(number);
}

} // namespace

QString FailureReasons(const RenameOutcome& outcome)
{
    QStringList reasons;
    for (const RenameFailure& failure : outcome.failures) {
        const bool followOn = !reasons.isEmpty() && FollowsFromAnEarlierFailure(failure);
        if (!followOn && !reasons.contains(failure.reason)) {
            reasons << failure.reason;
        }
    }
    return reasons.join(QStringLiteral("; "));
}

QString DocumentFailureText(const RenameOutcome& outcome)
{
    return outcome.source + QStringLiteral(": ") + FailureReasons(outcome);
}

RenameRun::RenameRun(RunWindow& window, RenameRunServices services)
    : m_window(window)
    , m_services(std::move(services))
{ }

void RenameRun::start()
{
    run(Kind::Write);
}

void RenameRun::preview()
{
    run(Kind::Preview);
}

void RenameRun::run(Kind kind)
{
    if (m_inProgress) {
        return;
    }
    const InProgress flag(m_inProgress);
    RunEnd end(m_services.endOfRun);
    m_stop.reset();
    StepRunner step(m_services.errors, RunSteps::Procedure);
    if (!checksPass(step, kind) || (kind == Kind::Write && !journalAgreed())) {
        return;
    }
    const std::optional<RunNumbers> numbers = askNumbers(step);
    if (!numbers
        || (!m_folderToCreate.isEmpty() && !CreateFolder(m_folderToCreate, m_services.dialogs))) {
        return;
    }
    renameRows(step, *numbers, kind);
    finish(step, kind, end);
}

// The boxes start at the X and Y last given; a store that cannot be written has said so itself.
std::optional<RunNumbers> RenameRun::askNumbers(StepRunner& step)
{
    SettingsStore& settings = m_services.settings;
    const std::optional<RunNumbers> numbers
        = AskRunNumbers(step, m_services.dialogs, m_services.rename.choices,
            { ReadSetting(settings, Settings::LastWordCount),
                ReadSetting(settings, Settings::LastPage) });
    if (!numbers) {
        return numbers;
    }
    try {
        WriteSetting(settings, Settings::LastWordCount, numbers->x);
        if (!numbers->y.isEmpty()) {
            WriteSetting(settings, Settings::LastPage, numbers->y);
        }
    } catch (const RunTimeError&) {
        // The store has warned of it already; the run goes on with the numbers given.
    }
    return numbers;
}

// A preview writes nothing, so it needs neither an existing destination nor a word
// processor's consent.
bool RenameRun::checksPass(StepRunner& step, Kind kind)
{
    bool empty = false;
    step.run(RunSteps::CountRowsToCheck, [&] { empty = m_window.rowCount() == 0; });
    if (empty) {
        step.run(RunSteps::SayNoFiles,
            [&] { ShowNotice(m_services.dialogs, QStringLiteral("No files added.")); });
        return false;
    }
    if (kind == Kind::Preview) {
        return true;
    }
    m_folderToCreate.clear();
    QString missingFolder;
    step.run(RunSteps::CheckDestinationFolder, [&] {
        const RenameChoices& choices = m_services.rename.choices;
        if (!FolderExists(choices.destinationFolder()) && !choices.saveBesideOriginal()) {
            missingFolder = choices.destinationFolder();
        }
    });
    if (!missingFolder.isNull() && !offerMissingFolder(step, missingFolder)) {
        return false;
    }
    bool refused = false;
    step.run(RunSteps::CheckWordProcessorOpen,
        [&] { refused = CheckWordOpen(m_services.rename.word, m_services.dialogs); });
    return !refused;
}

// A folder that is merely missing may be created once the run starts, after X and Y were given,
// so that a run cancelled before leaves no empty folder; no folder named, or a file in its place,
// gets the notice.
bool RenameRun::offerMissingFolder(StepRunner& step, const QString& folder)
{
    bool agreed = false;
    step.run(RunSteps::SayFolderMissing, [&] {
        if (folder.isEmpty() || FileExists(folder)) {
            ShowNotice(m_services.dialogs,
                QStringLiteral("Folder does not exist. Please select another folder."));
            return;
        }
        agreed = AskToCreateFolder(folder, m_services.dialogs);
    });
    if (agreed) {
        m_folderToCreate = folder;
    }
    return agreed;
}

bool RenameRun::journalAgreed()
{
    try {
        RunJournal::CheckFolder(m_services.runsFolder);
        m_keepJournal = true;
        return true;
    } catch (const RunTimeError& error) {
        m_keepJournal = false;
        return AskYesNo(m_services.dialogs,
            QStringLiteral("No run journal can be kept in %1: %2. Rename without a way to undo?")
                .arg(m_services.runsFolder, error.description()));
    }
}

void RenameRun::stopAfterCurrentDocument(StopNotice notice)
{
    if (m_inProgress && m_stop != StopNotice::Silent) {
        m_stop = notice;
    }
}

void RenameRun::renameRows(StepRunner& step, const RunNumbers& numbers, Kind kind)
{
    m_done = 0;
    m_total = 0;
    m_counts = {};
    m_failuresOnlyMarked = false;
    step.run(RunSteps::CountRows, [&] { m_total = m_window.rowCount(); });
    beginJournal(kind);
    if (kind == Kind::Preview) {
        m_previewWriter = std::make_unique<DryRunResultWriter>();
        m_previewed.clear();
    }
    for (int position = 1; position <= m_total && !m_stop && !journalFailed(); ++position) {
        renameRow(step, position, numbers, kind);
        m_done = position;
    }
    finishJournal();
    m_previewWriter.reset();
}

void RenameRun::renameRow(StepRunner& step, int position, const RunNumbers& numbers, Kind kind)
{
    QString path;
    // A row that is gone (removed while the run waited) is skipped rather than renamed under
    // another row's path.
    if (!step.run(RunSteps::ReadRow, [&] { path = m_window.rowText(position); })) {
        return;
    }
    step.run(RunSteps::ShowProgress, [&] { m_window.setProgressValue(progressFor(position)); });
    const QString doing
        = kind == Kind::Write ? QStringLiteral("Processing") : QStringLiteral("Previewing");
    step.run(RunSteps::ShowFileName, [&] {
        m_window.setProgressText(
            QStringLiteral("%1 / %2 %3: %4")
                .arg(Counted(position), Counted(m_total), doing, FileNameOf(path)));
        if (kind == Kind::Write) {
            m_window.showWorkingRow(position);
        }
    });
    step.run(RunSteps::ProcessEvents, [&] { m_services.pump.processEvents(); });
    step.run(RunSteps::ShowBusy, [&] { m_window.setPointer(MousePointer::Hourglass); });
    if (kind == Kind::Preview) {
        m_previewed << renameDocument(step, path, numbers, *m_previewWriter, nullptr)
                           .value_or(RenameOutcome { path, {}, RenameStatus::Failed, {}, {} });
    } else {
        const std::optional<RenameOutcome> outcome
            = renameDocument(step, path, numbers, m_services.rename.writer, m_journal.get());
        m_window.showOutcome(position, outcome);
        if (outcome) {
            m_counts.add(*outcome);
            reportFailure(*outcome);
            record(*outcome);
        } else {
            m_counts.addNotRenamed();
        }
    }
    step.run(RunSteps::StayBusy, [&] { m_window.setPointer(MousePointer::Hourglass); });
}

std::optional<RenameOutcome> RenameRun::renameDocument(StepRunner& step, const QString& path,
    const RunNumbers& numbers, ResultWriter& writer, CopyLedger* ledger)
{
    // The document's outcome carries its reports; the run shows one box for the document rather
    // than one per failed step.
    IgnoringErrorReporter held;
    RenameServices& shared = m_services.rename;
    RenameServices services { shared.word, shared.choices, held, writer, shared.style,
        shared.codePage, ledger };
    std::optional<RenameOutcome> outcome;
    if (numbers.y.isEmpty()) {
        step.run(RunSteps::RenameWithoutPage,
            [&] { outcome = RenameFile(path, ToInteger32(numbers.x), 0, services); });
    } else {
        step.run(RunSteps::RenameWithPage, [&] {
            outcome = RenameFile(path, ToInteger32(numbers.x), ToInteger32(numbers.y), services);
        });
    }
    return outcome;
}

// One box per failed document, under the procedure and statement of the failure that caused
// the others; the steps that only followed from it get none. Its check box lets a batch of
// thousands go on without someone at the keyboard.
void RenameRun::reportFailure(const RenameOutcome& outcome)
{
    if (outcome.failures.isEmpty() || m_failuresOnlyMarked) {
        return;
    }
    const RenameFailure& cause = outcome.failures.first();
    m_failuresOnlyMarked = m_services.dialogs.showMessageWithCheckBox(
        ErrorReportBox(
            { DocumentFailureText(outcome), cause.procedure, cause.statement, cause.code }),
        QStringLiteral("&Do not stop at further failures in this run"));
}

// Made with the run's first copy; a run that makes none leaves the last journal as it was.
void RenameRun::beginJournal(Kind kind)
{
    m_journal.reset();
    if (kind == Kind::Write && m_keepJournal) {
        m_journal = std::make_unique<RunJournal>(m_services.runsFolder);
    }
}

void RenameRun::record(const RenameOutcome& outcome)
{
    if (m_journal) {
        KeepingFailure([&] { m_journal->record(outcome); });
    }
}

void RenameRun::finishJournal()
{
    if (!m_journal) {
        return;
    }
    KeepingFailure([&] { m_journal->finish(); });
    if (!m_journal->path().isEmpty()) {
        m_lastJournal = m_journal->path();
    }
}

bool RenameRun::journalFailed() const
{
    return m_journal && !m_journal->failure().isEmpty();
}

// A journal that failed at the end only may have lost its records to a crash before they reached
// the disk; one that failed before stopped the run.
void RenameRun::sayJournalFailed()
{
    const QString text = m_done < m_total
        ? QStringLiteral("The run stopped after %1 of %2 documents: its journal cannot be written, "
                         "so no further copy could be undone.\r%3")
              .arg(Counted(m_done), Counted(m_total), m_journal->failure())
        : QStringLiteral("The journal of this run may not have reached the disk, so its copies "
                         "may not all be undone.\r%1")
              .arg(m_journal->failure());
    m_services.dialogs.showMessage({ text, {}, MessageButtons::Ok, MessageIcon::Warning });
}

int RenameRun::progressFor(int position) const
{
    const int count = m_window.rowCount();
    if (count == 0) {
        throw LegacyErrors::DivisionByZero();
    }
    return int(double(position) / double(count) * 100.0);
}

void RenameRun::finish(StepRunner& step, Kind kind, RunEnd& end)
{
    step.run(RunSteps::ShowNotBusy, [&] { m_window.setPointer(MousePointer::Default); });
    step.run(RunSteps::ResetProgress, [&] { m_window.setProgressValue(0); });
    step.run(RunSteps::ResetProgressText,
        [&] { m_window.setProgressText(QStringLiteral("Progress Bar")); });
    end.now();
    sayHowItEnded(step, kind);
}

// "Done." after every row; a stopped run says where it stopped, unless the program is ending.
// A preview shows what it found instead, as far as it got.
void RenameRun::sayHowItEnded(StepRunner& step, Kind kind)
{
    if (m_stop == StopNotice::Silent) {
        return;
    }
    if (kind == Kind::Preview) {
        m_services.showPreview(m_previewed);
        return;
    }
    step.run(RunSteps::SayDone, [&] {
        if (journalFailed()) {
            sayJournalFailed();
            return;
        }
        if (m_stop && m_done < m_total) {
            ShowNotice(m_services.dialogs,
                QStringLiteral("Stopped after %1 of %2 documents.")
                    .arg(Counted(m_done), Counted(m_total)));
            return;
        }
        ShowNotice(m_services.dialogs,
            QStringLiteral("Done.\r") + m_counts.line()
                + (m_counts.failed > 0 ? QStringLiteral(" (marked in the list).")
                                       : QStringLiteral(".")));
    });
}

} // namespace inkwright
