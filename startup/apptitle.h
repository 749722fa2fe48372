#pragma once

#include <QString>

namespace inkwright {

// The name the program shows to its users.
inline constexpr auto DisplayName = u"Inkwright";

// The title of every box that names no title of its own: `displayName` cut before its last space,
// and again while more than 40 characters remain. The first cut always happens; a name without a
// space (or a remainder without one) stays whole, since no cut at a word end is possible.
QString ApplicationTitle(const QString& displayName);

// Makes ApplicationTitle(DisplayName) the application's display name, which the message and input
// boxes show as their title.
void SetAppTitle();

} // namespace inkwright
