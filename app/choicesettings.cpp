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
    const Form1Controls& controls, SettingsStore& settings, ErrorReporter& errors)
    : m_controls(controls)
    , m_settings(settings)
    , m_errors(errors)
{
    connect(controls.combo1, &QComboBox::currentIndexChanged, this, &ChoiceSettings::combo1Click);
    connect(controls.text1, &QLineEdit::textChanged, this, &ChoiceSettings::text1Change);
    for (QRadioButton* option : { controls.option1, controls.option2 }) {
        connect(option, &QRadioButton::toggled, this, [this](bool selected) {
            if (selected) {
                optionClick();
            }
        });
    }
}

void ChoiceSettings::combo1Click(int index)
{
    store(Steps::StoreChoice::RenameModeChanged, QStringLiteral("Combo1Index"), QString::number(index));
}

void ChoiceSettings::text1Change(const QString& text)
{
    store(Steps::StoreChoice::DestinationFolderChanged, QStringLiteral("Text1"), text);
}

void ChoiceSettings::optionClick()
{
    const Procedure& handler = Steps::StoreChoice::DestinationOptionChanged;
    store(handler, QStringLiteral("Option1"), BooleanText(m_controls.option1->isChecked()));
    store(handler, QStringLiteral("Option2"), BooleanText(m_controls.option2->isChecked()));
    m_controls.frame2->setEnabled(m_controls.option1->isChecked());
}

// These handlers have no numbered statements; a store that fails is still reported rather than
// lost, under the handler's name.
void ChoiceSettings::store(const Procedure& handler, const QString& key, const QString& value)
{
    StepRunner step(m_errors, handler);
    step.run(Steps::StoreChoice::Store, [&] { m_settings.setValue(key, value); });
}

} // namespace inkwright
