#pragma once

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
    WordEngine engine = WordEngine::Automatic;
    QStringList files; // absolute

    bool operator==(const RenameRequest&) const = default;
};

// The request of `arguments` (without the program's name), or an explanation of what is wrong
// with them in `error`. Options go before, between or after the files, a value as the next
// argument or after "=" (--mode=3), a repeated option's last value counts; after "--" every
// argument is a file. Relative paths are made absolute.
std::optional<RenameRequest> ParseRenameArguments(const QStringList& arguments, QString& error);

} // namespace inkwright
