/*
 * Keeps the sample folder's file list in the Snapshot setting as scrambled text, and reads it back
 * into the file list. record writes the list and isRecorded tests it, so an empty folder stores
 * empty text and leaves isRecorded false until a later record finds files. load unscrambles the
 * text, splits it on the separator and filters it before asking about the folder.
 */
#include "startup/samplefiles.h"

#include "engine/files/fileops.h"
#include "platform/dialogs.h"
#include "platform/launcher.h"
#include "platform/settingsschema.h"
#include "startup/pathlist.h"
#include "startup/scramble.h"

#include <QDir>

namespace inkwright {

namespace {

constexpr auto ScrambleKey = u"marigold";
constexpr QChar Separator = u'|';

QString scrambleKey()
{
    return QString::fromUtf16(ScrambleKey);
}

QStringList filePathsIn(const QString& folder)
{
    const QDir dir(folder);
    QStringList paths;
    // Paths are sorted by name; hidden and system files count, folders do not.
    const auto filter = QDir::Files | QDir::Hidden | QDir::System;
    for (const QString& name : dir.entryList(filter, QDir::Name)) {
        paths << QDir::toNativeSeparators(dir.filePath(name));
    }
    return paths;
}

} // namespace

SampleFiles::SampleFiles(
    QString sampleFolder, SettingsStore& settings, EventPump& pump, const CodePage& codePage)
    : m_folder(std::move(sampleFolder))
    , m_settings(settings)
    , m_pump(pump)
    , m_codePage(codePage)
{ }

bool SampleFiles::isRecorded() const
{
    return !ReadSetting(m_settings, Settings::SampleSnapshot).isEmpty();
}

void SampleFiles::record()
{
    const QString plain = filePathsIn(m_folder).join(Separator);
    WriteSetting(m_settings, Settings::SampleSnapshot, scrambled(plain));
}

void SampleFiles::load(PathList& list, Dialogs& dialogs, Launcher& launcher) const
{
    const QString plain = unscrambled(ReadSetting(m_settings, Settings::SampleSnapshot));
    // SkipEmptyParts turns empty stored text into no paths. A sample since deleted, or one that is
    // already a row, is skipped, so a second load adds nothing.
    for (const QString& path : plain.split(Separator, Qt::SkipEmptyParts)) {
        if (FileExists(path) && !list.hasItem(path)) {
            list.append(path);
        }
    }
    if (AskYesNo(dialogs, QString::fromUtf16(SampleFolderQuestion))) {
        launcher.openPath(m_folder);
    }
}

QString SampleFiles::scrambled(const QString& text) const
{
    return ScrambleText(text, scrambleKey(), m_codePage, m_pump);
}

QString SampleFiles::unscrambled(const QString& text) const
{
    return UnscrambleText(text, scrambleKey(), m_codePage, m_pump);
}

} // namespace inkwright
