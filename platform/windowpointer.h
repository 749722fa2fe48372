#pragma once

#include "platform/mousepointer.h"

#include <QCursor>
#include <QString>

class QWidget;

namespace inkwright {

// The pointer setting of one window, shown as that window's cursor. The custom pointer shows the
// picture loaded with loadCustomPicture(), a pointing hand without one.
class WindowPointer : public PointerSetting
{
public:
    explicit WindowPointer(QWidget& window);

    MousePointer pointer() const override { return m_pointer; }
    void setPointer(MousePointer pointer) override;

    // Throws RunTimeError when the file is no pointer picture.
    void loadCustomPicture(const QString& path);

private:
    QWidget& m_window;
    MousePointer m_pointer = MousePointer::Default;
    QCursor m_custom { Qt::PointingHandCursor };
};

// The cursor of a pointer picture file (.cur or .ico); throws RunTimeError when it cannot be read.
QCursor LoadCursorPicture(const QString& path);

} // namespace inkwright
