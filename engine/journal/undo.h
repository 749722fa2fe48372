#pragma once

#include <QString>

#include <functional>

namespace inkwright {

// What undo did with one copy a run made.
struct UndoStep
{
    enum class Result {
        Removed,
        // Already gone: nothing to do.
        Gone,
        // Left alone, for `reason`.
        Kept,
    };

    QString target;
    Result result = Result::Kept;
    QString reason;
};

// Removes the copies that the run of the journal at `path` made, each only while it is still
// the very file that was written: the same size, modification time and SHA-256. Sources and
// changed copies are never touched. Reports every copy to `done`, in the journal's order.
// Throws RunTimeError when the journal cannot be read.
void UndoRun(const QString& path, const std::function<void(const UndoStep&)>& done);

} // namespace inkwright
