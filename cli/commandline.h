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
    QStringList files;
};

// The request of `arguments`, or an explanation of what is wrong with them in `error`.
std::optional<RenameRequest> ParseRenameArguments(const QStringList& arguments, QString& error);

} // namespace inkwright
