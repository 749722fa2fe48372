#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace inkwright {

// Where the words of a new name come from. The values are the entries' positions in the
// window's mode list and the numbers stored in the settings and given on the command line.
enum class RenameMode {
    None = -1, // nothing selected: no text is read
    Body = 0,
    Header,
    Footer,
    PageTwo,
    LastPage,
    PageY,
};

inline constexpr int RenameModeCount = 6;

// The mode at `index` of the window's list; None outside 0..5.
RenameMode RenameModeAt(int index);

// The position of `mode` in the window's list; -1 for None.
inline int IndexOf(RenameMode mode)
{
    return static_cast<int>(mode);
}

// The short names the command line accepts: body, header, footer, page2, last, page.
QString RenameModeName(RenameMode mode);
// A mode from its number (0..5) or its short name in any letter case.
std::optional<RenameMode> ParseRenameMode(const QString& text);

} // namespace inkwright
