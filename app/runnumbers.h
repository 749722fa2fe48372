#pragma once

#include "engine/rename/renamechoices.h"
#include "platform/dialogs.h"
#include "runtime/steprunner.h"

#include <QString>

#include <optional>

namespace inkwright {

// The word count X and page Y as typed; Y stays empty in every mode but the page-Y mode.
struct RunNumbers
{
    QString x;
    QString y;
};

// Asks for X ("Enter X", "Input X"), and for Y in the page-Y mode, each until the answer serves:
// a number, and for X one that rounds to 1 or more. Each box starts at the value `last` holds.
// Nothing when the user cancels a box, so a run or preview can end before any document is
// touched. The statements are those of "Start Renaming".
std::optional<RunNumbers> AskRunNumbers(
    StepRunner& step, Dialogs& dialogs, const RenameChoices& choices, const RunNumbers& last);

} // namespace inkwright
