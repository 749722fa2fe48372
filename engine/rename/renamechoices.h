#pragma once

#include <QString>

namespace inkwright {

// The choices of the main window that a rename reads at the moment each step needs them, so a
// change made while a run waits takes effect from the next read.
class RenameChoices
{
public:
    virtual ~RenameChoices() = default;

    // The rename mode 0..5; -1 when nothing is selected (then no text is read).
    virtual int renameMode() const = 0;
    // "Save results to this folder:" is selected.
    virtual bool saveToFolder() const = 0;
    // "Save results in folder of original file" is selected.
    virtual bool saveBesideOriginal() const = 0;
    // The destination folder text, as typed.
    virtual QString destinationFolder() const = 0;
};

} // namespace inkwright
