/*
 * Always creates the built-in native automation; no setting is read here.
 */
#include "wordengine.h"

#include "engine/native/nativewordautomation.h"

namespace inkwright {

std::unique_ptr<WordAutomation> CreateWordAutomation()
{
    return std::make_unique<NativeWordAutomation>();
}

} // namespace inkwright
