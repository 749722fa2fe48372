/*
 * Tests WindowPointer, which shows each MousePointer setting as the cursor of the QWidget it was
 * given and reports whether it is busy, and LoadCursorPicture, which reads a cursor picture file
 * and throws RunTimeError when it cannot.
 */
#include "platform/windowpointer.h"
#include "runtime/runtimeerror.h"
#include "tests/support/tempdir.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace inkwright {
namespace {

TEST(WindowPointer, ShowsEachSettingAsTheWindowsCursor)
{
    QWidget window;
    WindowPointer pointer(window);
    EXPECT_FALSE(pointer.isBusy());

    // Hourglass is the busy state and shows as the wait cursor.
    pointer.setPointer(MousePointer::Hourglass);
    EXPECT_TRUE(pointer.isBusy());
    EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);

    // With no picture loaded, Custom shows the pointing hand.
    pointer.setPointer(MousePointer::Custom);
    EXPECT_EQ(window.cursor().shape(), Qt::PointingHandCursor);

    pointer.setPointer(MousePointer::Default);
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(pointer.pointer(), MousePointer::Default);
}

TEST(WindowPointer, TheCustomPointerShowsALoadedPicture)
{
    const test::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("HAND-M.ico"));
    // A 32x32 picture saved as ICO under the name of the program's hand cursor.
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path, "ICO"));

    QWidget window;
    WindowPointer pointer(window);
    // Custom is set before the picture is loaded, yet the cursor becomes the bitmap, so loading
    // updates the cursor already shown.
    pointer.setPointer(MousePointer::Custom);
    pointer.loadCustomPicture(path);
    EXPECT_EQ(window.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(window.cursor().pixmap().size(), QSize(32, 32));
}

TEST(WindowPointer, APictureThatCannotBeReadIsAnError)
{
    const test::TempDir dir;
    const QString path = dir.write(QStringLiteral("HAND-M.CUR"), "not a picture");
    // Both unreadable content and a missing file throw.
    EXPECT_THROW(LoadCursorPicture(path), RunTimeError);
    EXPECT_THROW(LoadCursorPicture(dir.filePath(QStringLiteral("missing.cur"))), RunTimeError);
}

} // namespace
} // namespace inkwright
