#pragma once

#include <QLocale>
#include <QString>

namespace inkwright {

// Conversions of typed or stored text as the program's input and settings need them. Numbers
// are read with the locale's number parser: surrounding blanks, a sign, the locale's decimal and
// group separators and an exponent are accepted.

// True when `text` reads as a finite number.
bool IsNumeric(const QString& text, const QLocale& locale = QLocale());

// `text` as a signed integer of the given range, rounded to the nearest integer with halves
// going to the even neighbour. Throws RunTimeError "Type mismatch" when it is no number and
// "Overflow" when it lies outside the range.
int ToInteger32(const QString& text, const QLocale& locale = QLocale());
int ToInteger16(const QString& text, const QLocale& locale = QLocale());

// "True" and "False" (any letter case), or a number: non-zero reads as true. Throws RunTimeError
// "Type mismatch" for any other text.
bool ToBoolean(const QString& text, const QLocale& locale = QLocale());

// How a Boolean is stored: "True" or "False".
QString BooleanText(bool value);

} // namespace inkwright
