#pragma once

#include "engine/word/wordautomation.h"
#include "platform/settingsstore.h"

#include <memory>

namespace inkwright {

// The word processor that the setting `Engine` chooses: "auto" when it is absent or names no
// reader. The object keeps the office it starts, so it has to live as long as the program.
std::unique_ptr<WordAutomation> CreateWordAutomationFromSettings(const SettingsStore& settings);

} // namespace inkwright
