/*
 * Reads the Engine setting and creates the automation it names; when ParseWordEngine returns
 * nothing, the automatic choice is used.
 */
#include "app/windowreader.h"

#include "engine/readerchoice/readerchoice.h"
#include "platform/settingsschema.h"

namespace inkwright {

std::unique_ptr<WordAutomation> CreateWordAutomationFromSettings(const SettingsStore& settings)
{
    const QString name = ReadSetting(settings, Settings::Engine);
    return CreateWordAutomation(ParseWordEngine(name).value_or(WordEngine::Automatic));
}

} // namespace inkwright
