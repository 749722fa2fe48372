#include "app/renamerun.h"

#include "app/destinationfolder.h"
#include "app/wordchecks.h"
#include "engine/files/fileops.h"
#include "engine/files/pathhelpers.h"
#include "runtime/legacyerrors.h"
#include "runtime/numbers.h"
#include "runtime/numerictext.h"

#include <cmath>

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

// True for a number that rounds (halves to even, as the count is rounded) to less than one.
bool RoundsBelowOne(const QString& number)
{
    return std::nearbyint(ReadNumber(number, QLocale()).value_or(0.0)) < 1.0;
}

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
    m_stop.reset();
    StepRunner step(m_services.errors, RunSteps::Procedure);
    if (!checksPass(step)) {
        return;
    }
    const std::optional<Numbers> numbers = askNumbers(step);
    if (!numbers) {
        return;
    }
    renameRows(step, *numbers);
    finish(step);
}

// A folder that is merely missing may be created on the spot; no folder named, or a file in
// its place, gets the notice.
bool RenameRun::offerMissingFolder(StepRunner& step, const QString& folder)
{
    bool created = false;
    step.run(RunSteps::SayFolderMissing, [&] {
        if (folder.isEmpty() || FileExists(folder)) {
            ShowNotice(m_services.dialogs,
                QStringLiteral("Folder does not exist. Please select another folder."));
            return;
        }
        created = OfferToCreateFolder(folder, m_services.dialogs);
    });
    return created;
}

std::optional<RenameRun::Numbers> RenameRun::askNumbers(StepRunner& step)
{
    Numbers numbers;
    const std::optional<QString> x
        = askNumber(step, QStringLiteral("X"), RunSteps::AskWordCount, RefuseBelowOne);
    if (!x) {
        return std::nullopt;
    }
    numbers.x = *x;
    bool pageYMode = false;
    step.run(RunSteps::ReadRenameMode,
        [&] { pageYMode = m_services.rename.choices.renameMode() == RenameMode::PageY; });
    if (pageYMode) {
        const std::optional<QString> y
            = askNumber(step, QStringLiteral("Y"), RunSteps::AskPageNumber, AcceptAnyNumber);
        if (!y) {
            return std::nullopt;
        }
        numbers.y = *y;
    }
    return numbers;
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

std::optional<QString> RenameRun::askNumber(StepRunner& step, const QString& name,
    const Steps::StartRenaming::Question& question, Lowest lowest)
{
    for (;;) {
        std::optional<QString> answer;
        step.run(question.ask, [&] {
            answer = m_services.dialogs.inputBox({ QStringLiteral("Enter ") + name,
                QStringLiteral("Input ") + name, QStringLiteral("1") });
        });
        if (!answer) {
            return std::nullopt;
        }
        QString refusal;
        step.run(question.checkNumeric, [&] { refusal = refusalOf(*answer, name, lowest); });
        if (refusal.isEmpty()) {
            return answer;
        }
        step.run(question.mustBeNumeric, [&] { ShowNotice(m_services.dialogs, refusal); });
    }
}

// Why an answer cannot serve: empty text when it can. A count below one would copy every
// document under its own name, so it is asked for again like a text that is no number.
QString RenameRun::refusalOf(const QString& answer, const QString& name, Lowest lowest)
{
    if (!IsNumeric(answer)) {
        return QStringLiteral("Must be numeric.");
    }
    if (lowest == RefuseBelowOne && RoundsBelowOne(answer)) {
        return QStringLiteral("%1 must be a whole number of 1 or more.").arg(name);
    }
    return {};
}

void RenameRun::stopAfterCurrentDocument(StopNotice notice)
{
    if (m_inProgress && m_stop != StopNotice::Silent) {
        m_stop = notice;
    }
}

void RenameRun::renameRows(StepRunner& step, const Numbers& numbers)
{
    m_done = 0;
    m_total = 0;
    step.run(RunSteps::CountRows, [&] { m_total = m_window.rowCount(); });
    for (int position = 1; position <= m_total && !m_stop; ++position) {
        renameRow(step, position, numbers);
        m_done = position;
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
    step.run(RunSteps::ShowFileName, [&] {
        m_window.setProgressText(
            QStringLiteral("%1 / %2 Processing: %3")
                .arg(QLocale().toString(position), QLocale().toString(m_total), FileNameOf(path)));
        m_window.showRow(position);
    });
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
    sayHowItEnded(step);
}

// "Done." after every row; a stopped run says where it stopped, unless the program is ending.
void RenameRun::sayHowItEnded(StepRunner& step)
{
    if (m_stop == StopNotice::Silent) {
        return;
    }
    step.run(RunSteps::SayDone, [&] {
        if (m_stop && m_done < m_total) {
            ShowNotice(m_services.dialogs,
                QStringLiteral("Stopped after %1 of %2 documents.")
                    .arg(QLocale().toString(m_done), QLocale().toString(m_total)));
            return;
        }
        ShowNotice(m_services.dialogs, QStringLiteral("Done."));
    });
}

} // namespace inkwright
