/*
 * Resolves a file relative to the running program's folder. It prefers a copy beside the
 * executable, then one under ../share/inkwright; if neither exists, it returns the path beside the
 * program.
 */
#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace inkwright {

ProgramFolder ProgramFolder::running()
{
    return ProgramFolder(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}

ProgramFolder::ProgramFolder(QString folder)
    : m_folder(std::move(folder))
{ }

QString ProgramFolder::filePath(const QString& relative) const
{
    const QDir folder(m_folder);
    const QString beside = QDir::toNativeSeparators(folder.filePath(relative));
    if (QFileInfo::exists(beside)) {
        return beside;
    }
    // Example: program folder /usr/bin and relative "data/x" give "/usr/share/inkwright/data/x"
    // after cleanPath removes the "..".
    const QString installed = QDir::toNativeSeparators(
        QDir::cleanPath(folder.filePath(QStringLiteral("../share/inkwright/") + relative)));
    return QFileInfo::exists(installed) ? installed : beside;
}

} // namespace inkwright
