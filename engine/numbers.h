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
// lies outside the signed 32-bit range.
std::optional<int> RoundToInt32(double value);

} // namespace inkwright
