/*
 * Shows Qt's folder dialog and normalises its answer through ChosenFolderPath, which maps a cancel
 * (empty text) to empty text.
 */
#include "platform/folderbrowser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace inkwright {

QString QtFolderBrowser::pickFolder(
    QWidget* owner, const QString& title, const QString& initialFolder)
{
    // A missing initial folder is passed as empty text, so the dialog chooses where to start.
    const QString start = QFileInfo(initialFolder).isDir() ? initialFolder : QString();
    return ChosenFolderPath(QFileDialog::getExistingDirectory(owner, title, start));
}

QString ChosenFolderPath(const QString& folder)
{
    if (folder.isEmpty()) {
        return {};
    }
    // cleanPath drops a trailing slash and resolves "." and ".." (for example, "/home/u/" becomes
    // "/home/u"). A root it leaves without a slash gets one back.
    QString path = QDir::cleanPath(folder);
    if (QDir(path).isRoot() && !path.endsWith(u'/')) {
        path += u'/';
    }
    return QDir::toNativeSeparators(path);
}

} // namespace inkwright
