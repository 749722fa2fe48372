#include "app/pointerfeedback.h"

#include <QMouseEvent>
#include <QWidget>

namespace inkwright {

namespace {

constexpr char PointerProperty[] = "inkwrightPointerOver";

// A move counts anywhere over a button. A move over a child reaches the child's parents as well
// once the child has ignored it, so a surface counts only the moves over its own free area.
bool countsMove(const QWidget& widget, const QMouseEvent& move, MousePointer over)
{
    return over == MousePointer::Custom || widget.childAt(move.position().toPoint()) == nullptr;
}

} // namespace

void PointerMovedOver(PointerSetting& pointer, MousePointer over)
{
    if (pointer.isBusy()) {
        return;
    }
    pointer.setPointer(over);
}

PointerFeedback::PointerFeedback(PointerSetting& pointer, QObject* parent)
    : QObject(parent)
    , m_pointer(pointer)
{ }

void PointerFeedback::watchButton(QWidget& button)
{
    watch(button, MousePointer::Custom);
}

void PointerFeedback::watchSurface(QWidget& surface)
{
    watch(surface, MousePointer::Default);
}

void PointerFeedback::watch(QWidget& widget, MousePointer over)
{
    widget.setProperty(PointerProperty, static_cast<int>(over));
    widget.setMouseTracking(true);
    widget.installEventFilter(this);
}

bool PointerFeedback::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        auto* widget = static_cast<QWidget*>(watched);
        const auto over = static_cast<MousePointer>(widget->property(PointerProperty).toInt());
        if (countsMove(*widget, static_cast<const QMouseEvent&>(*event), over)) {
            PointerMovedOver(m_pointer, over);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace inkwright
