#pragma once

#include "runtime/eventpump.h"

namespace inkwright {

// Processes the pending events of the application's one user-interface thread.
class QtEventPump : public EventPump
{
public:
    void processEvents() override;
};

} // namespace inkwright
