#include "app/destinationbrowse.h"

#include "runtime/procedures.h"
#include "runtime/steprunner.h"

#include <QDir>
#include <QLineEdit>

namespace inkwright {

namespace BrowseSteps = Steps::BrowseDestination;

void BrowseForDestination(QWidget& owner, QLineEdit& destinationFolderEdit, SettingsStore& settings,
    FolderBrowser& browser, ErrorReporter& errors)
{
    const QString lastFolderKey = QStringLiteral("LastFolderDot");
    StepRunner step(errors, BrowseSteps::Procedure);
    QString folder;
    step.run(BrowseSteps::PickFolder, [&] {
        const QString start = settings.value(lastFolderKey, QString());
        folder = browser.pickFolder(&owner, QStringLiteral("Please select folder:"), start);
    });
    if (folder.isEmpty()) {
        return;
    }
    step.run(BrowseSteps::StoreFolder, [&] { settings.setValue(lastFolderKey, folder); });
    if (!folder.endsWith(QDir::separator())) {
        step.run(BrowseSteps::ShowFolderWithSeparator,
            [&] { destinationFolderEdit.setText(folder + QDir::separator()); });
    } else {
        step.run(BrowseSteps::ShowFolder, [&] { destinationFolderEdit.setText(folder); });
    }
}

} // namespace inkwright
