/*
 * Writes each of the main window's choices to the settings store as soon as the user changes it.
 * The constructor connects the rename mode list, the destination folder box and the two save
 * options to their store methods. All of these end in the one store template, which runs the write
 * as a step under the handler of that change.
 */
#include "app/choicesettings.h"

#include "runtime/procedures.h"
#include "runtime/steprunner.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace inkwright {

ChoiceSettings::ChoiceSettings(
    const MainWindowControls& controls, SettingsStore& settings, ErrorReporter& errors)
    : m_controls(controls)
    , m_settings(settings)
    , m_errors(errors)
{
    // The list's index is turned into a mode, and the mode's own index is stored as a 16-bit
    // number.
    connect(controls.renameModeList, &QComboBox::currentIndexChanged, this,
        [this](int index) { storeRenameMode(RenameModeAt(index)); });
    connect(controls.destinationFolderEdit, &QLineEdit::textChanged, this,
        &ChoiceSettings::storeDestinationFolder);
    for (QRadioButton* option :
        { controls.saveToFolderOption, controls.saveBesideOriginalOption }) {
        // Only the option that becomes selected stores, so an option turning off triggers no store
        // by itself.
        connect(option, &QRadioButton::toggled, this, [this](bool selected) {
            if (selected) {
                storeSaveOptions();
            }
        });
    }
}

void ChoiceSettings::storeRenameMode(RenameMode mode)
{
    store(Steps::StoreChoice::RenameModeChanged, Settings::RenameModeIndex,
        static_cast<qint16>(IndexOf(mode)));
}

void ChoiceSettings::storeDestinationFolder(const QString& folder)
{
    store(Steps::StoreChoice::DestinationFolderChanged, Settings::DestinationFolder, folder);
}

void ChoiceSettings::storeSaveOptions()
{
    const Procedure& handler = Steps::StoreChoice::DestinationOptionChanged;
    store(handler, Settings::SaveToFolder, m_controls.saveToFolderOption->isChecked());
    store(handler, Settings::SaveBesideOriginal, m_controls.saveBesideOriginalOption->isChecked());
    // The folder box is usable only while the save-to-folder option is checked.
    m_controls.destinationFolderFrame->setEnabled(m_controls.saveToFolderOption->isChecked());
}

// These handlers have no numbered statements; a store that fails is still reported rather than
// lost, under the handler's name.
template<typename Value>
void ChoiceSettings::store(const Procedure& handler, const Setting<Value>& setting,
    const std::type_identity_t<Value>& value)
{
    // The value's parameter type comes from the setting alone, so a bool or QString argument
    // converts to it instead of deducing a clashing type.
    StepRunner step(m_errors, handler);
    step.run(Steps::StoreChoice::Store, [&] { WriteSetting(m_settings, setting, value); });
}

} // namespace inkwright
