#include "engine/files/pendingremoval.h"

#include <QFile>

#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace inkwright {

namespace {

// Fixed storage, so that a signal handler reads the paths without allocating or locking. A
// handler runs on the thread it interrupts, so a slot is marked used only once its path is whole.
struct Slot
{
    std::atomic<bool> used { false };
    char path[PATH_MAX] {};
};

std::array<Slot, 32> slots;

int claimSlot(const QByteArray& path)
{
    if (path.isEmpty() || path.size() >= PATH_MAX) {
        return -1;
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        if (!slot.used.load(std::memory_order_acquire)) {
            std::memcpy(slot.path, path.constData(), std::size_t(path.size()) + 1);
            slot.used.store(true, std::memory_order_release);
            return int(i);
        }
    }
    return -1;
}

} // namespace

PendingRemoval::PendingRemoval(const QString& path)
    : m_slot(claimSlot(QFile::encodeName(path)))
{ }

PendingRemoval::~PendingRemoval()
{
    if (m_slot >= 0) {
        slots[std::size_t(m_slot)].used.store(false, std::memory_order_release);
    }
}

PendingRemoval::PendingRemoval(PendingRemoval&& other) noexcept
    : m_slot(std::exchange(other.m_slot, -1))
{ }

PendingRemoval& PendingRemoval::operator=(PendingRemoval&& other) noexcept
{
    std::swap(m_slot, other.m_slot);
    return *this;
}

void RemovePendingFiles() noexcept
{
    for (const Slot& slot : slots) {
        if (slot.used.load(std::memory_order_acquire)) {
            ::unlink(slot.path);
        }
    }
    for (const Slot& slot : slots) {
        if (slot.used.load(std::memory_order_acquire)) {
            ::rmdir(slot.path);
        }
    }
}

} // namespace inkwright
