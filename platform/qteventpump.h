#pragma once

#include "engine/eventpump.h"

namespace inkwright {

// Processes the pending events of the application's one user-interface thread.
class QtEventPump : public EventPump
{
public:
    void processEvents() override;
};

} // namespace inkwright
