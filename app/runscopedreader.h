#pragma once

#include "engine/word/wordautomation.h"

#include <functional>
#include <memory>

namespace inkwright {

// The window's word processor, made when a run first needs it and ended with the run, so that
// an office the run started does not keep running (and holding its memory) once the run is
// over. The next run makes a fresh one, with the reader the settings then name.
class RunScopedReader : public WordAutomation
{
public:
    using Factory = std::function<std::unique_ptr<WordAutomation>()>;

    explicit RunScopedReader(Factory make);

    std::unique_ptr<WordApplication> start() override;
    std::unique_ptr<WordApplication> attach() override;

    // Ends the reader and whatever it started. No instance it gave out may be in use.
    void end();
    bool isRunning() const { return m_reader != nullptr; }

private:
    WordAutomation& reader();

    Factory m_make;
    std::unique_ptr<WordAutomation> m_reader;
};

} // namespace inkwright
