#include "app/renamerun.h"

#include "app/numerictext.h"
#include "app/wordchecks.h"
#include "engine/files/fileops.h"
#include "engine/files/pathhelpers.h"
#include "runtime/runtimeerror.h"

namespace inkwright {

namespace {

const QString Procedure = QStringLiteral("Quillmere2021/08/31.Form1.PushButton2_Click");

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
    StepRunner step(m_services.errors, Procedure);
    if (!checksPass(step)) {
        return;
    }
    Numbers numbers;
    numbers.x = askNumber(step, QStringLiteral("X"), 112);
    bool pageYMode = false;
    step.run(120, [&] { pageYMode = m_services.rename.choices.renameMode() == RenameMode::PageY; });
    if (pageYMode) {
        numbers.y = askNumber(step, QStringLiteral("Y"), 122);
    }
    renameRows(step, numbers);
    finish(step);
}

bool RenameRun::checksPass(StepRunner& step)
{
    bool empty = false;
    step.run(104, [&] { empty = m_window.rowCount() == 0; });
    if (empty) {
        step.run(162, [&] { ShowNotice(m_services.dialogs, QStringLiteral("No files added.")); });
        return false;
    }
    bool noFolder = false;
    step.run(106, [&] {
        const RenameChoices& choices = m_services.rename.choices;
        noFolder = !FolderExists(choices.destinationFolder()) && !choices.saveBesideOriginal();
    });
    if (noFolder) {
        step.run(160, [&] {
            ShowNotice(m_services.dialogs,
                QStringLiteral("Folder does not exist. Please select another folder."));
        });
        return false;
    }
    bool refused = false;
    step.run(110, [&] { refused = CheckWordOpen(m_services.rename.word, m_services.dialogs); });
    return !refused;
}

QString RenameRun::askNumber(StepRunner& step, const QString& name, int firstLine)
{
    QString answer;
    bool numeric = false;
    while (!numeric) {
        step.run(firstLine, [&] {
            answer = m_services.dialogs.inputBox({ QStringLiteral("Enter ") + name,
                QStringLiteral("Input ") + name, QStringLiteral("1") });
        });
        step.run(firstLine + 2, [&] { numeric = IsNumeric(answer); });
        if (!numeric) {
            step.run(firstLine + 4,
                [&] { ShowNotice(m_services.dialogs, QStringLiteral("Must be numeric.")); });
        }
    }
    return answer;
}

void RenameRun::renameRows(StepRunner& step, const Numbers& numbers)
{
    int rows = 0;
    step.run(130, [&] { rows = m_window.rowCount(); });
    for (int position = 1; position <= rows; ++position) {
        renameRow(step, position, numbers);
    }
}

void RenameRun::renameRow(StepRunner& step, int position, const Numbers& numbers)
{
    QString path;
    // A row that is gone (removed while the run waited) is skipped rather than renamed under
    // another row's path.
    if (!step.run(132, [&] { path = m_window.rowText(position); })) {
        return;
    }
    step.run(134, [&] { m_window.setProgressValue(progressFor(position)); });
    step.run(
        136, [&] { m_window.setProgressText(QStringLiteral("Processing: ") + FileNameOf(path)); });
    step.run(138, [&] { m_services.pump.processEvents(); });
    step.run(140, [&] { m_window.setPointer(MousePointer::Hourglass); });
    if (numbers.y.isEmpty()) {
        step.run(144, [&] { RenameFile(path, ToInteger32(numbers.x), 0, m_services.rename); });
    } else {
        step.run(146, [&] {
            RenameFile(path, ToInteger32(numbers.x), ToInteger32(numbers.y), m_services.rename);
        });
    }
    step.run(148, [&] { m_window.setPointer(MousePointer::Hourglass); });
}

int RenameRun::progressFor(int position) const
{
    const int count = m_window.rowCount();
    if (count == 0) {
        throw RunTimeError(QStringLiteral("Division by zero"));
    }
    return int(double(position) / double(count) * 100.0);
}

void RenameRun::finish(StepRunner& step)
{
    step.run(152, [&] { m_window.setPointer(MousePointer::Default); });
    step.run(154, [&] { m_window.setProgressValue(0); });
    step.run(156, [&] { m_window.setProgressText(QStringLiteral("Progress Bar")); });
    step.run(158, [&] { ShowNotice(m_services.dialogs, QStringLiteral("Done.")); });
}

} // namespace inkwright
