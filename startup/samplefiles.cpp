#include "startup/samplefiles.h"

#include "engine/files/fileops.h"
#include "startup/pathlist.h"
#include "platform/dialogs.h"
#include "platform/launcher.h"
#include "platform/settingsstore.h"
#include "startup/scramble.h"

#include <QDir>

namespace inkwright {

namespace {

constexpr auto ScrambleKey = u"marigold";
constexpr QChar Separator = u'|';

QString snapshotKey()
{
    return QString::fromUtf16(SnapshotKey);
}

QString scrambleKey()
{
    return QString::fromUtf16(ScrambleKey);
}

QStringList filePathsIn(const QString& folder)
{
    const QDir dir(folder);
    QStringList paths;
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
    return !m_settings.value(snapshotKey(), QString()).isEmpty();
}

void SampleFiles::record()
{
    const QString plain = filePathsIn(m_folder).join(Separator);
    m_settings.setValue(snapshotKey(), scrambled(plain));
}

void SampleFiles::load(PathList& list, Dialogs& dialogs, Launcher& launcher) const
{
    const QString plain = unscrambled(m_settings.value(snapshotKey(), QString()));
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
