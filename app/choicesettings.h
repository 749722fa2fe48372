#pragma once

#include "app/mainwindowcontrols.h"
#include "engine/rename/renamemode.h"
#include "platform/settingsschema.h"
#include "runtime/errorreport.h"
#include "runtime/procedure.h"

#include <QObject>

#include <type_traits>

namespace inkwright {

// Keeps the rename mode, the two save options and the destination folder in the settings store
// at every change, and enables the destination folder only while results go there.
class ChoiceSettings : public QObject
{
    Q_OBJECT

public:
    ChoiceSettings(
        const MainWindowControls& controls, SettingsStore& settings, ErrorReporter& errors);

private:
    void storeRenameMode(RenameMode mode);
    void storeDestinationFolder(const QString& folder);
    // Stores both options and sets the destination folder's enabled state (a click on either).
    void storeSaveOptions();
    template<typename Value>
    void store(const Procedure& handler, const Setting<Value>& setting,
        const std::type_identity_t<Value>& value);

    const MainWindowControls& m_controls;
    SettingsStore& m_settings;
    ErrorReporter& m_errors;
};

} // namespace inkwright
