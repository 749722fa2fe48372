/*
 * Tests ScrambleText and UnscrambleText, which turn text into bytes through a code page, add the
 * key's letters to those bytes in turn modulo 255 and turn the results back into text of one
 * character per byte. A fake event pump counts one pass per character. The tests check an exact
 * sum, the wrap of the key, the round trip for every byte value and for multi-byte UTF-8, and that
 * no result is ever zero.
 */
#include "runtime/codepage.h"
#include "startup/scramble.h"
#include "tests/support/platformfakes.h"

#include <gtest/gtest.h>

namespace inkwright {
namespace {

// Eight letters, so the rotations below run eight times and the ninth character uses the first
// letter again.
const QString Key = QStringLiteral("marigold");

// Every byte value 1..255, as the characters of a code page that has one for each of them.
QString everyByteValue(const CodePage& codePage)
{
    QByteArray bytes;
    for (int value = 1; value <= 255; ++value) {
        bytes += static_cast<char>(value);
    }
    // Under ISO-8859-1 each byte decodes to exactly one character, which the size check below
    // relies on.
    return codePage.decode(bytes);
}

TEST(Scramble, RoundTripsEveryByteValueAndNeverProducesANul)
{
    const CodePage latin1 = CodePage::named("ISO-8859-1");
    const QString plain = everyByteValue(latin1);
    ASSERT_EQ(plain.size(), 255);
    test::ScriptedEventPump pump;

    // Each value meets every key letter, so each sum and difference wraps where it must.
    for (int shift = 0; shift < Key.size(); ++shift) {
        // Rotating the text by one more place each pass pairs every byte value with every key
        // letter.
        const QString text = plain.mid(shift) + plain.left(shift);
        const QString scrambled = ScrambleText(text, Key, latin1, pump);
        EXPECT_EQ(scrambled.size(), text.size());
        EXPECT_FALSE(scrambled.contains(QChar(0)));
        EXPECT_NE(scrambled, text);
        EXPECT_EQ(UnscrambleText(scrambled, Key, latin1, pump), text);
    }
}

TEST(Scramble, AddsTheKeyModulo255)
{
    const CodePage latin1 = CodePage::named("ISO-8859-1");
    test::ScriptedEventPump pump;
    // 'm' = 109, 'a' = 97: 1 + 109 = 110; 200 + 97 = 297 wraps to 42; 'r' = 114: 141 + 114 = 255.
    const QString text = QString::fromLatin1("\x01\xc8\x8d", 3);

    EXPECT_EQ(ScrambleText(text, Key, latin1, pump), QString::fromLatin1("\x6e\x2a\xff", 3));
    // Three characters give three pump passes.
    EXPECT_EQ(pump.passes, 3);
}

TEST(Scramble, TheKeyRepeatsAfterItsLastLetter)
{
    const CodePage latin1 = CodePage::named("ISO-8859-1");
    test::ScriptedEventPump pump;
    // Nine equal characters isolate the key: position 8 wraps back to the first letter, while
    // position 1 uses the second.
    const QString text = QString(9, QChar(1));

    const QString scrambled = ScrambleText(text, Key, latin1, pump);

    EXPECT_EQ(scrambled.at(8), scrambled.at(0));
    EXPECT_NE(scrambled.at(1), scrambled.at(0));
}

TEST(Scramble, Utf8PathsRoundTripThroughTheirBytes)
{
    const CodePage utf8 = CodePage::utf8();
    test::ScriptedEventPump pump;
    const QString path = QStringLiteral("/home/zoë/Samples/Überblick — 日本.docx|/tmp/a.doc");

    const QString scrambled = ScrambleText(path, Key, utf8, pump);

    // The length follows the UTF-8 byte count, not the character count, because each multi-byte
    // character becomes several scrambled characters.
    EXPECT_EQ(scrambled.size(), utf8.encode(path).size());
    EXPECT_FALSE(scrambled.contains(QChar(0)));
    EXPECT_EQ(UnscrambleText(scrambled, Key, utf8, pump), path);
}

TEST(Scramble, EmptyTextStaysEmpty)
{
    test::ScriptedEventPump pump;
    EXPECT_TRUE(ScrambleText(QString(), Key, CodePage::utf8(), pump).isEmpty());
    EXPECT_TRUE(UnscrambleText(QString(), Key, CodePage::utf8(), pump).isEmpty());
}

} // namespace
} // namespace inkwright
