/*
 * Tests KeepAllowedChars, which keeps only the characters a code page can hold and drops control
 * and invisible ones, FilterChars, which keeps or removes a given character set, and CodePage
 * encoding and decoding.
 */
#include "runtime/codepage.h"

#include <gtest/gtest.h>

using namespace inkwright;

namespace {

TEST(KeepAllowedCharsTest, Windows1252KeepsItsUpperHalfAndDropsOtherScripts)
{
    const CodePage cp1252 = CodePage::named("WINDOWS-1252");
    ASSERT_FALSE(cp1252.isUtf8());
    EXPECT_EQ(KeepAllowedChars(u"Ärger über €5", cp1252), QStringLiteral("Ärger über €5"));
    // Tab, vertical tab and DEL are dropped.
    EXPECT_EQ(KeepAllowedChars(u"a\tb\vc\x7f"
                               "d",
                  cp1252),
        QStringLiteral("abcd"));
    // Greek, Cyrillic and CJK letters go, but the spaces between them stay, leaving three trailing
    // spaces after "Über".
    EXPECT_EQ(KeepAllowedChars(u"Über Ωμέγα Дом 中文", cp1252), QStringLiteral("Über   "));
    // Typographic quotes and the en dash stay, since this code page holds them.
    EXPECT_EQ(KeepAllowedChars(u"“quoted” – dash", cp1252), QStringLiteral("“quoted” – dash"));
    // CR and LF survive although they are control characters.
    EXPECT_EQ(KeepAllowedChars(u"line\r\nend", cp1252), QStringLiteral("line\r\nend"));
}

TEST(KeepAllowedCharsTest, OtherSingleByteCodePageGivesItsOwnLetters)
{
    const CodePage cyrillic = CodePage::named("WINDOWS-1251");
    // Under WINDOWS-1251 the Cyrillic word stays and Ä is dropped.
    EXPECT_EQ(KeepAllowedChars(u"Дом Ärger", cyrillic), QStringLiteral("Дом rger"));
}

TEST(KeepAllowedCharsTest, Utf8KeepsEveryScriptButDropsInvisibleAndControlCharacters)
{
    const CodePage utf8 = CodePage::utf8();
    EXPECT_EQ(KeepAllowedChars(u"Über Ωμέγα Дом 中文 😀", utf8),
        QStringLiteral("Über Ωμέγα Дом 中文 😀"));
    // Bidirectional overrides can disguise an extension: "annexe\u202Excod.exe".
    EXPECT_EQ(KeepAllowedChars(u"annexe\u202Excod", utf8), QStringLiteral("annexexcod"));
    // Next line, line and paragraph separators, a private-use character and the zero-width space
    // are all removed.
    EXPECT_EQ(
        KeepAllowedChars(u"a\u0085b\u2028c\u2029d\uE000e\u200Bf", utf8), QStringLiteral("abcdef"));
    EXPECT_EQ(KeepAllowedChars(u"\x01\x1f\x7f"
                               "ok",
                  utf8),
        QStringLiteral("ok"));
    // A lone high surrogate is not a valid character and is dropped.
    const QChar loneSurrogate(0xD800);
    EXPECT_EQ(KeepAllowedChars(QString(loneSurrogate) + u'x', utf8), QStringLiteral("x"));
}

TEST(FilterCharsTest, KeepsOrRemovesTheCharactersOfTheSet)
{
    // false removes the set's characters; true keeps only them.
    EXPECT_EQ(FilterChars(u"a1b2", u"0123456789", false), QStringLiteral("ab"));
    EXPECT_EQ(FilterChars(u"a1b2", u"0123456789", true), QStringLiteral("12"));
}

TEST(CodePageTest, EncodesAndDecodesASingleByteCodePage)
{
    const CodePage cp1252 = CodePage::named("WINDOWS-1252");
    // Each character becomes a single byte, and decoding those bytes gives back the same text.
    EXPECT_EQ(cp1252.encode(u"Ü€"), QByteArray("\xDC\x80"));
    EXPECT_EQ(cp1252.decode("\xDC\x80"), QStringLiteral("Ü€"));
}

} // namespace
