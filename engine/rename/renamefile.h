#pragma once

#include "engine/files/pathstyle.h"
#include "engine/rename/copyledger.h"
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
    // Where each copy is recorded before it is named; none: copies are named unrecorded.
    CopyLedger* ledger = nullptr;
};

// Turns one document into one renamed copy: reads the text of the current rename mode, takes
// its first `x` words (page `y` in the page-Y mode), cleans them into a name and publishes a
// byte-for-byte copy of the source under that name, never replacing a file. The source is never
// changed. Each failing step is reported to `services.errors` and the next step runs; the
// outcome holds the same failures.
RenameOutcome RenameFile(const QString& path, int x, int y, RenameServices& services);

// The two halves of RenameFile, so that documents can be read ahead on other threads while the
// names are chosen and published one document after the other.
struct DocumentReading
{
    QString source;
    QString extension;
    // The first words of the mode's text; empty when there were too few.
    QString words;
    QList<RenameFailure> failures;
    // Why the page was not laid out; see RenameOutcome.
    QString pageNotLaidOut {};
    // That the page a page mode asked for does not exist; see RenameOutcome::note.
    QString missingPage {};
};

// Copies the source into the writer's scratch file and reads its words. Each failing step is
// reported to `services.errors` as it fails.
DocumentReading ReadDocument(const QString& path, int x, int y, RenameServices& services);

// Chooses the name and publishes the scratch copy that `reading` left in `services.writer`.
RenameOutcome PublishCopy(const DocumentReading& reading, RenameServices& services);

} // namespace inkwright
