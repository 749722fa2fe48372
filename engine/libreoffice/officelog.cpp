/*
 * Keeps the office's log file. The constructor picks the path, makes its folder and moves an
 * oversized log aside once. After that, each open appends: openForAppending hands a descriptor to
 * the office process for its output, and note writes one timestamped line and closes.
 */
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

// 4 MiB. It is checked only at construction, so a log may grow past it during a run.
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
        // QFile::rename does not overwrite, so the older copy goes first; only one old log is
        // kept.
        QFile::remove(aside);
        QFile::rename(path, aside);
    }
}

// The log names the user's documents: it is the user's alone.
int openLog(const QString& path)
{
    return ::open(
        QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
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
    const int fd = openLog(m_path);
    return fd >= 0 ? fd : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
}

void OfficeLog::note(const QString& document, const QString& message) const
{
    // The log is opened anew for each line and closed after it; when it cannot be opened, the line
    // is dropped without an error.
    const int fd = openLog(m_path);
    if (fd < 0) {
        return;
    }
    const QByteArray line
        = QStringLiteral("%1 %2: %3\n")
              .arg(QDateTime::currentDateTime().toString(Qt::ISODate), document, message)
              .toUtf8();
    // One write of an append: lines of the office's own output never split it.
    [[maybe_unused]] const ssize_t written = ::write(fd, line.constData(), size_t(line.size()));
    ::close(fd);
}

} // namespace inkwright
