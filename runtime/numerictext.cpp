/*
 * Converts text to numbers, integers and Booleans on top of ReadNumber and RoundTo, turning their
 * empty results into exceptions: unreadable text throws TypeMismatch, and an integer out of range
 * throws Overflow.
 */
#include "runtime/numerictext.h"

#include "runtime/legacyerrors.h"
#include "runtime/numbers.h"

namespace inkwright {

namespace {

double NumberOf(const QString& text, const QLocale& locale)
{
    const auto number = ReadNumber(text, locale);
    if (!number) {
        throw LegacyErrors::TypeMismatch();
    }
    return *number;
}

template<typename Integer> int ToInteger(const QString& text, const QLocale& locale)
{
    // Reading comes before rounding, so "abc" throws TypeMismatch and never Overflow. For example,
    // "2.5" rounds to 2, and "40000" fits qint32 but throws Overflow as qint16.
    const auto rounded = RoundTo<Integer>(NumberOf(text, locale));
    if (!rounded) {
        throw LegacyErrors::Overflow();
    }
    return int(*rounded);
}

} // namespace

bool IsNumeric(const QString& text, const QLocale& locale)
{
    return ReadNumber(text, locale).has_value();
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
    // The words are matched on trimmed text, but the number is read from the untrimmed text, since
    // the parser accepts blanks. "0" reads false and "-1" reads true.
    return NumberOf(text, locale) != 0.0;
}

QString BooleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace inkwright
