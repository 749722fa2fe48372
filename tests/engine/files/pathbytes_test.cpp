/*
 * Checks that names given as raw bytes come back unchanged from QString. It also checks that
 * HasUndecodableBytes flags exactly the names that plain UTF-8 decoding would change. Finally, it
 * checks that the one-line escape of a path and its parsing undo each other.
 */
#include "engine/files/pathbytes.h"

#include <gtest/gtest.h>

using namespace inkwright;

namespace {

TEST(PathBytesTest, EveryByteSequenceComesBackUnchanged)
{
    const QByteArray names[] = {
        "plain.docx",
        "caf\xC3\xA9.docx",
        "caf\xE9.docx",
        "\xF0\x9F\x93\x84 report",
        "\xC0\xAF overlong",
        "\xED\xA0\x80 surrogate",
        "cut \xE2\x82",
        "\xFF\xFE",
    };
    for (const QByteArray& name : names) {
        const QString path = PathFromBytes(name);
        EXPECT_EQ(BytesOfPath(path), name) << name.toHex().constData();
        // The expected flag is computed, not listed: it is true exactly when decoding and
        // re-encoding as UTF-8 alters the bytes.
        EXPECT_EQ(HasUndecodableBytes(path), QString::fromUtf8(name).toUtf8() != name)
            << name.toHex().constData();
    }
    // Two different byte names must never become the same path.
    EXPECT_NE(PathFromBytes("caf\xE9.docx"), PathFromBytes("caf\xEF\xBF\xBD.docx"));
}

TEST(PathBytesTest, EscapesWhatWouldBreakALine)
{
    const struct
    {
        QByteArray name;
        QByteArray escaped;
    } cases[] = {
        { "a\nb", "a\\nb" },
        { "a\tb", "a\\tb" },
        { "a\\b", "a\\\\b" },
        { "a\rb\x1b", "a\\x0db\\x1b" },
        { "caf\xE9", "caf\\xe9" },
        { "caf\xC3\xA9", "caf\xC3\xA9" },
        { "next \xC2\x85 line", "next \\xc2\\x85 line" },
        { "a -> b", "a -> b" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapedPath(PathFromBytes(c.name)), c.escaped) << c.name.toHex().constData();
        EXPECT_EQ(PathFromEscaped(c.escaped), PathFromBytes(c.name)) << c.escaped.constData();
    }
}

TEST(PathBytesTest, EscapesThatAreNeverWrittenAreRefused)
{
    // These are refused: a trailing backslash, an unknown letter, one or non-hex digits, uppercase
    // hex, and \r, which is only ever written as \x0d.
    for (const QByteArray text : { "a\\", "a\\q", "a\\x4", "a\\xg0", "a\\x4F", "a\\r" }) {
        EXPECT_EQ(PathFromEscaped(text), std::nullopt) << text.constData();
    }
}

} // namespace
