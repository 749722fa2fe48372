#include "app/choicesettings.h"

#include "app/numerictext.h"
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
    connect(controls.renameModeList, &QComboBox::currentIndexChanged, this,
        &ChoiceSettings::storeRenameMode);
    connect(controls.destinationFolderEdit, &QLineEdit::textChanged, this,
        &ChoiceSettings::storeDestinationFolder);
    for (QRadioButton* option :
        { controls.saveToFolderOption, controls.saveBesideOriginalOption }) {
        connect(option, &QRadioButton::toggled, this, [this](bool selected) {
            if (selected) {
                storeSaveOptions();
            }
        });
    }
}

void ChoiceSettings::storeRenameMode(int index)
{
    store(Steps::StoreChoice::RenameModeChanged, QStringLiteral("Combo1Index"),
        QString::number(index));
}

void ChoiceSettings::storeDestinationFolder(const QString& text)
{
    store(Steps::StoreChoice::DestinationFolderChanged, QStringLiteral("Text1"), text);
}

void ChoiceSettings::storeSaveOptions()
{
    const Procedure& handler = Steps::StoreChoice::DestinationOptionChanged;
    store(handler, QStringLiteral("Option1"),
        BooleanText(m_controls.saveToFolderOption->isChecked()));
    store(handler, QStringLiteral("Option2"),
        BooleanText(m_controls.saveBesideOriginalOption->isChecked()));
    m_controls.destinationFolderFrame->setEnabled(m_controls.saveToFolderOption->isChecked());
}

// These handlers have no numbered statements; a store that fails is still reported rather than
// lost, under the handler's name.
void ChoiceSettings::store(const Procedure& handler, const QString& key, const QString& value)
{
    StepRunner step(m_errors, handler);
    step.run(Steps::StoreChoice::Store, [&] { m_settings.setValue(key, value); });
}

} // namespace inkwright
