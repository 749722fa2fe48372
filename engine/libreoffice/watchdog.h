#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace inkwright {

// Runs an action on a thread of its own when an armed deadline passes before disarm(): the
// way out of a call into another process that blocks for ever.
class Watchdog
{
public:
    using Clock = std::chrono::steady_clock;

    explicit Watchdog(std::function<void()> onExpiry);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void arm(Clock::time_point deadline);
    void disarm();
    // Whether the action ran since the last arm().
    bool expired() const;

private:
    void watch();

    std::function<void()> m_onExpiry;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    Clock::time_point m_deadline;
    bool m_armed = false;
    bool m_expired = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace inkwright
