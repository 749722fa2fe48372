/*
 * Wraps another settings store. Reads pass straight through. Writes that throw RunTimeError are
 * swallowed, and only the first failure of the session shows a non-modal warning.
 */
#include "platform/warnoncesettingsstore.h"

#include "runtime/runtimeerror.h"

namespace inkwright {

WarnOnceSettingsStore::WarnOnceSettingsStore(SettingsStore& store, Dialogs& dialogs)
    : m_store(store)
    , m_dialogs(dialogs)
{ }

QString WarnOnceSettingsStore::value(const QString& key, const QString& defaultValue) const
{
    return m_store.value(key, defaultValue);
}

void WarnOnceSettingsStore::setValue(const QString& key, const QString& value)
{
    try {
        m_store.setValue(key, value);
    } catch (const RunTimeError& error) {
        // Later failures return quietly, without a second box.
        if (m_warned) {
            return;
        }
        m_warned = true;
        // The CR CR becomes a blank line through DisplayedText, which the dialogs apply to every
        // text they show.
        m_dialogs.showPassingMessage({ error.description()
                + QStringLiteral("\r\rYour choices apply until the program ends, but they will "
                                 "not be remembered."),
            {}, MessageButtons::Ok, MessageIcon::Warning });
    }
}

} // namespace inkwright
