#include "app/renamerun.h"

#include "app/wordchecks.h"
#include "engine/files/fileops.h"
#include "engine/files/pathhelpers.h"
#include "runtime/legacyerrors.h"
#include "runtime/numerictext.h"

namespace inkwright {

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

} // namespace

RenameRun::RenameRun(RunWindow& window, RenameRunServices services)
    : m_window(window)
    , m_services(services)
{ }

void RenameRun::start()
{
    if (m_inProgress) {
        return;
    }
    const InProgress flag(m_inProgress);
    StepRunner step(m_services.errors, RunSteps::Procedure);
    if (!checksPass(step)) {
        return;
    }
    Numbers numbers;
    numbers.x = askNumber(step, QStringLiteral("X"), RunSteps::AskWordCount);
    bool pageYMode = false;
    step.run(RunSteps::ReadRenameMode,
        [&] { pageYMode = m_services.rename.choices.renameMode() == RenameMode::PageY; });
    if (pageYMode) {
        numbers.y = askNumber(step, QStringLiteral("Y"), RunSteps::AskPageNumber);
    }
    renameRows(step, numbers);
    finish(step);
}

bool RenameRun::checksPass(StepRunner& step)
{
    bool empty = false;
    step.run(RunSteps::CountRowsToCheck, [&] { empty = m_window.rowCount() == 0; });
    if (empty) {
        step.run(RunSteps::SayNoFiles,
            [&] { ShowNotice(m_services.dialogs, QStringLiteral("No files added.")); });
        return false;
    }
    bool noFolder = false;
    step.run(RunSteps::CheckDestinationFolder, [&] {
        const RenameChoices& choices = m_services.rename.choices;
        noFolder = !FolderExists(choices.destinationFolder()) && !choices.saveBesideOriginal();
    });
    if (noFolder) {
        step.run(RunSteps::SayFolderMissing, [&] {
            ShowNotice(m_services.dialogs,
                QStringLiteral("Folder does not exist. Please select another folder."));
        });
        return false;
    }
    bool refused = false;
    step.run(RunSteps::CheckWordProcessorOpen,
        [&] { refused = CheckWordOpen(m_services.rename.word, m_services.dialogs); });
    return !refused;
}

QString RenameRun::askNumber(
    StepRunner& step, const QString& name, const Steps::StartRenaming::Question& question)
{
    QString answer;
    bool numeric = false;
    while (!numeric) {
        step.run(question.ask, [&] {
            answer = m_services.dialogs.inputBox({ QStringLiteral("Enter ") + name,
                QStringLiteral("Input ") + name, QStringLiteral("1") });
        });
        step.run(question.checkNumeric, [&] { numeric = IsNumeric(answer); });
        if (!numeric) {
            step.run(question.mustBeNumeric,
                [&] { ShowNotice(m_services.dialogs, QStringLiteral("Must be numeric.")); });
        }
    }
    return answer;
}

void RenameRun::renameRows(StepRunner& step, const Numbers& numbers)
{
    int rows = 0;
    step.run(RunSteps::CountRows, [&] { rows = m_window.rowCount(); });
    for (int position = 1; position <= rows; ++position) {
        renameRow(step, position, numbers);
    }
}

void RenameRun::renameRow(StepRunner& step, int position, const Numbers& numbers)
{
    QString path;
    // A row that is gone (removed while the run waited) is skipped rather than renamed under
    // another row's path.
    if (!step.run(RunSteps::ReadRow, [&] { path = m_window.rowText(position); })) {
        return;
    }
    step.run(RunSteps::ShowProgress, [&] { m_window.setProgressValue(progressFor(position)); });
    step.run(RunSteps::ShowFileName,
        [&] { m_window.setProgressText(QStringLiteral("Processing: ") + FileNameOf(path)); });
    step.run(RunSteps::ProcessEvents, [&] { m_services.pump.processEvents(); });
    step.run(RunSteps::ShowBusy, [&] { m_window.setPointer(MousePointer::Hourglass); });
    if (numbers.y.isEmpty()) {
        step.run(RunSteps::RenameWithoutPage,
            [&] { RenameFile(path, ToInteger32(numbers.x), 0, m_services.rename); });
    } else {
        step.run(RunSteps::RenameWithPage, [&] {
            RenameFile(path, ToInteger32(numbers.x), ToInteger32(numbers.y), m_services.rename);
        });
    }
    step.run(RunSteps::StayBusy, [&] { m_window.setPointer(MousePointer::Hourglass); });
}

int RenameRun::progressFor(int position) const
{
    const int count = m_window.rowCount();
    if (count == 0) {
        throw LegacyErrors::DivisionByZero();
    }
    return int(double(position) / double(count) * 100.0);
}

void RenameRun::finish(StepRunner& step)
{
    step.run(RunSteps::ShowNotBusy, [&] { m_window.setPointer(MousePointer::Default); });
    step.run(RunSteps::ResetProgress, [&] { m_window.setProgressValue(0); });
    step.run(RunSteps::ResetProgressText,
        [&] { m_window.setProgressText(QStringLiteral("Progress Bar")); });
    step.run(RunSteps::SayDone, [&] { ShowNotice(m_services.dialogs, QStringLiteral("Done.")); });
}

} // namespace inkwright
