#include "engine/files/temporaryfolder.h"

#include <QFile>
#include <QtGlobal>

#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace inkwright {

namespace {

bool isUsableFolder(const QByteArray& path)
{
    struct stat st
    {
    };
    return path.startsWith('/') && ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && ::access(path.constData(), W_OK | X_OK) == 0;
}

void warnOnce(const QByteArray& unusable)
{
    static std::once_flag warned;
    std::call_once(warned, [&] {
        qWarning("inkwright: TMPDIR (%s) is not a folder that can be written; using /tmp",
            unusable.constData());
    });
}

} // namespace

QString TemporaryFolder()
{
    const QByteArray chosen = qgetenv("TMPDIR");
    if (chosen.isEmpty()) {
        return QStringLiteral("/tmp");
    }
    if (isUsableFolder(chosen)) {
        return QFile::decodeName(chosen);
    }
    warnOnce(chosen);
    return QStringLiteral("/tmp");
}

} // namespace inkwright
