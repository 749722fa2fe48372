#include "windowpointer.h"

#include "engine/runtimeerror.h"

#include <QImageReader>
#include <QPixmap>
#include <QWidget>

namespace inkwright {

WindowPointer::WindowPointer(QWidget& window)
    : m_window(window)
{ }

void WindowPointer::setPointer(MousePointer pointer)
{
    m_pointer = pointer;
    switch (pointer) {
    case MousePointer::Default:
        m_window.unsetCursor();
        break;
    case MousePointer::Hourglass:
        m_window.setCursor(Qt::WaitCursor);
        break;
    case MousePointer::Custom:
        m_window.setCursor(m_custom);
        break;
    }
}

void WindowPointer::loadCustomPicture(const QString& path)
{
    m_custom = LoadCursorPicture(path);
    if (m_pointer == MousePointer::Custom) {
        m_window.setCursor(m_custom);
    }
}

QCursor LoadCursorPicture(const QString& path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        throw RunTimeError(QStringLiteral("Invalid picture"));
    }
    return QCursor(QPixmap::fromImage(image), 0, 0);
}

} // namespace inkwright
