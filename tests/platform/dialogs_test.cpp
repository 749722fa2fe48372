/*
 * Tests QtDialogs with real Qt message and input boxes, and MessageBoxErrorReporter with scripted
 * dialogs. showMessage and inputBox block in a modal event loop, so each test first calls
 * WhenBoxOpens, whose zero-delay timer fires inside that loop, finds the active modal widget and
 * presses a key, accepts or rejects it, which lets the blocking call return. The passing message
 * is checked without any scripting because it is expected to return at once, not modal and without
 * taking focus.
 */
#include "platform/messageboxerrorreporter.h"
#include "platform/qtdialogs.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace inkwright {
namespace {

// Runs `act` on the modal box as soon as it is open.
void WhenBoxOpens(std::function<void(QWidget&)> act)
{
    // The timer must be queued before the blocking call; it cannot fire until the box's own event
    // loop runs, by which time the box is the active modal widget.
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* box = QApplication::activeModalWidget();
        // ASSERT_NE leaves only the lambda, so the test gets a failure instead of a null
        // dereference.
        ASSERT_NE(box, nullptr);
        act(*box);
    });
}

TEST(QtDialogs, YesIsTheDefaultAnswerOfAQuestion)
{
    QtDialogs dialogs;
    // Return triggers the default button, which must be Yes.
    WhenBoxOpens([](QWidget& box) { QTest::keyClick(&box, Qt::Key_Return); });
    EXPECT_EQ(dialogs.showMessage({ QStringLiteral("Proceed?"), {}, MessageButtons::YesNo }),
        MessageAnswer::Yes);
}

TEST(QtDialogs, ClosingAQuestionAnswersNo)
{
    QtDialogs dialogs;
    WhenBoxOpens([](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(dialogs.showMessage({ QStringLiteral("Proceed?"), {}, MessageButtons::YesNo }),
        MessageAnswer::No);
}

TEST(QtDialogs, AMessageShowsItsTitleIconAndLinesOnlyAnOkButton)
{
    QtDialogs dialogs;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    WhenBoxOpens([&](QWidget& widget) {
        auto& box = dynamic_cast<QMessageBox&>(widget);
        title = box.windowTitle();
        text = box.text();
        icon = box.icon();
        buttons = int(box.buttons().size());
        box.accept();
    });
    // Both "\r\n" and a lone "\r" become "\n" in the shown text, so "\r\r" gives an empty line.
    dialogs.showMessage({ QStringLiteral("Broken\r\nin X at line 4\r\rPlease"),
        QStringLiteral("Application Error"), MessageButtons::Ok, MessageIcon::Warning });
    EXPECT_EQ(title, QStringLiteral("Application Error"));
    EXPECT_EQ(text, QStringLiteral("Broken\nin X at line 4\n\nPlease"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, 1);
}

TEST(QtDialogs, AnUntitledBoxShowsTheApplicationTitle)
{
    // The request has no title, so the box must take the display name set here.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Inkwright"));
    QtDialogs dialogs;
    QString title;
    WhenBoxOpens([&](QWidget& box) {
        title = box.windowTitle();
        QTest::keyClick(&box, Qt::Key_Return);
    });
    ShowNotice(dialogs, QStringLiteral("Done."));
    EXPECT_EQ(title, QStringLiteral("Inkwright"));
}

TEST(QtDialogs, AnInputBoxGivesTheTypedTextOrNothingOnCancelOrEscape)
{
    QtDialogs dialogs;
    const InputBoxRequest request { QStringLiteral("Enter X"), QStringLiteral("Input X"),
        QStringLiteral("1") };

    QString proposed;
    WhenBoxOpens([&](QWidget& widget) {
        auto& box = dynamic_cast<QInputDialog&>(widget);
        proposed = box.textValue();
        // Accepting with the text cleared must give an empty string rather than no answer.
        box.setTextValue(QString());
        box.accept();
    });
    EXPECT_EQ(dialogs.inputBox(request), QString()) << "an empty answer is an answer";
    EXPECT_EQ(proposed, QStringLiteral("1"));

    // Reject and Escape both mean cancel, giving std::nullopt.
    WhenBoxOpens([](QWidget& box) { dynamic_cast<QDialog&>(box).reject(); });
    EXPECT_EQ(dialogs.inputBox(request), std::nullopt);
    WhenBoxOpens([](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(dialogs.inputBox(request), std::nullopt);
}

TEST(QtDialogs, AnInputBoxShowsThePromptsLineBreaksAndIsWideEnoughForItsTitle)
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Inkwright"));
    QtDialogs dialogs;
    QString label;
    int width = 0;
    int titleWidth = 0;
    WhenBoxOpens([&](QWidget& widget) {
        auto& box = dynamic_cast<QInputDialog&>(widget);
        label = box.labelText();
        width = box.width();
        titleWidth = box.fontMetrics().horizontalAdvance(box.windowTitle());
        box.reject();
    });
    dialogs.inputBox({ QStringLiteral("Enter file extension to load:\r\r(* for all files)"), {},
        QStringLiteral("doc") });
    EXPECT_EQ(label, QStringLiteral("Enter file extension to load:\n\n(* for all files)"));
    // The box must leave at least 100 pixels beyond the width of its title text.
    EXPECT_GT(width, titleWidth + 100);
}

TEST(QtDialogs, APassingMessageReturnsAtOnceAndLeavesTheFocusAlone)
{
    QWidget owner;
    auto* edit = new QLineEdit(&owner);
    owner.show();
    owner.activateWindow();
    edit->setFocus();
    // The owner is the box's parent, which lets findChild locate the passing message below.
    QtDialogs dialogs(&owner);
    dialogs.showPassingMessage({ QStringLiteral("The settings could not be saved."),
        QStringLiteral("Inkwright"), MessageButtons::Ok, MessageIcon::Warning });

    QMessageBox* box = owner.findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Because the box shows without activating, the typed "abc" still reaches the line edit.
    EXPECT_TRUE(box->testAttribute(Qt::WA_ShowWithoutActivating));
    QTest::keyClicks(edit, QStringLiteral("abc"));
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    box->close();
}

TEST(MessageBoxErrorReporter, ShowsTheReportTextAsAnApplicationErrorWarning)
{
    test::ScriptedDialogs dialogs;
    MessageBoxErrorReporter reporter(dialogs);
    // The fields are the description, the procedure, the line number and a last field left empty.
    reporter.report({ QStringLiteral("Overflow"),
        QStringLiteral("Quillmere2021/08/31.Form1.PushButton2_Click"), 144, {} });

    ASSERT_EQ(dialogs.shown.size(), 1);
    const test::ShownBox& box = dialogs.shown.first();
    // The first two lines are joined by "\r\n", and "\r\r" comes before the request to mail a
    // screenshot to the support address.
    EXPECT_EQ(box.text,
        QStringLiteral("Overflow\r\nin Quillmere2021/08/31.Form1.PushButton2_Click at line 144"
                       "\r\rPlease email screenshot of this message to ")
            + SupportAddress());
    EXPECT_EQ(box.title, QStringLiteral("Application Error"));
    EXPECT_EQ(box.icon, MessageIcon::Warning);
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
}

} // namespace
} // namespace inkwright
