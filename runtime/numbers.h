#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace inkwright {

// The number a user typed, read by the locale's number parser (surrounding blanks, a sign, the
// locale's decimal and group separators and an exponent accepted); nothing when the text is not
// numeric. An empty text is not numeric.
std::optional<double> ReadNumber(const QString& text, const QLocale& locale);

// `value` rounded to the nearest integer, halves to the even neighbour; nothing when the result
// lies outside the range of `Integer`.
template<typename Integer> std::optional<Integer> RoundTo(double value);

extern template std::optional<qint16> RoundTo<qint16>(double);
extern template std::optional<qint32> RoundTo<qint32>(double);

inline std::optional<int> RoundToInt32(double value)
{
    return RoundTo<qint32>(value);
}

} // namespace inkwright
