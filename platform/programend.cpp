/*
 * endNow runs the clean-up, flushes every C stream and exits with status 0.
 */
#include "platform/programend.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace inkwright {

ProcessEnd::ProcessEnd(std::function<void()> cleanUp)
    : m_cleanUp(std::move(cleanUp))
{ }

void ProcessEnd::endNow()
{
    m_cleanUp();
    // _Exit neither flushes stdio nor runs atexit handlers, so buffered output is written here
    // first.
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace inkwright
