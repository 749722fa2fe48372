#pragma once

#include <QString>

namespace inkwright {

// Marks a file or folder of ours for removal should the program be ended by a signal while the
// marker lives: a scratch copy, a scratch folder, a copy not yet under its final name.
class PendingRemoval
{
public:
    PendingRemoval() = default;
    explicit PendingRemoval(const QString& path);
    ~PendingRemoval();
    PendingRemoval(PendingRemoval&& other) noexcept;
    PendingRemoval& operator=(PendingRemoval&& other) noexcept;
    PendingRemoval(const PendingRemoval&) = delete;
    PendingRemoval& operator=(const PendingRemoval&) = delete;

private:
    int m_slot = -1;
};

// Removes every marked file, then every marked folder that is empty by then. Async-signal-safe:
// a signal handler may call it.
void RemovePendingFiles() noexcept;

} // namespace inkwright
