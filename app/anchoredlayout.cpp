/*
 * Moves and resizes one container's controls on each resize of it. The container's size when the
 * layout was made and each control's rectangle when it was added are the fixed reference. A Resize
 * event reaches place, which turns the difference from the designed size into a growth per
 * direction. Followed then applies each control's rule to its horizontal and vertical span.
 */
#include "app/anchoredlayout.h"

#include <QEvent>
#include <QWidget>

namespace inkwright {

namespace {

struct Span
{
    int start;
    int length;
};

Span Followed(Span designed, int growth, Follow follow)
{
    switch (follow) {
    case Follow::Stay:
        return designed;
    case Follow::Stretch:
        return { designed.start, designed.length + growth };
    case Follow::Move:
        return { designed.start + growth, designed.length };
    case Follow::FirstHalf:
        return { designed.start, designed.length + growth / 2 };
    case Follow::SecondHalf:
        // An odd growth splits without loss. With growth 7, the first control widens by 3 and the
        // second moves by 3 and widens by 4. With growth -5 (division truncates), the first
        // shrinks by 2 and the second moves by -2 and shrinks by 3.
        return { designed.start + growth / 2, designed.length + growth - growth / 2 };
    }
    return designed;
}

} // namespace

AnchoredLayout::AnchoredLayout(QWidget& container)
    : QObject(&container)
    , m_container(container)
    , m_designed(container.size())
{
    container.installEventFilter(this);
}

void AnchoredLayout::add(QWidget* control, Follow horizontally, Follow vertically)
{
    // The rectangle is read now, so each control must be added while the container still has its
    // designed size.
    m_entries.append({ control, control->geometry(), horizontally, vertically });
}

bool AnchoredLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_container && event->type() == QEvent::Resize) {
        place();
    }
    return QObject::eventFilter(watched, event);
}

void AnchoredLayout::place() const
{
    // Narrower than designed, the controls keep their designed places; lower than designed, the
    // controls that stretch give up the height (the container's minimum size keeps them usable).
    const int dx = qMax(0, m_container.width() - m_designed.width());
    // Unlike dx, dy is not clamped, so a container lower than designed gives a negative growth.
    const int dy = m_container.height() - m_designed.height();
    for (const Entry& entry : m_entries) {
        const Span x
            = Followed({ entry.designed.x(), entry.designed.width() }, dx, entry.horizontally);
        const Span y
            = Followed({ entry.designed.y(), entry.designed.height() }, dy, entry.vertically);
        entry.control->setGeometry(x.start, y.start, x.length, y.length);
    }
}

} // namespace inkwright
