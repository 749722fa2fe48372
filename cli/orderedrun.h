#pragma once

#include "engine/rename/renamefile.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace inkwright {

// Renames `files` with the first `x` words (page `y`), reading as many documents at once as
// there are `workers`, each with its own reader and writer. The names, the "!" suffixes and
// the order in which `done` sees the outcomes are those of one worker renaming the list in
// order: every name is chosen and published on the calling thread, in list order, while the
// workers read the documents just ahead. Each worker reads one document, then waits until it
// is published, so at most one document per worker is in flight. `done` runs on the calling
// thread and must not throw: the workers wait for every publication.
void RenameInListOrder(const QStringList& files, int x, int y,
    const std::vector<RenameServices*>& workers,
    const std::function<void(const RenameOutcome&)>& done);

} // namespace inkwright
