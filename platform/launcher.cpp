/*
 * Forwards both requests to QDesktopServices, turning a local path into a file URL first.
 */
#include "platform/launcher.h"

#include <QDesktopServices>

namespace inkwright {

bool QtLauncher::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool QtLauncher::openPath(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace inkwright
