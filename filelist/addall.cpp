#include "filelist/addall.h"

#include "runtime/steprunner.h"
#include "filelist/folderfiles.h"
#include "filelist/folderwalk.h"
#include "platform/dialogs.h"
#include "platform/folderbrowser.h"
#include "platform/mousepointer.h"
#include "platform/settingsstore.h"

namespace inkwright {

namespace {

const QString Procedure = QStringLiteral("Quillmere2021/08/31.Form1.PushButton5_Click");

} // namespace

void AddAll(QWidget* owner, const AddAllServices& services, FileListModel& list)
{
    StepRunner step(services.errors, Procedure);
    QString extension;
    step.run(100, [&] {
        extension = services.dialogs.inputBox({ ExtensionPrompt.toString(), {},
            services.settings.value(ExtensionKey.toString(), QStringLiteral("doc")) });
    });
    if (extension.isEmpty()) {
        return;
    }
    step.run(102, [&] { services.settings.setValue(ExtensionKey.toString(), extension); });
    QString folder;
    step.run(104, [&] {
        folder = services.folderBrowser.pickFolder(
            owner, FolderPrompt.toString(), services.settings.value(LastFolderKey.toString(), {}));
    });
    if (folder.isEmpty()) {
        return;
    }
    step.run(106, [&] { services.settings.setValue(LastFolderKey.toString(), folder); });
    step.run(108, [&] { services.pointer.setPointer(MousePointer::Hourglass); });
    QStringList folders { folder + u'/' };
    step.run(110, [&] { services.walk.GetSubDirectories2016(folders); });
    step.run(
        112, [&] { services.files.appendFiles(folders, QStringLiteral("*.") + extension, list); });
    step.run(114, [&] { services.pointer.setPointer(MousePointer::Default); });
}

} // namespace inkwright
