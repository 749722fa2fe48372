#pragma once

#include "engine/word/wordautomation.h"

namespace inkwright {

// The word processor stand-in that reads document files itself. Starting always succeeds;
// attaching never finds a running instance.
class NativeWordAutomation : public WordAutomation
{
public:
    std::unique_ptr<WordApplication> start() override;
    std::unique_ptr<WordApplication> attach() override;
};

} // namespace inkwright
