#pragma once

#include "engine/readerchoice/readerchoice.h"
#include "engine/word/wordautomation.h"

#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>

namespace inkwright {

// Exit statuses of the command line.
enum ExitStatus { ExitSuccess = 0, ExitSomeFailed = 1, ExitUsage = 2 };

// Runs `inkwright-rename` with `arguments` (without the program name): renames every file given
// with the same engine as the window, printing "SOURCE -> TARGET" per file to `out` and each
// error report, on one line, to `err`.
int RunRenameCommand(
    const QStringList& arguments, QTextStream& out, QTextStream& err, WordAutomation& word);

// Runs `inkwright-rename` with the reader that --engine chooses, made by `makeWord`.
int RunRenameCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
    const std::function<std::unique_ptr<WordAutomation>(WordEngine)>& makeWord);

} // namespace inkwright
