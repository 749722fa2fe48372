#include "engine/libreoffice/officelog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>

namespace inkwright {

namespace {

constexpr qint64 SizeLimit = 4 * 1024 * 1024;

QString defaultLogPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/inkwright/office.log");
}

void moveAsideWhenTooLarge(const QString& path)
{
    if (QFileInfo(path).size() > SizeLimit) {
        const QString aside = path + QStringLiteral(".old");
        QFile::remove(aside);
        QFile::rename(path, aside);
    }
}

} // namespace

OfficeLog::OfficeLog(const QString& path)
    : m_path(path.isEmpty() ? defaultLogPath() : path)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    moveAsideWhenTooLarge(m_path);
}

int OfficeLog::openForAppending() const
{
    const int fd = ::open(
        QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    return fd >= 0 ? fd : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
}

void OfficeLog::note(const QString& document, const QString& message) const
{
    QFile file(m_path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        file.write(QStringLiteral("%1 %2: %3\n")
                       .arg(QDateTime::currentDateTime().toString(Qt::ISODate), document, message)
                       .toUtf8());
    }
}

} // namespace inkwright
