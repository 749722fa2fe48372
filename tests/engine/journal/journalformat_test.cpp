#include "engine/journal/journalformat.h"
#include "runtime/runtimeerror.h"

#include <gtest/gtest.h>

using namespace inkwright;

namespace {

const CopyFacts Facts { 1234, 1700000000123456789,
    "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08" };

TEST(JournalFormatTest, FieldsWithTabsNewlinesAndBackslashesAreEscaped)
{
    const JournalRow row { u"/in/a\tb\nc\\d.docx"_qs, u"/out/x.docx"_qs, u"renamed"_qs,
        u"Über\tall"_qs, QString(), Facts };
    EXPECT_EQ(FormatJournalRow(row),
        QByteArray("/in/a\\tb\\nc\\\\d.docx\t/out/x.docx\trenamed\t\xC3\x9C"
                   "ber\\tall\t\t1234\t"
                   "1700000000123456789\t9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0"
                   "f00a08\n"));
}

TEST(JournalFormatTest, RowsReadBackAsWritten)
{
    const QList<JournalRow> rows {
        { u"/in/a\tb\nc\\d\\t.docx"_qs, u"/out/x.docx"_qs, u"renamed"_qs, u"A b"_qs, QString(),
            Facts },
        { u"/in/e.docx"_qs, QString(), u"failed"_qs, QString(), u"encrypted"_qs, std::nullopt },
    };
    QByteArray text = JournalHeader();
    for (const JournalRow& row : rows) {
        text += FormatJournalRow(row);
    }
    EXPECT_EQ(ParseJournal(text, u"j"_qs), rows);
}

TEST(JournalFormatTest, HalfWrittenLastLineIsLeftOut)
{
    const JournalRow row { u"/in/a.docx"_qs, QString(), u"failed"_qs, QString(), u"x"_qs, {} };
    const QByteArray text = JournalHeader() + FormatJournalRow(row) + "/in/b.docx\t/out/b";
    EXPECT_EQ(ParseJournal(text, u"j"_qs), QList<JournalRow> { row });
}

TEST(JournalFormatTest, ForeignTextIsRefused)
{
    const QByteArray lines[] = {
        "name\tvalue\n",
        JournalHeader() + "only\tthree\tfields\n",
        JournalHeader() + "a\\q\tb\trenamed\t\t\t\t\t\n",
        JournalHeader() + "a\tb\trenamed\t\t\t12\t\t\n",
        JournalHeader() + "a\tb\trenamed\t\t\t12\t34\tnothex\n",
    };
    for (const QByteArray& text : lines) {
        EXPECT_THROW(ParseJournal(text, u"j"_qs), RunTimeError) << text.constData();
    }
}

} // namespace
