#pragma once

#include <QString>

namespace inkwright {

// The per-user settings of the program: text values under a key, read with a default for an
// absent key. Every write reaches the disk before it returns, so an abrupt end loses at most the
// change being made.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;

    virtual QString value(const QString& key, const QString& defaultValue) const = 0;
    virtual void setValue(const QString& key, const QString& value) = 0;
};

} // namespace inkwright
