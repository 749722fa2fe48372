#pragma once

#include <QString>

class QWidget;

namespace inkwright {

// The window skin: a look loaded from a skin file and applied to a window.
class SkinControl
{
public:
    // Bit 1 of the apply options: the skin reaches every window of the program, so message and
    // input boxes share the skinned window's look.
    static constexpr unsigned AllWindows = 1;

    virtual ~SkinControl() = default;

    // Throws RunTimeError when the file is no usable skin.
    virtual void load(const QString& skinFile) = 0;
    virtual unsigned applyOptions() const = 0;
    virtual void setApplyOptions(unsigned options) = 0;
    virtual void applyTo(QWidget& window) = 0;
};

// When `skinFile` is a plain file: gives the window and its frames, option buttons, check boxes
// and labels the button-face colour, then loads the skin with the AllWindows option and applies it
// to the window. Otherwise nothing changes. A skin that fails to load throws RunTimeError after
// the colours have changed.
void ApplySkin(const QString& skinFile, SkinControl& skin, QWidget& window);

} // namespace inkwright
