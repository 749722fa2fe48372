#pragma once

#include "cli/runreport.h"
#include "cli/shard.h"
#include "engine/readerchoice/readerchoice.h"
#include "engine/rename/renamemode.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace inkwright {

// What the command line asks for.
struct RenameRequest
{
    RenameMode mode = RenameMode::Body;
    int words = 0;
    int page = 0;
    QString destination; // empty: beside each original
    bool dryRun = false;
    bool help = false;
    bool version = false;
    WordEngine engine = WordEngine::Automatic;
    QStringList files; // absolute
    // The files that list more files, one a line (NUL-separated with `nullSeparated`), read in
    // this order after `files`; "-" for standard input.
    QStringList filesFrom;
    // -0: lists are read and records written NUL-separated, without escapes.
    bool nullSeparated = false;
    // Where the outcomes are written in the journal's format; empty when nowhere, "-" for
    // standard output.
    QString report;
    ReportFormat reportFormat = ReportFormat::TabSeparated;
    // Only the documents of this shard of the list; none: every document.
    std::optional<Shard> shard;
    // Documents that earlier runs with the same settings copied are skipped (see CopiedIndex).
    bool resume = false;
    // How many documents are read at once; 0: as many as there are cores.
    int jobs = 0;
    bool quiet = false;
    bool verbose = false;
    // The run keeps no journal, so it cannot be undone.
    bool noJournal = false;
    // --undo: remove the copies of the run of `journal` (empty: the newest run).
    bool undo = false;
    QString journal;

    bool operator==(const RenameRequest&) const = default;
};

// The request of `arguments` (without the program's name), or an explanation of what is wrong
// with them in `error`. Options go before, between or after the files, a value as the next
// argument or after "=" (--mode=3); an option given twice is an error, but for --files-from,
// whose lists are all read; after "--" every argument is a file. Relative paths are made
// absolute. With --undo the one argument besides the options is the journal, and an option of a
// rename is an error. `environment` is read only for --shard slurm.
std::optional<RenameRequest> ParseRenameArguments(const QStringList& arguments, QString& error,
    const Environment& environment = ProcessEnvironment);

} // namespace inkwright
