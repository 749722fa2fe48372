#pragma once

#include "engine/rename/renameoutcome.h"

#include <QString>

namespace inkwright {

// How the documents of a run or preview ended, as "Done." and the preview count them.
struct OutcomeCounts
{
    int renamed = 0;
    // Renamed, though not quite as asked: see RenameOutcome::notes().
    int renamedWithNote = 0;
    int ownName = 0;
    int failed = 0;

    void add(const RenameOutcome& outcome);
    void addNotRenamed() { ++failed; }
    int documents() const { return renamed + renamedWithNote + ownName + failed; }
    // "403 documents: 310 renamed, 75 under their own names, 18 failed"; the renamed with a note
    // are counted after the renamed where there are any.
    QString line() const;
};

} // namespace inkwright
