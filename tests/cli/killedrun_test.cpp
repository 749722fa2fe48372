// A real run of the program, killed with a real signal halfway: its journal holds every copy it
// made, each as written, and undo removes them all.

#include "engine/journal/copyfacts.h"
#include "engine/journal/journalformat.h"
#include "engine/journal/runjournal.h"
#include "tests/support/fixtures.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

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

    // Killed right after the copy half way through the list gets its name.
    QProcess run;
    QProcessEnvironment environment = withStateHome(state);
    environment.insert(u"LD_PRELOAD"_qs, QStringLiteral(INKWRIGHT_COPYPATH_SHIM));
    environment.insert(u"INKWRIGHT_SHIM_KILL"_qs, u"linkat %1 after"_qs.arg(DocumentCount / 2));
    run.setProcessEnvironment(environment);
    run.start(QStringLiteral(INKWRIGHT_RENAME_PROGRAM),
        { u"--mode=0"_qs, u"--words=3"_qs, u"--to"_qs, outDir, u"--engine=native"_qs,
            u"--jobs=2"_qs, u"--files-from"_qs, listPath });
    ASSERT_TRUE(run.waitForFinished());
    ASSERT_EQ(run.exitStatus(), QProcess::CrashExit);

    const QList<JournalRow> rows = ParseJournal(readAll(NewestJournal(runs)), u"journal"_qs).rows;
    const qsizetype copies = QDir(outDir).entryList(QDir::Files).size();
    EXPECT_EQ(copies, DocumentCount / 2);
    // Each copy is recorded before it is named: every copy has its row, and at most the copy
    // being named when the kill came has a row and no name.
    ASSERT_GE(rows.size(), copies);
    EXPECT_LE(rows.size(), copies + 1);
    for (const JournalRow& row : rows) {
        ASSERT_TRUE(row.copy.has_value()) << qPrintable(row.target);
        if (QFile::exists(row.target)) {
            EXPECT_EQ(DescribeCopy(row.target), *row.copy) << qPrintable(row.target);
        }
    }

    QProcess undo;
    undo.setProcessEnvironment(withStateHome(state));
    undo.start(QStringLiteral(INKWRIGHT_RENAME_PROGRAM), { u"--undo"_qs });
    ASSERT_TRUE(undo.waitForFinished());
    EXPECT_EQ(undo.exitCode(), 0) << undo.readAllStandardError().constData();
    EXPECT_EQ(undo.readAllStandardOutput().count('\n'), rows.size());
    EXPECT_EQ(QDir(outDir).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(dir.filePath(u"in"_qs)).entryList(QDir::Files).size(), DocumentCount);
}

} // namespace
