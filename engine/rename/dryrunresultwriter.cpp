/*
 * Simulates publishing copies without touching any file. fillScratchCopy only checks that the
 * source is a readable regular file. publish then reserves a free target name, so that later files
 * of the run find it taken.
 */
#include "engine/rename/dryrunresultwriter.h"

#include "engine/files/fileops.h"
#include "engine/files/pathhelpers.h"
#include "runtime/legacyerrors.h"
#include "runtime/runtimeerror.h"

#include <QFileInfo>

namespace inkwright {

namespace {

// A folder that does not exist yet but could be made: its nearest existing ancestor is a folder.
bool CouldBeCreated(const QString& folder)
{
    const QChar separator(Separator(HostPathStyle()));
    QString path = folder;
    for (;;) {
        // Trailing separators are dropped, keeping a lone root. The nearest existing ancestor then
        // decides, so a file there gives false.
        while (path.size() > 1 && path.endsWith(separator)) {
            path.chop(1);
        }
        if (FileExists(path)) {
            return FolderExists(path);
        }
        const QString parent = FolderOf(path);
        // A path with no parent, or one that is its own parent, leaves no ancestor to check.
        if (parent.isEmpty() || parent == path) {
            return false;
        }
        path = parent;
    }
}

} // namespace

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
    // Reserved names count as taken even though no file exists for them yet.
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
    // A folder the run would create holds nothing yet.
    if (!FolderExists(FolderOf(target)) && !CouldBeCreated(FolderOf(target))) {
        throw LegacyErrors::PathNotFound(FolderOf(target));
    }
    if (isTaken(target)) {
        return false;
    }
    m_reserved.insert(target);
    return true;
}

} // namespace inkwright
