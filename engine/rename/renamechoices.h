#pragma once

#include "engine/rename/renamemode.h"

#include <QString>

namespace inkwright {

// The choices of the main window that a rename reads at the moment each step needs them, so a
// change made while a run waits takes effect from the next read.
class RenameChoices
{
public:
    virtual ~RenameChoices() = default;

    virtual RenameMode renameMode() const = 0;
    // "Save results to this folder:" is selected.
    virtual bool saveToFolder() const = 0;
    // "Save results in folder of original file" is selected.
    virtual bool saveBesideOriginal() const = 0;
    // The destination folder text, as typed.
    virtual QString destinationFolder() const = 0;
};

} // namespace inkwright
