/*
 * Lets the user pick the destination folder in a folder dialog, remembers it as the last one
 * picked and shows it in the destination box. Each stage runs as a numbered step of the browse
 * procedure, so a failure is reported under that step.
 */
#include "app/destinationbrowse.h"

#include "app/destinationfolder.h"
#include "engine/files/fileops.h"
#include "platform/settingsschema.h"
#include "runtime/procedures.h"
#include "runtime/steprunner.h"

#include <QDir>
#include <QLineEdit>

namespace inkwright {

namespace BrowseSteps = Steps::BrowseDestination;

namespace {

// The folder in the box, where it exists; else the one picked last.
QString StartFolder(const QString& typed, const SettingsStore& settings)
{
    // The home folder is expanded first, so a typed "~/Docs" is checked as the folder under home.
    const QString inBox = ExpandedDestination(typed);
    if (FolderExists(inBox)) {
        return inBox;
    }
    return ReadSetting(settings, Settings::LastDestinationFolder);
}

} // namespace

void BrowseForDestination(QWidget& owner, QLineEdit& destinationFolderEdit, SettingsStore& settings,
    FolderBrowser& browser, ErrorReporter& errors)
{
    StepRunner step(errors, BrowseSteps::Procedure);
    QString folder;
    step.run(BrowseSteps::PickFolder, [&] {
        const QString start = StartFolder(destinationFolderEdit.text(), settings);
        folder = browser.pickFolder(&owner, QStringLiteral("Please select folder:"), start);
    });
    // An empty result leaves both the setting and the box untouched.
    if (folder.isEmpty()) {
        return;
    }
    step.run(BrowseSteps::StoreFolder,
        [&] { WriteSetting(settings, Settings::LastDestinationFolder, folder); });
    // Where the separator is "/", a picked "/home/u/Docs" is shown as "/home/u/Docs/"; a folder
    // already ending in the separator is shown as it is.
    if (!folder.endsWith(QDir::separator())) {
        step.run(BrowseSteps::ShowFolderWithSeparator,
            [&] { destinationFolderEdit.setText(folder + QDir::separator()); });
    } else {
        step.run(BrowseSteps::ShowFolder, [&] { destinationFolderEdit.setText(folder); });
    }
}

} // namespace inkwright
