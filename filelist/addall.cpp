/*
 * Runs Add All as a chain of named steps: it asks for an extension and stores it, picks a folder
 * and stores it, then gathers that folder and its subfolders and appends the matching files under
 * an hourglass pointer. Each step runs through StepRunner under its own step id. An empty answer
 * to either prompt ends the command before that answer is stored.
 */
#include "filelist/addall.h"

#include "filelist/folderfiles.h"
#include "filelist/folderwalk.h"
#include "platform/dialogs.h"
#include "platform/folderbrowser.h"
#include "platform/mousepointer.h"
#include "platform/settingsschema.h"
#include "runtime/procedures.h"
#include "runtime/steprunner.h"

namespace inkwright {

namespace AddAllSteps = Steps::AddAll;

// "*." is tested before ".", so "*.docx" loses both characters; e.g. " *.docx " trims to "*.docx"
// and gives "docx", while "*." or "." alone gives "*".
QString ExtensionAsTyped(const QString& typed)
{
    QString extension = typed.trimmed();
    if (extension.startsWith(QStringLiteral("*."))) {
        extension.remove(0, 2);
    } else if (extension.startsWith(u'.')) {
        extension.remove(0, 1);
    }
    return extension.isEmpty() ? QStringLiteral("*") : extension;
}

void AddAll(QWidget* owner, const AddAllServices& services, FileListModel& list)
{
    StepRunner step(services.errors, AddAllSteps::Procedure);
    QString extension;
    step.run(AddAllSteps::AskExtension, [&] {
        // A cancelled prompt becomes an empty extension, which ends the command at the next check.
        extension = services.dialogs
                        .inputBox({ ExtensionPrompt.toString(), {},
                            ReadSetting(services.settings, Settings::AddAllExtension) })
                        .value_or(QString());
    });
    if (extension.isEmpty()) {
        return;
    }
    step.run(AddAllSteps::StoreExtension,
        [&] { WriteSetting(services.settings, Settings::AddAllExtension, extension); });
    QString folder;
    step.run(AddAllSteps::PickFolder, [&] {
        folder = services.folderBrowser.pickFolder(owner, FolderPrompt.toString(),
            ReadSetting(services.settings, Settings::LastAddAllFolder));
    });
    if (folder.isEmpty()) {
        return;
    }
    step.run(AddAllSteps::StoreFolder,
        [&] { WriteSetting(services.settings, Settings::LastAddAllFolder, folder); });
    step.run(AddAllSteps::ShowBusy, [&] { services.pointer.setPointer(MousePointer::Hourglass); });
    // The list starts with the chosen folder ending in "/", and collectSubFolders extends it in
    // place.
    QStringList folders { folder + u'/' };
    step.run(AddAllSteps::CollectSubFolders, [&] { services.walk.collectSubFolders(folders); });
    step.run(AddAllSteps::AppendFiles, [&] {
        // The raw answer is what gets stored; only the search pattern goes through
        // ExtensionAsTyped, e.g. ".doc" searches for "*.doc".
        services.files.appendFiles(
            folders, QStringLiteral("*.") + ExtensionAsTyped(extension), list);
    });
    step.run(AddAllSteps::ShowNotBusy, [&] { services.pointer.setPointer(MousePointer::Default); });
}

} // namespace inkwright
