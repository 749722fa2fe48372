/*
 * Runs Add Word File(s): it shows the file-open dialog at the folder last used, appends the chosen
 * paths to the list and stores their folder for the next time. The dialog's answer holds either
 * one path, or a folder followed by the chosen names, with NUL characters between them.
 * AppendSelection and ChosenFolder both split the answer that same way.
 */
#include "filelist/addfiles.h"

#include "engine/files/pathhelpers.h"
#include "filelist/filelistmodel.h"
#include "platform/dialogs.h"
#include "platform/settingsschema.h"
#include "runtime/procedures.h"
#include "runtime/steprunner.h"

namespace inkwright {

namespace {

void AppendSelection(const QString& fileName, FileListModel& list)
{
    // A single path holds no NUL and splits into one part; with several parts, e.g. folder "/docs"
    // with "a.doc" and "b.doc", the rows become "/docs/a.doc" and "/docs/b.doc".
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

// The folder the chosen files lie in: the first part of several, the folder of one.
QString ChosenFolder(const QString& fileName)
{
    const QStringList parts = fileName.split(QChar(0));
    if (parts.size() > 1) {
        return parts.first();
    }
    // With one file, its folder is taken from its own path in the host style.
    return FolderOf(parts.first(), HostPathStyle());
}

} // namespace

QStringList AddFilesFilters()
{
    return { QStringLiteral("Word Files (*.do*)"),
        QStringLiteral(
            "Documents (*.docx *.docm *.dotx *.dotm *.doc *.dot *.odt *.ott *.fodt *.pdf *.txt)"),
        QStringLiteral("All Files (*)") };
}

void AddFiles(QWidget* owner, const AddFilesServices& services, FileListModel& list)
{
    StepRunner step(services.errors, Steps::AddFiles::Procedure);
    OpenFileAnswer answer;
    step.run(Steps::AddFiles::ChooseFiles, [&] {
        answer = services.dialog.chooseFiles(owner,
            { AddFilesTitle.toString(), AddFilesFilters(), ReadableDocumentsFilter,
                ReadSetting(services.settings, Settings::LastAddFilesFolder) });
    });
    // Too many files shows a notice and adds nothing; this is checked before the empty name.
    if (answer.tooManyFiles) {
        ShowNotice(services.dialogs, TooManyFilesMessage.toString());
        return;
    }
    if (answer.fileName.isEmpty()) {
        return;
    }
    step.run(Steps::AddFiles::AppendSelection, [&] {
        // The folder is stored in the same step, only after the paths are appended.
        AppendSelection(answer.fileName, list);
        WriteSetting(
            services.settings, Settings::LastAddFilesFolder, ChosenFolder(answer.fileName));
    });
}

} // namespace inkwright
