#include "startup/programicon.h"

#include <QDir>

// The pictures live in a static library, so its resources must be registered by hand; the macro
// works only outside a namespace.
static void registerPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace inkwright {

QIcon ProgramIcon()
{
    registerPictures();
    QIcon icon;
    for (const QString& name : QDir(QStringLiteral(":/inkwright/icon")).entryList(QDir::Files)) {
        icon.addFile(QStringLiteral(":/inkwright/icon/") + name);
    }
    return icon;
}

} // namespace inkwright
