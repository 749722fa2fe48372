/*
 * Converts a window's place to and from the "x,y,width,height" text kept in settings, and picks
 * where a window opens: at its remembered place when that fits on a screen, otherwise centred on
 * the primary screen.
 */
#include "app/windowplace.h"

#include <algorithm>

namespace inkwright {

namespace {

// Room for the window frame's title bar above the window's own area.
constexpr int TitleBarAllowance = 40;

} // namespace

QString WindowPlaceText(const QRect& place)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(place.x())
        .arg(place.y())
        .arg(place.width())
        .arg(place.height());
}

std::optional<QRect> WindowPlaceFrom(const QString& text)
{
    // Each part is trimmed before it is parsed, so "10, 20,800,600" gives QRect(10,20,800,600),
    // while "10,20,0,600" or a text without exactly four parts gives nothing; negative x and y are
    // accepted.
    const QStringList parts = text.split(u',');
    if (parts.size() != 4) {
        return std::nullopt;
    }
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) {
            return std::nullopt;
        }
    }
    if (numbers[2] <= 0 || numbers[3] <= 0) {
        return std::nullopt;
    }
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

QRect OpeningPlace(const std::optional<QRect>& remembered, QSize startSize, QSize minimum,
    const QList<QRect>& screens, const QRect& primary)
{
    // A remembered place smaller than the minimum is ignored. Otherwise it is extended 40 below so
    // that the place plus the frame's title must lie within a single screen's area.
    if (remembered && remembered->width() >= minimum.width()
        && remembered->height() >= minimum.height()) {
        const QRect withTitle = remembered->adjusted(0, 0, 0, TitleBarAllowance);
        if (std::any_of(screens.cbegin(), screens.cend(),
                [&](const QRect& screen) { return screen.contains(withTitle); })) {
            return *remembered;
        }
    }
    // Example: primary (0,0,1920,1040), startSize 1000x800, minimum 400x300 gives room 1920x1000
    // and size 1000x800; the 1000x840 frame centred at (959,519) has its top left at (460,100), so
    // the result is QRect(460,100,1000,800).
    const QSize room = primary.size() - QSize(0, TitleBarAllowance);
    const QSize size = startSize.boundedTo(room).expandedTo(minimum);
    // The frame with its title bar is centred: the place's top left is the frame's.
    QRect withTitle(QPoint(), size + QSize(0, TitleBarAllowance));
    withTitle.moveCenter(primary.center());
    // When the minimum is taller than the room, the centred frame starts above the screen, so its
    // top is clamped to the primary top and the title bar stays visible.
    return QRect(QPoint(withTitle.left(), std::max(primary.top(), withTitle.top())), size);
}

} // namespace inkwright
