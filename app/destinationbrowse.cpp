#include "app/destinationbrowse.h"

#include "runtime/steprunner.h"

#include <QDir>
#include <QLineEdit>

namespace inkwright {

void BrowseForDestination(QWidget& owner, QLineEdit& text1, SettingsStore& settings,
    FolderBrowser& browser, ErrorReporter& errors)
{
    const QString lastFolderKey = QStringLiteral("LastFolderDot");
    StepRunner step(errors, QStringLiteral("Quillmere2021/08/31.Form1.PushButton4_Click"));
    QString folder;
    step.run(100, [&] {
        const QString start = settings.value(lastFolderKey, QString());
        folder = browser.pickFolder(&owner, QStringLiteral("Please select folder:"), start);
    });
    if (folder.isEmpty()) {
        return;
    }
    step.run(104, [&] { settings.setValue(lastFolderKey, folder); });
    if (!folder.endsWith(QDir::separator())) {
        step.run(106, [&] { text1.setText(folder + QDir::separator()); });
    } else {
        step.run(108, [&] { text1.setText(folder); });
    }
}

} // namespace inkwright
