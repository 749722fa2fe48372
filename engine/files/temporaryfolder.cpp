/*
 * Chooses the folder for scratch files from TMPDIR, falling back to /tmp, and creates private
 * scratch folders there after sweeping stale ones that earlier runs left.
 */
#include "engine/files/temporaryfolder.h"

#include "engine/files/filecopy.h"
#include "engine/files/staleleftovers.h"
#include "runtime/runtimeerror.h"

#include <QFile>
#include <QtGlobal>

#include <mutex>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace inkwright {

namespace {

bool isUsableFolder(const QByteArray& path)
{
    struct stat st
    {
    };
    // A relative TMPDIR is refused; access checks write and search rights using the real user's
    // identity.
    return path.startsWith('/') && ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && ::access(path.constData(), W_OK | X_OK) == 0;
}

void warnOnce(const QByteArray& unusable)
{
    static std::once_flag warned;
    // Only the first unusable value in a process is reported, even if TMPDIR later holds another.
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

QString CreateScratchFolder()
{
    const QString temporary = TemporaryFolder();
    RemoveStaleScratchFolders(temporary);
    QByteArray folder = QFile::encodeName(temporary) + "/.inkwright-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place and creates the folder with mode 0700.
    if (!::mkdtemp(folder.data())) {
        throw RunTimeError(QStringLiteral("Cannot create a scratch folder in %1: %2")
                               .arg(temporary, LastErrorText()));
    }
    return QFile::decodeName(folder);
}

} // namespace inkwright
