#include "filelist/addfiles.h"

#include "engine/files/pathhelpers.h"
#include "filelist/filelistmodel.h"
#include "platform/dialogs.h"
#include "runtime/procedures.h"
#include "runtime/steprunner.h"

namespace inkwright {

namespace {

void AppendSelection(const QString& fileName, FileListModel& list)
{
    const QStringList parts = fileName.split(QChar(0));
    if (parts.size() == 1) {
        list.append(parts.first());
        return;
    }
    const QString& folder = parts.first();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        list.append(CollapseBackslashes(folder + QChar(Separator(HostPathStyle())) + parts[i]));
    }
}

} // namespace

QStringList AddFilesFilters()
{
    return { QStringLiteral("Excel Files (*.do*)"),
        QStringLiteral(
            "Word Documents (*.docx *.docm *.dotx *.dotm *.doc *.dot *.odt *.ott *.fodt)"),
        QStringLiteral("All Files (*)") };
}

void AddFiles(QWidget* owner, OpenFileDialog& dialog, Dialogs& dialogs, ErrorReporter& errors,
    FileListModel& list)
{
    StepRunner step(errors, Steps::AddFiles::Procedure);
    OpenFileAnswer answer;
    step.run(Steps::AddFiles::ChooseFiles, [&] {
        answer = dialog.chooseFiles(owner, { AddFilesTitle.toString(), AddFilesFilters() });
    });
    if (answer.tooManyFiles) {
        ShowNotice(dialogs, TooManyFilesMessage.toString());
        return;
    }
    if (answer.fileName.isEmpty()) {
        return;
    }
    step.run(Steps::AddFiles::AppendSelection, [&] { AppendSelection(answer.fileName, list); });
}

} // namespace inkwright
