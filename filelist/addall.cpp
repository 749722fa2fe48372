#include "filelist/addall.h"

#include "filelist/folderfiles.h"
#include "filelist/folderwalk.h"
#include "platform/dialogs.h"
#include "platform/folderbrowser.h"
#include "platform/mousepointer.h"
#include "platform/settingsstore.h"
#include "runtime/procedures.h"
#include "runtime/steprunner.h"

namespace inkwright {

namespace AddAllSteps = Steps::AddAll;

void AddAll(QWidget* owner, const AddAllServices& services, FileListModel& list)
{
    StepRunner step(services.errors, AddAllSteps::Procedure);
    QString extension;
    step.run(AddAllSteps::AskExtension, [&] {
        extension = services.dialogs.inputBox({ ExtensionPrompt.toString(), {},
            services.settings.value(ExtensionKey.toString(), QStringLiteral("doc")) });
    });
    if (extension.isEmpty()) {
        return;
    }
    step.run(AddAllSteps::StoreExtension,
        [&] { services.settings.setValue(ExtensionKey.toString(), extension); });
    QString folder;
    step.run(AddAllSteps::PickFolder, [&] {
        folder = services.folderBrowser.pickFolder(
            owner, FolderPrompt.toString(), services.settings.value(LastFolderKey.toString(), {}));
    });
    if (folder.isEmpty()) {
        return;
    }
    step.run(AddAllSteps::StoreFolder,
        [&] { services.settings.setValue(LastFolderKey.toString(), folder); });
    step.run(AddAllSteps::ShowBusy, [&] { services.pointer.setPointer(MousePointer::Hourglass); });
    QStringList folders { folder + u'/' };
    step.run(AddAllSteps::CollectSubFolders, [&] { services.walk.collectSubFolders(folders); });
    step.run(AddAllSteps::AppendFiles,
        [&] { services.files.appendFiles(folders, QStringLiteral("*.") + extension, list); });
    step.run(AddAllSteps::ShowNotBusy, [&] { services.pointer.setPointer(MousePointer::Default); });
}

} // namespace inkwright
