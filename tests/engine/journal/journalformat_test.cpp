/*
 * Checks the text form of run journals. JournalHeader and FormatJournalRow write it, and
 * ParseJournal reads it back into a version, optional settings and rows. The tests pin the exact
 * bytes of a version 2 header and row. They round-trip paths that are not valid UTF-8 or that hold
 * control characters, read version 1 and version 3 text, and drop a torn last line. They also
 * expect RunTimeError for text that does not fit the format.
 */
#include "engine/files/pathbytes.h"
#include "engine/journal/journalformat.h"
#include "runtime/runtimeerror.h"

#include <gtest/gtest.h>

using namespace inkwright;

namespace {

// The row expected below shows this identity's order: device 2049, inode 131075, size 1234,
// modification time in nanoseconds, then the sha256 hex. In the row text, size, time and hash come
// first, followed by device and inode.
const CopyIdentity Copy { 2049, 131075, 1234, 1700000000123456789,
    "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08" };

// A header without settings, followed by each row in the order given.
QByteArray journalOf(const QList<JournalRow>& rows)
{
    QByteArray text = JournalHeader();
    for (const JournalRow& row : rows) {
        text += FormatJournalRow(row);
    }
    return text;
}

TEST(JournalFormatTest, HeaderNamesTheFormatAndRowsCarryTheCopysFile)
{
    // With no settings the header is version 2: a title line with the version after a tab, then
    // the ten column names.
    EXPECT_EQ(JournalHeader(),
        "inkwright run journal\t2\n"
        "source\ttarget\tstatus\twords\treason\tsize\tmtime_ns\tsha256\tdevice\tinode\n");
    // Tab, newline and backslash in the source become \t, \n and \\. The Ü stays as its two UTF-8
    // bytes, and the empty reason leaves an empty field between two tabs.
    const JournalRow row { u"/in/a\tb\nc\\d.docx"_qs, u"/out/x.docx"_qs, u"renamed"_qs,
        u"Über\tall"_qs, QString(), Copy };
    EXPECT_EQ(FormatJournalRow(row),
        QByteArray("/in/a\\tb\\nc\\\\d.docx\t/out/x.docx\trenamed\t\xC3\x9C"
                   "ber\\tall\t\t1234\t1700000000123456789\t"
                   "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08\t2049\t"
                   "131075\n"));
}

// Each path must come back byte for byte, and its line must hold no byte that could end or
// split it, nor anything a terminal would act on.
TEST(JournalFormatTest, EveryByteOfAPathComesBackAndNoneBreaksItsLine)
{
    // Mixes plain names, bytes that are not valid UTF-8, control and terminal escape characters, a
    // backslash that already looks like an escape, and multi-byte UTF-8.
    const QByteArray names[] = {
        "/in/plain.docx",
        "/in/caf\xE9.docx",
        "/in/cut \xE2\x82",
        "/in/\xFF\xFE",
        "/in/bell\x07 esc\x1b[31m del\x7F",
        "/in/cr\r lf\n tab\t",
        "/in/next \xC2\x85 line",
        "/in/back\\slash \\x41 \\n",
        "/in/\xF0\x9F\x93\x84 caf\xC3\xA9",
    };
    QList<JournalRow> rows;
    for (const QByteArray& name : names) {
        // Each path is also used as the words and the reason, so every text field is checked for a
        // round trip.
        const QString path = PathFromBytes(name);
        rows.append({ path, path + u".copy"_qs, u"renamed"_qs, path, path, Copy });
    }
    const QByteArray text = journalOf(rows);
    const ParsedJournal parsed = ParseJournal(text, u"j"_qs);
    EXPECT_EQ(parsed.version, 2);
    ASSERT_EQ(parsed.rows, rows);
    for (const JournalRow& row : rows) {
        const QByteArray line = FormatJournalRow(row);
        // Ten fields make exactly nine tabs, so no escaped byte may add a field.
        EXPECT_EQ(line.count('\t'), 9) << line.constData();
        // The newline must appear only as the last byte.
        EXPECT_EQ(line.indexOf('\n'), line.size() - 1) << line.constData();
        // Decoding and re-encoding keeps the bytes only when the line is valid UTF-8, so path
        // bytes that are not UTF-8 must come out escaped.
        EXPECT_EQ(QString::fromUtf8(line).toUtf8(), line) << "not UTF-8: " << line.constData();
        // Apart from the field tabs, every byte must be at least 0x20 and not DEL. Bytes above
        // 0x7F are negative as a char and only pass after the cast to unsigned char.
        for (const char byte : line.chopped(1)) {
            EXPECT_TRUE(byte == '\t' || (static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F))
                << line.toHex().constData();
        }
    }
}

TEST(JournalFormatTest, RowsWithoutACopyAndATornLastLine)
{
    const QList<JournalRow> rows {
        { u"/in/e.docx"_qs, QString(), u"failed"_qs, QString(), u"encrypted"_qs, std::nullopt },
        { u"/in/a.docx"_qs, u"/out/A.docx"_qs, u"renamed"_qs, u"A"_qs, QString(), Copy },
    };
    // Dropping the last seven bytes, the newline among them, leaves a partial row. The parse is
    // expected to return only the two whole rows.
    const QByteArray torn = FormatJournalRow(rows[1]).chopped(7);
    EXPECT_EQ(ParseJournal(journalOf(rows) + torn, u"j"_qs).rows, rows);
}

TEST(JournalFormatTest, VersionOneJournalsReadWithoutTheCopysFile)
{
    // Version 1 text has no title line and only eight columns, and its last line is torn.
    const QByteArray text = "source\ttarget\tstatus\twords\treason\tsize\tmtime_ns\tsha256\n"
                            "/in/a\\tb.docx\t/out/\xC3\x9C"
                            "ber.docx\trenamed\t\xC3\x9C"
                            "ber\t\t1234\t1700000000123456789\t"
                            "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08\n"
                            "/in/e.docx\t\tfailed\t\tencrypted\t\t\t\n"
                            "/in/torn.docx\t/out/T";
    const ParsedJournal parsed = ParseJournal(text, u"j"_qs);
    EXPECT_EQ(parsed.version, 1);
    // Version 1 rows get device and inode 0, with the size, time and hash kept.
    const CopyIdentity bytesOnly { 0, 0, Copy.size, Copy.modifiedNs, Copy.sha256 };
    EXPECT_EQ(parsed.rows,
        QList<JournalRow>({ { u"/in/a\tb.docx"_qs, u"/out/Über.docx"_qs, u"renamed"_qs, u"Über"_qs,
                                QString(), bytesOnly },
            { u"/in/e.docx"_qs, QString(), u"failed"_qs, QString(), u"encrypted"_qs,
                std::nullopt } }));
}

// A resumed run trusts the settings line to tell which journals made the copies it would make.
TEST(JournalFormatTest, SettingsOfTheRunComeBackWithTheRows)
{
    // The second settings hold an empty destination and a negative value. The third destination
    // holds a tab, a byte that is not UTF-8 and '=' signs, and all of these must survive.
    const RunSettings settings[] = {
        { 0, 3, 0, u"/out"_qs },
        { 5, 12, -2, QString() },
        { 1, 1, 0, PathFromBytes("/out/tab\there \xFF run=mode=1") },
    };
    const JournalRow row { u"/in/a.docx"_qs, u"/out/x.docx"_qs, u"renamed"_qs, u"x"_qs, QString(),
        Copy };
    for (const RunSettings& given : settings) {
        const ParsedJournal parsed
            = ParseJournal(JournalHeader(given) + FormatJournalRow(row), u"j"_qs);
        EXPECT_EQ(parsed.version, 3);
        EXPECT_EQ(parsed.settings, given);
        EXPECT_EQ(parsed.rows, QList<JournalRow>({ row }));
    }
    // A header written without settings parses to no settings.
    EXPECT_EQ(ParseJournal(JournalHeader(), u"j"_qs).settings, std::nullopt);
}

TEST(JournalFormatTest, ForeignTextIsRefused)
{
    const QByteArray settingsLine = "run\tmode=0\twords=3\tpage=0\tdestination=/out\n";
    // The title line "inkwright run journal\t2\n" is 24 bytes long, so this leaves only the
    // column-name line.
    const QByteArray columns = JournalHeader().mid(24);
    // In order: no title; version 3 without a settings line; settings without a column line; words
    // not a number; page missing; an unknown key; version 2 with a settings line; too few fields;
    // an unknown escape; a short \x escape; fields missing after the size; a hash that is not hex;
    // a negative device; an empty inode; a plus sign on the size; and an uppercase hash.
    const QByteArray lines[] = {
        "name\tvalue\n",
        "inkwright run journal\t3\n" + columns,
        "inkwright run journal\t3\n" + settingsLine,
        "inkwright run journal\t3\nrun\tmode=0\twords=x\tpage=0\tdestination=\n" + columns,
        "inkwright run journal\t3\nrun\tmode=0\twords=3\tdestination=/out\n" + columns,
        "inkwright run journal\t3\nrun\tmode=0\twords=3\tpage=0\tdest=/out\n" + columns,
        "inkwright run journal\t2\n" + settingsLine + columns,
        JournalHeader() + "only\tthree\tfields\n",
        JournalHeader() + "a\\q\tb\trenamed\t\t\t\t\t\t\t\n",
        JournalHeader() + "a\\x4\tb\trenamed\t\t\t\t\t\t\t\n",
        JournalHeader() + "a\tb\trenamed\t\t\t12\t\t\t\t\n",
        JournalHeader() + "a\tb\trenamed\t\t\t12\t34\tnothex\t1\t2\n",
        JournalHeader() + "a\tb\trenamed\t\t\t12\t34\t" + Copy.sha256 + "\t-1\t2\n",
        JournalHeader() + "a\tb\trenamed\t\t\t12\t34\t" + Copy.sha256 + "\t1\t\n",
        JournalHeader() + "a\tb\trenamed\t\t\t+12\t34\t" + Copy.sha256 + "\t1\t2\n",
        JournalHeader() + "a\tb\trenamed\t\t\t12\t34\t" + Copy.sha256.toUpper() + "\t1\t2\n",
    };
    for (const QByteArray& text : lines) {
        EXPECT_THROW(ParseJournal(text, u"j"_qs), RunTimeError) << text.constData();
    }
}

} // namespace
