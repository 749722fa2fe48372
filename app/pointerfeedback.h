#pragma once

#include "platform/mousepointer.h"

#include <QObject>

class QWidget;

namespace inkwright {

// Sets `pointer` to `over` unless the window is busy: the hourglass stays until the work that set
// it is done. Written on every move, also when already in place.
void PointerMovedOver(PointerSetting& pointer, MousePointer over);

// Follows the mouse over the window's push buttons (custom pointer) and over the window's own
// background and its frames (normal pointer). A move over a control that is not watched, such as
// a drop-down inside a frame, leaves the pointer as it was.
class PointerFeedback : public QObject
{
    Q_OBJECT

public:
    explicit PointerFeedback(PointerSetting& pointer, QObject* parent = nullptr);

    // Moves anywhere over `button` give the custom pointer.
    void watchButton(QWidget& button);
    // Moves over the free parts of `surface` (not over one of its controls) give the normal
    // pointer.
    void watchSurface(QWidget& surface);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget& widget, MousePointer over);

    PointerSetting& m_pointer;
};

} // namespace inkwright
