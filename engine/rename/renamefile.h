#pragma once

#include "engine/files/pathstyle.h"
#include "engine/rename/renamechoices.h"
#include "engine/rename/renameoutcome.h"
#include "engine/rename/resultwriter.h"
#include "engine/word/wordautomation.h"
#include "runtime/codepage.h"
#include "runtime/errorreport.h"
#include "runtime/eventpump.h"

#include <QString>

namespace inkwright {

// Everything a rename uses besides its arguments.
struct RenameServices
{
    WordAutomation& word;
    const RenameChoices& choices;
    ErrorReporter& errors;
    ResultWriter& writer;
    PathStyle style = HostPathStyle();
    const CodePage& codePage = CodePage::system();
};

// Turns one document into one renamed copy: reads the text of the current rename mode, takes
// its first `x` words (page `y` in the page-Y mode), cleans them into a name and publishes a
// byte-for-byte copy of the source under that name, never replacing a file. The source is never
// changed. Each failing step is reported to `services.errors` and the next step runs; the
// outcome holds the same failures.
RenameOutcome RenameFile(const QString& path, int x, int y, RenameServices& services);

} // namespace inkwright
