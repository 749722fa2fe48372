/*
 * Stores settings through QSettings, prefixing every key with the Inkwright group. Each write is
 * synced to disk at once, and a failed write is thrown as RunTimeError.
 */
#include "platform/qtsettingsstore.h"

#include "runtime/runtimeerror.h"

namespace inkwright {

QtSettingsStore::QtSettingsStore()
    : m_settings(QStringLiteral("Halvorine"), QStringLiteral("Inkwright"))
{ }

QString QtSettingsStore::value(const QString& key, const QString& defaultValue) const
{
    return m_settings.value(groupKey(key), defaultValue).toString();
}

void QtSettingsStore::setValue(const QString& key, const QString& value)
{
    m_settings.setValue(groupKey(key), value);
    // sync() writes immediately, so the status checked below belongs to this write.
    m_settings.sync();
    if (m_settings.status() != QSettings::NoError) {
        throw RunTimeError(
            QStringLiteral("The settings could not be saved in %1.").arg(m_settings.fileName()));
    }
}

QString QtSettingsStore::groupKey(const QString& key) const
{
    return QStringLiteral("Inkwright/") + key;
}

} // namespace inkwright
