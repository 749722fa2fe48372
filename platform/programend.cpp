#include "platform/programend.h"

#include <cstdio>
#include <cstdlib>

namespace inkwright {

void ProcessEnd::endNow()
{
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace inkwright
