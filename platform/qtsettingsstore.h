#pragma once

#include "platform/settingsstore.h"

#include <QSettings>

namespace inkwright {

// The settings in the platform's native store: on Linux
// $XDG_CONFIG_HOME/Halvorine/Inkwright.conf, keys in the group [Inkwright].
class QtSettingsStore : public SettingsStore
{
public:
    QtSettingsStore();

    QString value(const QString& key, const QString& defaultValue) const override;
    // Throws RunTimeError when the store cannot be written.
    void setValue(const QString& key, const QString& value) override;

private:
    QString groupKey(const QString& key) const;

    mutable QSettings m_settings;
};

} // namespace inkwright
