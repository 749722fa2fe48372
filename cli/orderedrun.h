#pragma once

#include "cli/filesource.h"
#include "engine/rename/renamefile.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace inkwright {

// How many documents a run with several reading threads keeps read ahead of the one it publishes,
// each in the scratch copy of a writer of its own: enough for one sync to serve a group of copies,
// few enough to keep memory and open files small. The command line gives fewer writers where the
// process's limits call for it.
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
    // Where each copy is recorded before it is named; none: copies are named unrecorded.
    CopyLedger* ledger = nullptr;
};

// Takes each outcome in list order; false stops the run after it.
using OutcomeTaker = std::function<bool(const RenameOutcome&)>;

// The outcome of a file that is left unread: refused by the list, or skipped for the copy an
// earlier run made of it.
RenameOutcome UnreadOutcome(const ListedFile& file);

// Renames the files of `files`, taken as the run goes, with the first `x` words (page `y`); a
// file that is not to be read gets its UnreadOutcome() in its place. With one word processor the
// documents are renamed one after the other, each copy synced on its own. With more, each reads
// documents on a thread of its own into the scratch copy of a free writer, while the calling
// thread takes the readings in list order, a group at a time: it puts the group's scratch copies
// on the disk with one sync, then chooses each name and publishes each copy. The names, the "!"
// suffixes and the order in which `done` sees the outcomes are those of the one-after-the-other
// run; a thread that cannot be started leaves the others to read (none: one after the other).
// `done` runs on the calling thread and must not throw: the reading threads wait for free
// writers. Once `done` returns false nothing more is published and the documents read ahead are
// dropped with their scratch copies. Throws the RunTimeError of `files` once the outcomes of the
// files before it are taken.
void RenameInListOrder(
    FileSource& files, int x, int y, const OrderedRunTools& tools, const OutcomeTaker& done);

} // namespace inkwright
