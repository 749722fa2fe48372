#pragma once

#include "app/mainwindowcontrols.h"
#include "platform/settingsstore.h"
#include "runtime/errorreport.h"
#include "runtime/procedure.h"

#include <QObject>

namespace inkwright {

// Keeps the rename mode, the two save options and the destination folder in the settings store
// at every change, and enables the destination folder only while results go there.
class ChoiceSettings : public QObject
{
    Q_OBJECT

public:
    ChoiceSettings(
        const MainWindowControls& controls, SettingsStore& settings, ErrorReporter& errors);

    // Stores both options and sets the destination folder's enabled state (a click on either).
    void storeSaveOptions();

private:
    void storeRenameMode(int index);
    void storeDestinationFolder(const QString& text);
    void store(const Procedure& handler, const QString& key, const QString& value);

    const MainWindowControls& m_controls;
    SettingsStore& m_settings;
    ErrorReporter& m_errors;
};

} // namespace inkwright
