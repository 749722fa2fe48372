/*
 * Checks the shipped picture files. readDirectory parses the header of an ICO or CUR file by hand,
 * then QImageReader decodes the image and the test compares the hot spot reported by
 * LoadCursorPicture with the header. ProgramIcon must offer exactly the listed square sizes.
 */
#include "platform/windowpointer.h"
#include "startup/programicon.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <gtest/gtest.h>

namespace inkwright {
namespace {

QString picturePath(const char* name)
{
    return QStringLiteral(INKWRIGHT_PICTURES_DIR "/") + QLatin1String(name);
}

struct IconFileEntry
{
    quint16 type = 0;
    quint16 count = 0;
    int width = 0;
    quint16 hotX = 0;
    quint16 hotY = 0;
};

// The directory at the start of an icon or cursor file: its type (1 icon, 2 cursor), the number
// of pictures, and the first picture's width and (for a cursor) hot spot.
IconFileEntry readDirectory(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // 22 bytes cover the 6-byte file header and the first 16-byte directory entry.
    const QByteArray head = file.read(22);
    EXPECT_EQ(head.size(), 22);
    const auto word = [&](int at) { return qFromLittleEndian<quint16>(head.constData() + at); };
    const auto width = static_cast<unsigned char>(head[6]);
    // A width byte of 0 means 256; offsets 10 and 12 hold the hot spot only in cursor files.
    return { word(2), word(4), width == 0 ? 256 : width, word(10), word(12) };
}

TEST(Pictures, TheHandPointerIsACursorWhoseHotSpotIsOnTheFingertip)
{
    const QString path = picturePath("HAND-M.CUR");
    const IconFileEntry entry = readDirectory(path);
    EXPECT_EQ(entry.type, 2);
    EXPECT_EQ(entry.count, 1);
    EXPECT_EQ(entry.width, 32);

    const QImage image = QImageReader(path).read();
    ASSERT_EQ(image.size(), QSize(32, 32));
    // The pixel just below the hot spot is opaque and the corner transparent, so the hot spot sits
    // on the drawn hand.
    EXPECT_GT(qAlpha(image.pixel(entry.hotX, entry.hotY + 1)), 0);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    // LoadCursorPicture takes its hot spot from the file's directory.
    EXPECT_EQ(LoadCursorPicture(path).hotSpot(), QPoint(entry.hotX, entry.hotY));
}

TEST(Pictures, TheDragPointerIsAnIconWithTransparency)
{
    const QString path = picturePath("drag.ico");
    const IconFileEntry entry = readDirectory(path);
    EXPECT_EQ(entry.type, 1);
    EXPECT_EQ(entry.width, 32);

    const QImage image = QImageReader(path).read();
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_GT(qAlpha(image.pixel(16, 16)), 0);
    // An icon file carries no hot spot, so the loaded cursor uses (0, 0).
    EXPECT_EQ(LoadCursorPicture(path).hotSpot(), QPoint(0, 0));
}

TEST(Pictures, TheProgramIconComesInTheDesktopsSizes)
{
    const QIcon icon = ProgramIcon();
    QList<int> sides;
    for (const QSize& size : icon.availableSizes()) {
        sides << size.width();
    }
    std::sort(sides.begin(), sides.end());
    // Sorted widths must match this exact list, with none missing or extra.
    EXPECT_EQ(sides, (QList<int> { 16, 22, 24, 32, 48, 64, 128, 256 }));
}

} // namespace
} // namespace inkwright
