#pragma once

#include "platform/desktopfolder.h"
#include "platform/settingsstore.h"

#include <QString>
#include <QStringView>

#include <type_traits>

namespace inkwright {

// One setting: the key it is stored under and the value it has while it is absent. Its type
// decides its text in the store: text as it is, a Boolean as "True" or "False", an index as a
// decimal number.
template<typename Value> struct Setting
{
    QStringView key;
    Value (*defaultValue)();
};

// Every setting the program keeps. The keys are the ones existing settings files hold.
namespace Settings {

// The window's choices, stored at every change. The rename mode is stored as its number, -1
// while none is selected.
inline constexpr Setting<qint16> RenameModeIndex { u"Combo1Index", [] { return qint16(0); } };
inline constexpr Setting<QString> DestinationFolder { u"Text1", GetDesktopFolder };
inline constexpr Setting<bool> SaveToFolder { u"Option1", [] { return true; } };
inline constexpr Setting<bool> SaveBesideOriginal { u"Option2", [] { return false; } };

// The folders the folder dialogs open at: the destination's "..." button and Add All.
inline constexpr Setting<QString> LastDestinationFolder { u"LastFolderDot",
    [] { return QString(); } };
inline constexpr Setting<QString> LastAddAllFolder { u"LastFolder", [] { return QString(); } };
// The folder Add Files opens in: the one files were last added from, else the home folder.
inline constexpr Setting<QString> LastAddFilesFolder { u"LastFilesFolder",
    [] { return GetSpecialFolderPath(int(SpecialFolder::Home)); } };
// The extension Add All offers.
inline constexpr Setting<QString> AddAllExtension { u"Extension",
    [] { return QStringLiteral("doc"); } };

// The shipped samples' paths, recorded once, scrambled.
inline constexpr Setting<QString> SampleSnapshot { u"Snapshot", [] { return QString(); } };

// The word count X and the page Y last given, which their boxes offer next.
inline constexpr Setting<QString> LastWordCount { u"LastX", [] { return QStringLiteral("1"); } };
inline constexpr Setting<QString> LastPage { u"LastY", [] { return QStringLiteral("1"); } };

// Where the window stood and its size when it was last closed: "x,y,width,height" in logical
// pixels (x and y of its frame); empty before the first close.
inline constexpr Setting<QString> WindowGeometry { u"WindowGeometry", [] { return QString(); } };

// The reader: "auto", "native" or "libreoffice".
inline constexpr Setting<QString> Engine { u"Engine", [] { return QStringLiteral("auto"); } };

} // namespace Settings

// The text a value is stored as.
QString SettingText(const QString& value);
QString SettingText(bool value);
QString SettingText(qint16 value);

// The stored value of `setting`, or its default while it is absent. Besides "True" and "False"
// a Boolean reads any number, non-zero as true, and an index rounds a number to the nearest
// integer. Throws RunTimeError "Type mismatch" for stored text that reads as no value of the
// setting's type and "Overflow" for an index outside 16 bits.
QString ReadSetting(const SettingsStore& store, const Setting<QString>& setting);
bool ReadSetting(const SettingsStore& store, const Setting<bool>& setting);
qint16 ReadSetting(const SettingsStore& store, const Setting<qint16>& setting);

// Stores `value` under the setting's key. Throws RunTimeError when the store cannot be written.
template<typename Value>
void WriteSetting(
    SettingsStore& store, const Setting<Value>& setting, const std::type_identity_t<Value>& value)
{
    store.setValue(setting.key.toString(), SettingText(value));
}

} // namespace inkwright
