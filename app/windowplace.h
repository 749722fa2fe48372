#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace inkwright {

// A window's place as the settings store keeps it: "x,y,width,height".
QString WindowPlaceText(const QRect& place);
// Nothing for a text that is no place.
std::optional<QRect> WindowPlaceFrom(const QString& text);

// Where a window of `startSize` (never below `minimum`) opens: at its `remembered` place where
// that lies wholly on one of the `screens` (their available areas), else centred on `primary` and
// no larger than it, so that its title bar and its bottom are on the screen.
QRect OpeningPlace(const std::optional<QRect>& remembered, QSize startSize, QSize minimum,
    const QList<QRect>& screens, const QRect& primary);

} // namespace inkwright
