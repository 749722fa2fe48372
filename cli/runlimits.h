#pragma once

#include "engine/readerchoice/readerchoice.h"

#include <QtGlobal>

#include <cstddef>
#include <optional>

namespace inkwright {

// What the process may still take: open files and address space under its limits. Nothing where
// no limit is set.
struct ProcessRoom
{
    std::optional<qint64> openFiles;
    std::optional<qint64> memoryBytes;
};

// The room the limits of this process (RLIMIT_NOFILE; RLIMIT_AS and RLIMIT_DATA) leave beside
// what it holds now (its open descriptors, its mapped and its data memory).
ProcessRoom CurrentProcessRoom();

// How many documents a run reads at once and how many it keeps read ahead.
struct RunSize
{
    std::size_t readers = 1;
    std::size_t writers = 1;

    bool operator==(const RunSize&) const = default;
};

// What each part of a run takes.
struct RunCosts
{
    // Open files of a reading thread while it reads, of a writer holding a document read ahead,
    // and of the calling thread's own work (one document renamed, the lists, journal and report).
    qint64 filesPerReader = 0;
    qint64 filesPerWriter = 0;
    qint64 filesOfTheRun = 0;
    // Memory of a reading thread (its stack, its allocator arena, a document's reading) and of
    // the calling thread's own work.
    qint64 bytesPerReader = 0;
    qint64 bytesOfTheRun = 0;
};

// The costs of this program's readers of `engine` (automatic: as the office's, which it may
// start) and of its writers, measured with a margin.
RunCosts MeasuredRunCosts(WordEngine engine);

// The readers and writers of a run that asks for `readers` reading threads and `writers` writers
// in flight, cut to what `room` holds at `costs`, so that a limit never changes an outcome: where
// two reading threads with a writer each do not fit beside the calling thread's own work, one
// reader and one writer, the documents renamed one after the other.
RunSize FitRunToRoom(RunSize wanted, const ProcessRoom& room, const RunCosts& costs);

} // namespace inkwright
