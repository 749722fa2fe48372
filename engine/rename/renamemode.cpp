#include "engine/rename/renamemode.h"

#include <array>

namespace inkwright {

namespace {

const std::array<QString, RenameModeCount> Names
    = { QStringLiteral("body"), QStringLiteral("header"), QStringLiteral("footer"),
          QStringLiteral("page2"), QStringLiteral("last"), QStringLiteral("page") };

} // namespace

RenameMode RenameModeAt(int index)
{
    return index >= 0 && index < RenameModeCount ? static_cast<RenameMode>(index)
                                                 : RenameMode::None;
}

QString RenameModeName(RenameMode mode)
{
    return mode == RenameMode::None ? QString() : Names[IndexOf(mode)];
}

std::optional<RenameMode> ParseRenameMode(const QString& text)
{
    for (int index = 0; index < RenameModeCount; ++index) {
        if (text.compare(Names[index], Qt::CaseInsensitive) == 0) {
            return RenameMode(index);
        }
    }
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || RenameModeAt(number) == RenameMode::None) {
        return std::nullopt;
    }
    return RenameMode(number);
}

} // namespace inkwright
