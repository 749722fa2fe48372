#pragma once

#include "startup/skin.h"

namespace inkwright {

// A skin written as a Qt style sheet. Applied with AllWindows it becomes the application's style
// sheet, so every window and box follows it; without, only the given window's.
class StyleSheetSkin : public SkinControl
{
public:
    void load(const QString& skinFile) override;
    unsigned applyOptions() const override { return m_options; }
    void setApplyOptions(unsigned options) override { m_options = options; }
    void applyTo(QWidget& window) override;

private:
    QString m_styleSheet;
    unsigned m_options = 0;
};

} // namespace inkwright
