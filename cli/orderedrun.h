#pragma once

#include "engine/rename/renamefile.h"

#include <QStringList>

#include <cstddef>
#include <functional>
#include <vector>

namespace inkwright {

// How many documents a run with several reading threads keeps read ahead of the one it publishes,
// each in the scratch copy of a writer of its own: enough for one sync to serve a group of copies,
// few enough to keep memory and open files small.
inline constexpr std::size_t ReadAhead = 64;

// What a run reads and writes with.
struct OrderedRunTools
{
    const RenameChoices& choices;
    // Called from every reading thread at once.
    ErrorReporter& errors;
    // One word processor per reading thread.
    std::vector<WordAutomation*> words;
    // One per document in flight; with one word processor only the first serves.
    std::vector<ResultWriter*> writers;
};

// Renames `files` with the first `x` words (page `y`). With one word processor the documents are
// renamed one after the other, each copy synced on its own. With more, each reads documents on a
// thread of its own into the scratch copy of a free writer, while the calling thread takes the
// readings in list order, a group at a time: it puts the group's scratch copies on the disk with
// one sync, then chooses each name and publishes each copy. The names, the "!" suffixes and the
// order in which `done` sees the outcomes are those of the one-after-the-other run. `done` runs
// on the calling thread and must not throw: the reading threads wait for free writers.
void RenameInListOrder(const QStringList& files, int x, int y, const OrderedRunTools& tools,
    const std::function<void(const RenameOutcome&)>& done);

} // namespace inkwright
