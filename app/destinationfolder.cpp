/*
 * Expands a leading home sign in the destination folder, asks whether to create a missing folder,
 * and creates it with the system's reason on failure.
 */
#include "app/destinationfolder.h"

#include "platform/dialogs.h"

#include <QDir>

#include <cerrno>
#include <cstring>

namespace inkwright {

QString ExpandedDestination(const QString& typed)
{
    // "~user/x" matches neither form and is returned as typed.
    if (typed == u"~" || typed.startsWith(QStringLiteral("~/"))) {
        return QDir::homePath() + typed.sliced(1);
    }
    return typed;
}

bool AskToCreateFolder(const QString& folder, Dialogs& dialogs)
{
    return AskYesNo(
        dialogs, QStringLiteral("The folder %1 does not exist.\r\rCreate it?").arg(folder));
}

bool CreateFolder(const QString& folder, Dialogs& dialogs)
{
    if (QDir(folder).exists()) {
        return true;
    }
    // Cleared first, so a failure that sets no errno gets no stale reason.
    errno = 0;
    if (QDir().mkpath(folder)) {
        return true;
    }
    QString notice = QStringLiteral("The folder %1 could not be created").arg(folder);
    if (errno != 0) {
        notice += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    }
    ShowNotice(dialogs, notice + u'.');
    return false;
}

} // namespace inkwright
