#include "engine/libreoffice/officereadablefile.h"

#include "engine/files/filecopy.h"
#include "engine/files/temporaryfolder.h"
#include "runtime/runtimeerror.h"

#include <QFile>

#include <cstring>
#include <stdlib.h>
#include <unistd.h>

namespace inkwright {

namespace {

bool isDescriptorPath(const QString& path)
{
    return path.startsWith(QStringLiteral("/proc/")) && path.contains(QStringLiteral("/fd/"));
}

} // namespace

OfficeReadableFile::OfficeReadableFile(const QString& path)
    : m_path(path)
{
    if (isDescriptorPath(path)) {
        copyPrivately(path);
    }
}

OfficeReadableFile::~OfficeReadableFile()
{
    if (!m_folder.isEmpty()) {
        ::unlink(QFile::encodeName(m_path).constData());
        ::rmdir(QFile::encodeName(m_folder).constData());
    }
}

void OfficeReadableFile::copyPrivately(const QString& path)
{
    const RegularFile from = OpenRegularFile(path);
    if (!from.fd.isOpen()) {
        throw RunTimeError(QStringLiteral("Cannot read %1: %2")
                               .arg(path, QString::fromLocal8Bit(std::strerror(from.openError))));
    }
    QByteArray folder = QFile::encodeName(TemporaryFolder()) + "/.inkwright-XXXXXX";
    if (!::mkdtemp(folder.data())) {
        throw RunTimeError(QStringLiteral("Cannot create a scratch folder for the office: %1")
                               .arg(LastErrorText()));
    }
    m_folder = QFile::decodeName(folder);
    m_folderRemoval = PendingRemoval(m_folder);
    const FileDescriptor to = CreateUniqueFile(m_folder, m_path);
    m_fileRemoval = PendingRemoval(m_path);
    CopyBytes(from.fd.get(), to.get(), path, m_path);
}

} // namespace inkwright
