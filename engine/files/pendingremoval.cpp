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
// handler runs on the thread it interrupts, so a slot is marked ready only once its path is whole;
// the reading threads of a run claim slots at once, so a slot is claimed before it is written.
enum SlotState : int { Free, Claimed, Ready };

struct Slot
{
    std::atomic<int> state { Free };
    char path[PATH_MAX] {};
};

// Room for the scratch file and scratch folder of every writer a run keeps (two each), with
// room to spare for the copies being published.
std::array<Slot, 256> slots;

int claimSlot(const QByteArray& path)
{
    if (path.isEmpty() || path.size() >= PATH_MAX) {
        return -1;
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        int expected = Free;
        if (slot.state.compare_exchange_strong(expected, Claimed, std::memory_order_acquire)) {
            std::memcpy(slot.path, path.constData(), std::size_t(path.size()) + 1);
            slot.state.store(Ready, std::memory_order_release);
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
        slots[std::size_t(m_slot)].state.store(Free, std::memory_order_release);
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
        if (slot.state.load(std::memory_order_acquire) == Ready) {
            ::unlink(slot.path);
        }
    }
    for (const Slot& slot : slots) {
        if (slot.state.load(std::memory_order_acquire) == Ready) {
            ::rmdir(slot.path);
        }
    }
}

} // namespace inkwright
