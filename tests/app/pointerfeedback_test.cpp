/*
 * Checks that PointerFeedback sets the Custom pointer over any watched button and the Default
 * pointer over the window and its frames. It must leave an Hourglass already shown untouched and
 * write the pointer again on every move. The fixture lays out seven buttons and three frames,
 * registers each with the feedback, and sends synthetic moves that a RecordingPointer counts. The
 * combo box is not registered, so it shows what happens over a control with no pointer handling.
 */
#include "app/pointerfeedback.h"
#include "tests/support/platformfakes.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace inkwright {
namespace {

// The window's seven push buttons and three frames (the destination folder's inside the save
// option's), with the rename-mode drop-down, which has no pointer handling of its own, inside its
// frame.
class PointerFeedbackTest : public testing::Test
{
protected:
    // The buttons are stacked 30 pixels apart, so the seventh starts at y = 8 + 30*6 = 188, above
    // the first frame at y = 250. No button overlaps a frame.
    PointerFeedbackTest()
    {
        window.resize(540, 540);
        const char* const captions[]
            = { "Help", "Add Word File(s)", "Add All Word File(s) In Folder", "Clear List",
                  "Load Sample/Example Files", "...", "Start Renaming" };
        for (const char* caption : captions) {
            auto* button = new QPushButton(QString::fromUtf8(caption), &window);
            button->setGeometry(8, 8 + 30 * int(buttons.size()), 200, 25);
            buttons << button;
        }
        auto* renameModeFrame = new QGroupBox(QStringLiteral("Options"), &window);
        renameModeFrame->setGeometry(8, 250, 500, 60);
        auto* saveOptionFrame = new QGroupBox(QStringLiteral("Save Option"), &window);
        saveOptionFrame->setGeometry(8, 320, 500, 150);
        // Nested inside the save-option frame. The list order is rename mode, destination, save
        // option, so frames[0] is the frame that holds the combo box.
        auto* destinationFolderFrame = new QGroupBox(saveOptionFrame);
        destinationFolderFrame->setGeometry(30, 30, 400, 60);
        frames << renameModeFrame << destinationFolderFrame << saveOptionFrame;
        renameModeList = new QComboBox(renameModeFrame);
        renameModeList->setGeometry(16, 20, 300, 25);

        // The window and frames are registered as surfaces and the buttons as buttons. The combo
        // box is deliberately left out.
        feedback.watchSurface(window);
        for (QWidget* frame : frames) {
            feedback.watchSurface(*frame);
        }
        for (QWidget* button : buttons) {
            feedback.watchButton(*button);
        }
    }

    // A move without buttons pressed, at `position` of `widget` (by default a free corner).
    static void moveOver(QWidget& widget, QPoint position = QPoint(2, 2))
    {
        // The global position is mapped from the widget so the local and global coordinates of the
        // event agree.
        QMouseEvent move(QEvent::MouseMove, position, widget.mapToGlobal(position), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the move at once, so a test can read the pointer's state straight
        // after this call.
        QApplication::sendEvent(&widget, &move);
    }

    QWidget window;
    QList<QWidget*> buttons;
    QList<QWidget*> frames;
    QComboBox* renameModeList = nullptr;
    test::RecordingPointer pointer;
    PointerFeedback feedback { pointer };
};

TEST_F(PointerFeedbackTest, EachButtonGivesTheHandAndEachFrameAndTheWindowTheArrow)
{
    // Every button is paired with every surface: 7 x 4 = 28 round trips, and each checks that the
    // pointer switches both ways.
    QList<QWidget*> surfaces = frames;
    surfaces << &window;
    for (QWidget* button : buttons) {
        for (QWidget* surface : surfaces) {
            moveOver(*button);
            EXPECT_EQ(pointer.current, MousePointer::Custom)
                << qobject_cast<QPushButton*>(button)->text().toStdString();
            moveOver(*surface);
            EXPECT_EQ(pointer.current, MousePointer::Default);
        }
    }
}

TEST_F(PointerFeedbackTest, TheHourglassStaysOverEveryButtonAndFrame)
{
    // Set directly on the recorder, so the feedback's own write count stays at zero unless it
    // writes.
    pointer.current = MousePointer::Hourglass;
    QList<QWidget*> all = buttons + frames;
    all << &window;

    for (QWidget* widget : all) {
        moveOver(*widget);
    }

    EXPECT_EQ(pointer.current, MousePointer::Hourglass);
    // Zero writes means the feedback did not even rewrite the hourglass.
    EXPECT_EQ(pointer.writes, 0);
}

TEST_F(PointerFeedbackTest, EveryMoveWritesTheSettingAgain)
{
    moveOver(*buttons[0]);
    // A second move inside the same button, with no change of pointer, still counts as a write.
    moveOver(*buttons[0], QPoint(10, 5));

    EXPECT_EQ(pointer.writes, 2);
}

TEST_F(PointerFeedbackTest, AControlWithoutHandlingKeepsThePointerItFound)
{
    moveOver(*buttons[2]);
    // The move over the unregistered combo box does not reset the pointer to the arrow of the
    // frame around it.
    moveOver(*renameModeList);

    EXPECT_EQ(pointer.current, MousePointer::Custom);
    // frames[0] is the rename-mode frame, which holds the combo box.
    moveOver(*frames[0]);
    EXPECT_EQ(pointer.current, MousePointer::Default);
}

TEST_F(PointerFeedbackTest, AMoveOverAButtonIsNotAlsoAMoveOverItsWindow)
{
    moveOver(*buttons[6]);

    EXPECT_EQ(pointer.current, MousePointer::Custom);
    // A single write shows that only the button's handling ran, not also the window's.
    EXPECT_EQ(pointer.writes, 1);
}

} // namespace
} // namespace inkwright
