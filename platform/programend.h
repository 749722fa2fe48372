#pragma once

#include <functional>

namespace inkwright {

// Ends the program at once: no further handler runs, nothing is saved (the settings store is
// written at every change).
class ProgramEnd
{
public:
    virtual ~ProgramEnd() = default;
    virtual void endNow() = 0;
};

// Ends the process with exit status 0, after `cleanUp` has removed what the program keeps
// outside itself (an office it started, its scratch folder): the process ends without running
// any destructor.
class ProcessEnd : public ProgramEnd
{
public:
    explicit ProcessEnd(std::function<void()> cleanUp = [] {});
    void endNow() override;

private:
    std::function<void()> m_cleanUp;
};

} // namespace inkwright
