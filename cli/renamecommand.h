#pragma once

#include "engine/readerchoice/readerchoice.h"
#include "engine/word/wordautomation.h"

#include <QIODevice>
#include <QStringList>

#include <functional>
#include <memory>

namespace inkwright {

// Exit statuses of the command line.
enum ExitStatus { ExitSuccess = 0, ExitSomeFailed = 1, ExitUsage = 2 };

// Where the command reads lists and writes its output.
struct CommandStreams
{
    QIODevice& in;
    QIODevice& out;
    QIODevice& err;
    // Standard error is a terminal: progress and summary are shown there.
    bool errorsOnTerminal = false;
};

// Makes one reader of the kind --engine names; called once per worker, on the calling thread.
using WordMaker = std::function<std::unique_ptr<WordAutomation>(WordEngine)>;

// Runs `inkwright-rename` with `arguments` (without the program name; paths as PathFromBytes()
// reads them): renames every file given with the same engine as the window, writing a record
// per file to `out` and a plain line per failed file to `err`, keeping the run's journal; or,
// with --undo, removes the copies of a run.
int RunRenameCommand(
    const QStringList& arguments, const CommandStreams& streams, const WordMaker& makeWord);

} // namespace inkwright
