/*
 * Converts settings between their typed values and stored text. Each reader fetches the text with
 * the setting's default rendered through SettingText, then parses it back into the setting's type.
 */
#include "platform/settingsschema.h"

#include "runtime/numerictext.h"

namespace inkwright {

namespace {

template<typename Value>
QString StoredText(const SettingsStore& store, const Setting<Value>& setting)
{
    // The default is turned into text so that an absent key passes through the same parse as a
    // stored value.
    return store.value(setting.key.toString(), SettingText(setting.defaultValue()));
}

} // namespace

QString SettingText(const QString& value)
{
    return value;
}

QString SettingText(bool value)
{
    return BooleanText(value);
}

QString SettingText(qint16 value)
{
    return QString::number(value);
}

QString ReadSetting(const SettingsStore& store, const Setting<QString>& setting)
{
    return StoredText(store, setting);
}

bool ReadSetting(const SettingsStore& store, const Setting<bool>& setting)
{
    return ToBoolean(StoredText(store, setting));
}

qint16 ReadSetting(const SettingsStore& store, const Setting<qint16>& setting)
{
    return static_cast<qint16>(ToInteger16(StoredText(store, setting)));
}

} // namespace inkwright
