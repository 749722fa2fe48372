#include "cli/filelist.h"

#include "engine/files/pathbytes.h"
#include "runtime/runtimeerror.h"

#include <QDir>
#include <QFile>

namespace inkwright {

namespace {

QByteArray readAll(const QString& from, QIODevice& in)
{
    if (from == u'-') {
        return in.readAll();
    }
    QFile file(from);
    if (!file.open(QIODevice::ReadOnly)) {
        throw RunTimeError(QStringLiteral("cannot read the list %1: %2")
                               .arg(QString::fromUtf8(EscapedPath(from)), file.errorString()));
    }
    return file.readAll();
}

} // namespace

QStringList ReadFileList(const QString& from, QIODevice& in, bool nullSeparated)
{
    const QByteArray text = readAll(from, in);
    const QString current = QDir::currentPath() + u'/';
    QStringList files;
    const char separator = nullSeparated ? '\0' : '\n';
    for (qsizetype start = 0, end = 0; start < text.size(); start = end + 1) {
        end = text.indexOf(separator, start);
        if (end < 0) {
            end = text.size();
        }
        if (end == start) {
            continue;
        }
        const QString path = PathFromBytes(text.sliced(start, end - start));
        files << (QDir::isAbsolutePath(path) ? path : current + path);
    }
    return files;
}

} // namespace inkwright
