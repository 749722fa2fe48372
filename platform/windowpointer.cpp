/*
 * Applies a window's mouse-pointer choice as that window's cursor and loads custom cursor
 * pictures. m_pointer records the choice, so a newly loaded picture replaces the cursor at once
 * only while the custom pointer is showing.
 */
#include "platform/windowpointer.h"

#include "runtime/legacyerrors.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QWidget>
#include <QtEndian>

namespace inkwright {

WindowPointer::WindowPointer(QWidget& window)
    : m_window(window)
{ }

void WindowPointer::setPointer(MousePointer pointer)
{
    // Recorded first so that pointer() and loadCustomPicture see the new choice.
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
    // Otherwise the picture is only stored and takes effect at the next setPointer(Custom).
    if (m_pointer == MousePointer::Custom) {
        m_window.setCursor(m_custom);
    }
}

namespace {

// A cursor file records where the pointer's tip lies; an icon file has none.
QPoint hotSpotOf(const QString& path)
{
    QFile file(path);
    const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(14) : QByteArray();
    // In the icon-file header, the type word at offset 2 is 2 for a cursor, and the hot spot's x
    // and y are little-endian words at offsets 10 and 12. A file shorter than 14 bytes or of
    // another type gives (0, 0).
    if (head.size() < 14 || qFromLittleEndian<quint16>(head.constData() + 2) != 2) {
        return {};
    }
    return { qFromLittleEndian<quint16>(head.constData() + 10),
        qFromLittleEndian<quint16>(head.constData() + 12) };
}

} // namespace

QCursor LoadCursorPicture(const QString& path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        // Thrown before m_custom is assigned, so a failed load keeps the previous custom cursor.
        throw LegacyErrors::InvalidPicture();
    }
    const QPoint hotSpot = hotSpotOf(path);
    return QCursor(QPixmap::fromImage(image), hotSpot.x(), hotSpot.y());
}

} // namespace inkwright
