/*
 * Parses locale-formatted numbers and rounds them to integer types with range checks.
 */
#include "runtime/numbers.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace inkwright {

std::optional<double> ReadNumber(const QString& text, const QLocale& locale)
{
    bool ok = false;
    // Surrounding blanks are trimmed; infinity and NaN are refused just like unreadable text.
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

template<typename Integer> std::optional<Integer> RoundTo(double value)
{
    const int previous = std::fegetround();
    // Rounds to nearest with ties to even, whatever mode the caller had, and restores that mode
    // afterwards. Example: 2.5 gives 2 and 3.5 gives 4.
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(previous);
    // Negated so that NaN, which fails every comparison, is also refused. Example: 32767.6 rounds
    // to 32768, above qint16's maximum, giving nullopt.
    if (!(rounded >= std::numeric_limits<Integer>::min()
            && rounded <= std::numeric_limits<Integer>::max())) {
        return std::nullopt;
    }
    return static_cast<Integer>(rounded);
}

// Explicit instantiations: only these two types are available to other files.
template std::optional<qint16> RoundTo<qint16>(double);
template std::optional<qint32> RoundTo<qint32>(double);

} // namespace inkwright
