#pragma once

namespace inkwright {

// Lets the window process its pending events once. Long operations call it so that the window
// stays live; callers must expect the window's state to have changed across a call.
class EventPump
{
public:
    virtual ~EventPump() = default;
    virtual void processEvents() = 0;
};

} // namespace inkwright
