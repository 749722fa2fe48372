/*
 * Reads typed text as a finite number, and rounds a number into the signed 32-bit range.
 */
#include "numbers.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace inkwright {

std::optional<double> ReadNumber(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> RoundToInt32(double value)
{
    // Halves round to even here (2.5 gives 2), and the caller's rounding mode is restored
    // afterwards.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(previous);
    // Written as a negation so that a NaN, whose comparisons are all false, is refused.
    if (!(rounded >= std::numeric_limits<int>::min()
            && rounded <= std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}

} // namespace inkwright
