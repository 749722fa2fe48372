// A real run of the program, killed with a real signal halfway: its journal holds every copy it
// recorded, each as written, and undo removes them.

#include "engine/journal/copyfacts.h"
#include "engine/journal/journalformat.h"
#include "engine/journal/runjournal.h"
#include "tests/support/fixtures.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

using namespace inkwright;
using inkwright::test::TempDir;

namespace {

constexpr int DocumentCount = 300;

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QProcessEnvironment withStateHome(const QString& state)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_STATE_HOME"), state);
    return environment;
}

// Waits until the journal in `runs` holds `records` complete records.
bool awaitRecords(const QString& runs, QProcess& process, int records)
{
    for (int wait = 0; wait < 20000; ++wait) {
        const QString journal = NewestJournal(runs);
        if (!journal.isEmpty() && readAll(journal).count('\n') > records) {
            return true;
        }
        if (process.state() == QProcess::NotRunning) {
            return false;
        }
        QThread::usleep(500);
    }
    return false;
}

TEST(KilledRunTest, JournalHoldsEveryCopyRecordedBeforeTheKill)
{
    const TempDir dir;
    const QByteArray document = readAll(test::FixturePath(u"odf/libreoffice-report.fodt"_qs));
    ASSERT_FALSE(document.isEmpty());
    QByteArray list;
    for (int i = 0; i < DocumentCount; ++i) {
        list += QFile::encodeName(dir.write(u"in/doc%1.fodt"_qs.arg(i), document)) + '\n';
    }
    const QString listPath = dir.write(u"list.txt"_qs, list);
    const QString outDir = dir.mkdir(u"out"_qs);
    const QString state = dir.filePath(u"state"_qs);
    const QString runs = state + u"/inkwright/runs"_qs;

    QProcess run;
    run.setProcessEnvironment(withStateHome(state));
    run.start(QStringLiteral(INKWRIGHT_RENAME_PROGRAM),
        { u"--mode=0"_qs, u"--words=3"_qs, u"--to"_qs, outDir, u"--engine=native"_qs,
            u"--jobs=2"_qs, u"--files-from"_qs, listPath });
    ASSERT_TRUE(run.waitForStarted());
    ASSERT_TRUE(awaitRecords(runs, run, 2)) << "the run ended before it could be killed";
    ::kill(pid_t(run.processId()), SIGKILL);
    ASSERT_TRUE(run.waitForFinished());
    EXPECT_EQ(run.exitStatus(), QProcess::CrashExit);

    const QList<JournalRow> rows = ParseJournal(readAll(NewestJournal(runs)), u"journal"_qs).rows;
    ASSERT_GE(rows.size(), 2);
    ASSERT_LT(rows.size(), DocumentCount);
    for (const JournalRow& row : rows) {
        ASSERT_TRUE(row.copy.has_value()) << qPrintable(row.target);
        EXPECT_EQ(DescribeCopy(row.target), *row.copy) << qPrintable(row.target);
    }
    // At most the copy published in the instant before the kill is not yet recorded.
    const qsizetype copies = QDir(outDir).entryList(QDir::Files).size();
    EXPECT_GE(copies, rows.size());
    EXPECT_LE(copies, rows.size() + 1);

    QProcess undo;
    undo.setProcessEnvironment(withStateHome(state));
    undo.start(QStringLiteral(INKWRIGHT_RENAME_PROGRAM), { u"--undo"_qs });
    ASSERT_TRUE(undo.waitForFinished());
    EXPECT_EQ(undo.exitCode(), 0) << undo.readAllStandardError().constData();
    EXPECT_EQ(undo.readAllStandardOutput().count('\n'), rows.size());
    EXPECT_EQ(QDir(outDir).entryList(QDir::Files).size(), copies - rows.size());
    EXPECT_EQ(QDir(dir.filePath(u"in"_qs)).entryList(QDir::Files).size(), DocumentCount);
}

} // namespace
