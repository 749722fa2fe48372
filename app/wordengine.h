#pragma once

#include "engine/wordautomation.h"

#include <memory>

namespace inkwright {

// The word processor the program reads documents with.
std::unique_ptr<WordAutomation> CreateWordAutomation();

} // namespace inkwright
