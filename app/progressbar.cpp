/*
 * A 0–100 bar that shows the caption last set instead of a percentage; a percent out of range
 * throws rather than reaching setValue.
 */
#include "app/progressbar.h"

#include "runtime/legacyerrors.h"

namespace inkwright {

CaptionedProgressBar::CaptionedProgressBar(QWidget* parent)
    : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(true);
    setAlignment(Qt::AlignCenter);
}

void CaptionedProgressBar::setPercent(int value)
{
    if (value < minimum() || value > maximum()) {
        throw LegacyErrors::InvalidPropertyValue();
    }
    setValue(value);
}

void CaptionedProgressBar::setCaption(const QString& caption)
{
    m_caption = caption;
    // Repaints so the bar draws the new caption through text().
    update();
}

} // namespace inkwright
