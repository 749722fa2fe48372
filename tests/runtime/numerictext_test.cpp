/*
 * Tests locale-aware reading of number text: IsNumeric, ToInteger32, ToInteger16, ToBoolean, and
 * BooleanText writing booleans back. CheckNumbers runs each table case through IsNumeric and
 * ToInteger32 with one locale. Text can be numeric yet fail to convert when it is out of range.
 */
#include "runtime/numerictext.h"
#include "runtime/runtimeerror.h"

#include <gtest/gtest.h>

#include <optional>

namespace inkwright {
namespace {

struct NumberCase
{
    const char* text;
    bool numeric;
    // value empty means ToInteger32 must throw RunTimeError.
    std::optional<int> value; // none: the conversion fails
};

// IsNumeric and the conversion are checked separately, because "2147483648" is numeric but does
// not fit in 32 bits.
void CheckNumbers(const QLocale& locale, std::initializer_list<NumberCase> cases)
{
    for (const NumberCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(IsNumeric(text, locale), c.numeric) << c.text;
        if (c.value) {
            EXPECT_EQ(ToInteger32(text, locale), *c.value) << c.text;
        } else {
            EXPECT_THROW(ToInteger32(text, locale), RunTimeError) << c.text;
        }
    }
}

TEST(NumericText, ReadsNumbersTheWayTheUsersLocaleWritesThem)
{
    // Halves round to even (2.5→2, 3.5→4, -2.5→-2), 2.51 rounds up to 3, exponents and group
    // separators are read, and inf and nan are not numeric.
    CheckNumbers(QLocale(QLocale::English, QLocale::UnitedStates),
        {
            { "3", true, 3 },
            { "  3 ", true, 3 },
            { "-4", true, -4 },
            { "0", true, 0 },
            { "2.5", true, 2 },
            { "3.5", true, 4 },
            { "-2.5", true, -2 },
            { "2.51", true, 3 },
            { "1e3", true, 1000 },
            { "1,000", true, 1000 },
            { "2147483647", true, 2147483647 },
            { "-2147483648", true, -2147483647 - 1 },
            { "2147483648", true, std::nullopt },
            { "3000000000", true, std::nullopt },
            { "", false, std::nullopt },
            { "abc", false, std::nullopt },
            { "3 words", false, std::nullopt },
            { "inf", false, std::nullopt },
            { "nan", false, std::nullopt },
        });
}

TEST(NumericText, AGermanUserTypesACommaForTheDecimalPoint)
{
    // German swaps the separators: comma for decimals, dot for groups, so "2,5" rounds to even as
    // 2.
    CheckNumbers(QLocale(QLocale::German, QLocale::Germany),
        {
            { "2,5", true, 2 },
            { "3,5", true, 4 },
            { "1.000", true, 1000 },
        });
}

TEST(NumericText, SixteenBitValuesStopAt32767)
{
    const QLocale c = QLocale::c();
    EXPECT_EQ(ToInteger16(QStringLiteral("7"), c), 7);
    EXPECT_EQ(ToInteger16(QStringLiteral("-1"), c), -1);
    EXPECT_EQ(ToInteger16(QStringLiteral("32767"), c), 32767);
    // One past the 16-bit maximum throws instead of wrapping.
    EXPECT_THROW(ToInteger16(QStringLiteral("32768"), c), RunTimeError);
    EXPECT_THROW(ToInteger16(QStringLiteral("x"), c), RunTimeError);
}

TEST(NumericText, BooleansAreTrueFalseOrNumbers)
{
    const QLocale c = QLocale::c();
    // True/False in any case, or any number, with every nonzero value including -1 and 2 counting
    // as true.
    const std::pair<const char*, bool> cases[]
        = { { "True", true }, { "False", false }, { "true", true }, { "FALSE", false },
              { "1", true }, { "0", false }, { "-1", true }, { "2", true } };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ToBoolean(QString::fromUtf8(text), c), expected) << text;
    }
    EXPECT_THROW(ToBoolean(QStringLiteral("maybe"), c), RunTimeError);
    // Empty text throws rather than reading as false.
    EXPECT_THROW(ToBoolean(QString(), c), RunTimeError);
    EXPECT_EQ(BooleanText(true), QStringLiteral("True"));
    EXPECT_EQ(BooleanText(false), QStringLiteral("False"));
}

} // namespace
} // namespace inkwright
