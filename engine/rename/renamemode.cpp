/*
 * Looks modes up in the RenameModes table, whose rows stand at their mode's number, so a mode's
 * number is also its row index. Each lookup goes by row index except ParseRenameMode, which tries
 * the names first.
 */
#include "engine/rename/renamemode.h"

#include "runtime/runtimeerror.h"

namespace inkwright {

const RenameModeRow& RowOf(RenameMode mode)
{
    if (mode == RenameMode::None) {
        throw RunTimeError(QStringLiteral("No rename mode is selected."));
    }
    return RenameModes[IndexOf(mode)];
}

RenameMode RenameModeAt(int index)
{
    return index >= 0 && index < RenameModeCount ? RenameModes[index].mode : RenameMode::None;
}

QString RenameModeName(RenameMode mode)
{
    return mode == RenameMode::None ? QString() : RowOf(mode).name.toString();
}

std::optional<RenameMode> ParseRenameMode(const QString& text)
{
    for (const RenameModeRow& row : RenameModes) {
        if (text.compare(row.name, Qt::CaseInsensitive) == 0) {
            return row.mode;
        }
    }
    bool ok = false;
    const int number = text.toInt(&ok);
    // Text such as "3" gives PageTwo, while "-1" or "6" give nothing because RenameModeAt returns
    // None outside rows 0 to 5.
    if (!ok || RenameModeAt(number) == RenameMode::None) {
        return std::nullopt;
    }
    return RenameMode(number);
}

} // namespace inkwright
