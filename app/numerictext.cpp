/*
 * Converts text to numbers and booleans by a locale, and reports failures as RunTimeError with
 * "Type mismatch" or "Overflow".
 */
#include "numerictext.h"

#include "engine/runtimeerror.h"

#include <cmath>
#include <limits>

namespace inkwright {

namespace {

double NumberOf(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    // Infinity and NaN parse, but they are refused like text that does not parse.
    if (!ok || !std::isfinite(value)) {
        throw RunTimeError(QStringLiteral("Type mismatch"));
    }
    return value;
}

template<typename Integer> int ToInteger(const QString& text, const QLocale& locale)
{
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const double rounded = std::nearbyint(NumberOf(text, locale));
    // The range is checked on the rounded value. For qint16, "32767.4" gives 32767, while
    // "32767.5" rounds to 32768 and overflows.
    if (rounded < double(std::numeric_limits<Integer>::min())
        || rounded > double(std::numeric_limits<Integer>::max())) {
        throw RunTimeError(QStringLiteral("Overflow"));
    }
    return int(rounded);
}

} // namespace

bool IsNumeric(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    return ok && std::isfinite(value);
}

int ToInteger32(const QString& text, const QLocale& locale)
{
    return ToInteger<qint32>(text, locale);
}

int ToInteger16(const QString& text, const QLocale& locale)
{
    return ToInteger<qint16>(text, locale);
}

bool ToBoolean(const QString& text, const QLocale& locale)
{
    const QString word = text.trimmed();
    if (word.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (word.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    // Any other text must be a number, where zero is false and anything else true: "-1" gives true
    // and "yes" throws Type mismatch.
    return NumberOf(text, locale) != 0.0;
}

QString BooleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace inkwright
