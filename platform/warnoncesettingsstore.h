#pragma once

#include "platform/dialogs.h"
#include "platform/settingsstore.h"

namespace inkwright {

// A settings store whose failed writes cost the user one warning per session rather than a box
// per change: the settings are written at every keystroke, and a modal box on each would take
// the focus and scramble the typing. The warning does not wait; later failed writes are quiet,
// and the values read are those of the store behind (the choices in the window stay as made).
class WarnOnceSettingsStore : public SettingsStore
{
public:
    WarnOnceSettingsStore(SettingsStore& store, Dialogs& dialogs);

    QString value(const QString& key, const QString& defaultValue) const override;
    void setValue(const QString& key, const QString& value) override;

private:
    SettingsStore& m_store;
    Dialogs& m_dialogs;
    bool m_warned = false;
};

} // namespace inkwright
