/*
 * A watcher thread sleeps on one condition variable until armed, then until the deadline. All
 * flags are guarded by one mutex. arm() resets the expired flag and wakes the watcher; the
 * destructor sets the stop flag, wakes the thread and joins it.
 */
#include "engine/libreoffice/watchdog.h"

namespace inkwright {

Watchdog::Watchdog(std::function<void()> onExpiry)
    : m_onExpiry(std::move(onExpiry))
    , m_thread([this] { watch(); })
{ }

Watchdog::~Watchdog()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_one();
    m_thread.join();
}

void Watchdog::arm(Clock::time_point deadline)
{
    {
        const std::lock_guard lock(m_mutex);
        m_deadline = deadline;
        m_armed = true;
        m_expired = false;
    }
    m_changed.notify_one();
}

void Watchdog::disarm()
{
    const std::lock_guard lock(m_mutex);
    m_armed = false;
}

bool Watchdog::expired() const
{
    const std::lock_guard lock(m_mutex);
    return m_expired;
}

void Watchdog::watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (!m_armed) {
            m_changed.wait(lock);
        } else if (m_changed.wait_until(lock, m_deadline) == std::cv_status::timeout && m_armed
            && Clock::now() >= m_deadline) {
            m_armed = false;
            m_expired = true;
            m_onExpiry();
        }
    }
}

} // namespace inkwright
