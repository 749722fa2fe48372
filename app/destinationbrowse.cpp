#include "app/destinationbrowse.h"

#include "platform/settingsschema.h"
#include "runtime/procedures.h"
#include "runtime/steprunner.h"

#include <QDir>
#include <QLineEdit>

namespace inkwright {

namespace BrowseSteps = Steps::BrowseDestination;

void BrowseForDestination(QWidget& owner, QLineEdit& destinationFolderEdit, SettingsStore& settings,
    FolderBrowser& browser, ErrorReporter& errors)
{
    StepRunner step(errors, BrowseSteps::Procedure);
    QString folder;
    step.run(BrowseSteps::PickFolder, [&] {
        const QString start = ReadSetting(settings, Settings::LastDestinationFolder);
        folder = browser.pickFolder(&owner, QStringLiteral("Please select folder:"), start);
    });
    if (folder.isEmpty()) {
        return;
    }
    step.run(BrowseSteps::StoreFolder,
        [&] { WriteSetting(settings, Settings::LastDestinationFolder, folder); });
    if (!folder.endsWith(QDir::separator())) {
        step.run(BrowseSteps::ShowFolderWithSeparator,
            [&] { destinationFolderEdit.setText(folder + QDir::separator()); });
    } else {
        step.run(BrowseSteps::ShowFolder, [&] { destinationFolderEdit.setText(folder); });
    }
}

} // namespace inkwright
