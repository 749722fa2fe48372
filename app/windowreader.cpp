#include "app/windowreader.h"

#include "engine/readerchoice/readerchoice.h"

namespace inkwright {

std::unique_ptr<WordAutomation> CreateWordAutomation(const SettingsStore& settings)
{
    const QString name = settings.value(QStringLiteral("Engine"), QStringLiteral("auto"));
    return CreateWordAutomation(ParseWordEngine(name).value_or(WordEngine::Automatic));
}

} // namespace inkwright
