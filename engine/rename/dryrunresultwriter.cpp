#include "engine/rename/dryrunresultwriter.h"

#include "engine/files/fileops.h"
#include "engine/files/pathhelpers.h"
#include "runtime/legacyerrors.h"
#include "runtime/runtimeerror.h"

#include <QFileInfo>

namespace inkwright {

void DryRunResultWriter::fillScratchCopy(const QString& source)
{
    if (!IsRegularFile(source) || !QFileInfo(source).isReadable()) {
        throw RunTimeError(
            QStringLiteral("Cannot read %1: it is not a readable regular file").arg(source));
    }
    m_sourceReadable = true;
}

bool DryRunResultWriter::isTaken(const QString& target)
{
    return m_reserved.contains(target) || FileExists(target);
}

bool DryRunResultWriter::publish(const QString& target)
{
    if (!m_sourceReadable) {
        throw LegacyErrors::FileNotFound(QStringLiteral("the scratch copy was not made"));
    }
    if (target.isEmpty()) {
        throw LegacyErrors::PathNotFound(QStringLiteral("no destination is selected"));
    }
    if (!FolderExists(FolderOf(target))) {
        throw LegacyErrors::PathNotFound(FolderOf(target));
    }
    if (isTaken(target)) {
        return false;
    }
    m_reserved.insert(target);
    return true;
}

} // namespace inkwright
