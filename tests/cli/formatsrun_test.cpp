#include "tests/support/fixtures.h"
#include "tests/support/tempdir.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace inkwright::test {
namespace {

struct ModeRun
{
    QStringList mode;
    // The names of notes.txt, report.pdf and scan.pdf, in that order.
    QStringList names;
    // What is said of notes.txt, which has two pages; empty when nothing.
    QString notesNote = {};
};

// The command line as users run it, in every mode, on plain text and PDF read in parallel: each
// format by its own reader, the PDF's running head and foot apart from its body, a scan keeping
// its own name with its reason.
TEST(FormatsRun, EveryModeNamesPlainTextAndPdf)
{
    const TempDir dir;
    const QString notes
        = dir.write(u"in/notes.txt"_qs, "Title line of notes\n\fSecond page words\n");
    const QString report = dir.filePath(u"in/report.pdf"_qs);
    const QString scan = dir.filePath(u"in/scan.pdf"_qs);
    QFile::copy(FixturePath(u"pdf/office-report.pdf"_qs), report);
    QFile::copy(FixturePath(u"pdf/scan-without-text.pdf"_qs), scan);
    const ModeRun runs[] = {
        { { u"body"_qs }, { u"Title line"_qs, u"Quarterly figures"_qs, u"scan"_qs } },
        { { u"header"_qs }, { u"notes"_qs, u"Company Confidential"_qs, u"scan"_qs } },
        { { u"footer"_qs }, { u"notes"_qs, u"Page 1"_qs, u"scan"_qs } },
        { { u"page2"_qs }, { u"Second page"_qs, u"Second page"_qs, u"scan"_qs } },
        { { u"last"_qs }, { u"Second page"_qs, u"Closing page"_qs, u"scan"_qs } },
        { { u"page"_qs, u"--page"_qs, u"3"_qs },
            { u"Second page"_qs, u"Closing page"_qs, u"scan"_qs },
            u"page 3 does not exist; words from the last page (page 2)"_qs },
    };
    const QString out = dir.mkdir(u"out"_qs);
    for (const ModeRun& run : runs) {
        SCOPED_TRACE(run.mode.join(u' ').toStdString());
        QProcess rename;
        rename.start(QStringLiteral(INKWRIGHT_RENAME_PROGRAM),
            QStringList { u"--dry-run"_qs, u"--no-journal"_qs, u"--jobs"_qs, u"2"_qs, u"--words"_qs,
                u"2"_qs, u"--to"_qs, out, u"--mode"_qs }
                + run.mode + QStringList { notes, report, scan });
        ASSERT_TRUE(rename.waitForFinished(20000));
        const QString expected = notes + u" -> "_qs + out + u'/' + run.names[0] + u".txt\n"_qs
            + report + u" -> "_qs + out + u'/' + run.names[1] + u".pdf\n"_qs + scan + u" -> "_qs
            + out + u'/' + run.names[2] + u".pdf\n"_qs;
        EXPECT_EQ(QString::fromUtf8(rename.readAllStandardOutput()), expected);
        const QString said = run.notesNote.isEmpty()
            ? QString()
            : u"inkwright-rename: "_qs + notes + u": "_qs + run.notesNote + u'\n';
        EXPECT_EQ(QString::fromUtf8(rename.readAllStandardError()),
            said + u"inkwright-rename: "_qs + scan
                + u": no text in the document (a scanned image?)\n"_qs);
    }
}

} // namespace
} // namespace inkwright::test
