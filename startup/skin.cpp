/*
 * Prepares a window for a skin and applies it. Controls that should show the button face are
 * repainted first, then the skin is loaded and applied through SkinControl.
 */
#include "startup/skin.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QWidget>

namespace inkwright {

namespace {

// Frames are group boxes or plain QFrames; QFrame's many subclasses (list views, labels,
// scroll areas) are other kinds of control.
bool isFrame(const QWidget& widget)
{
    return qobject_cast<const QGroupBox*>(&widget) != nullptr
        || widget.metaObject() == &QFrame::staticMetaObject;
}

bool takesButtonFace(const QWidget& widget)
{
    return isFrame(widget) || qobject_cast<const QRadioButton*>(&widget) != nullptr
        || qobject_cast<const QCheckBox*>(&widget) != nullptr
        || qobject_cast<const QLabel*>(&widget) != nullptr;
}

void paintBackground(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    // Without auto-fill the widget does not paint its Window colour, so the palette change would
    // not show.
    widget.setAutoFillBackground(true);
}

} // namespace

void ApplySkin(const QString& skinFile, SkinControl& skin, QWidget& window)
{
    if (!QFileInfo(skinFile).isFile()) {
        return;
    }
    // The colour is taken from the application palette, not the window's, so every widget gets the
    // same value.
    const QColor buttonFace = QGuiApplication::palette().color(QPalette::Button);
    paintBackground(window, buttonFace);
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (takesButtonFace(*control)) {
            paintBackground(*control, buttonFace);
        }
    }
    skin.load(skinFile);
    // The OR keeps any options already set and adds AllWindows.
    skin.setApplyOptions(skin.applyOptions() | SkinControl::AllWindows);
    skin.applyTo(window);
}

} // namespace inkwright
