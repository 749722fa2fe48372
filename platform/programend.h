#pragma once

namespace inkwright {

// Ends the program at once: no further handler runs, nothing is saved (the settings store is
// written at every change).
class ProgramEnd
{
public:
    virtual ~ProgramEnd() = default;
    virtual void endNow() = 0;
};

// Ends the process with exit status 0.
class ProcessEnd : public ProgramEnd
{
public:
    void endNow() override;
};

} // namespace inkwright
