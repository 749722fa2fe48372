#pragma once

#include <QString>

namespace inkwright {

// Special folders by the shell's numbers for them.
enum class SpecialFolder : int {
    Desktop = 0,
    Documents = 5,
    Music = 13,
    Videos = 14,
    Pictures = 39,
    Home = 40,
};

// The path of the special folder `folder`, or empty text when the desktop knows no such folder.
QString GetSpecialFolderPath(int folder);

// The user's desktop folder followed by the separator; the home folder stands in when the desktop
// folder does not exist.
QString GetDesktopFolder();

} // namespace inkwright
