#include "engine/journal/journalformat.h"
#include "engine/journal/runjournal.h"
#include "tests/support/tempdir.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace inkwright;
using inkwright::test::TempDir;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QDateTime Start = QDateTime(QDate(2026, 12, 13), QTime(10, 15, 2, 123), Qt::UTC);

TEST(RunJournalTest, RecordsAreOnDiskAsSoonAsTheyAreMade)
{
    const TempDir dir;
    const QString copy = dir.write(u"out/Annual report.docx"_qs, "the copy's bytes");
    auto journal = RunJournal::Begin(dir.filePath(u"runs"_qs), Start);
    EXPECT_EQ(journal->path(), dir.filePath(u"runs/2026-12-13T10-15-02.123Z.tsv"_qs));

    journal->record({ u"/in/a.docx"_qs, copy, RenameStatus::Renamed, u"Annual report"_qs, {} });
    journal->record({ u"/in/b.docx"_qs, QString(), RenameStatus::Failed, QString(),
        { RenameFailure {
            DocumentErrorCode::Encrypted, u"p"_qs, 120, u"d"_qs, u"encrypted"_qs } } });

    const QList<JournalRow> rows = ParseJournal(readAll(journal->path()) + "\n", u"j"_qs);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].target, copy);
    EXPECT_EQ(rows[0].status, u"renamed"_qs);
    ASSERT_TRUE(rows[0].copy.has_value());
    EXPECT_EQ(rows[0].copy->size, 16);
    EXPECT_EQ(rows[0].copy->modifiedNs,
        QFileInfo(copy).lastModified().toMSecsSinceEpoch() * 1'000'000
            + rows[0].copy->modifiedNs % 1'000'000);
    EXPECT_EQ(rows[0].copy->sha256,
        QCryptographicHash::hash("the copy's bytes", QCryptographicHash::Sha256).toHex());
    EXPECT_EQ(rows[1].reason, u"encrypted"_qs);
    EXPECT_EQ(rows[1].copy, std::nullopt);
    journal->finish();
}

TEST(RunJournalTest, RunsStartedInTheSameMillisecondGetTheirOwnJournals)
{
    const TempDir dir;
    auto first = RunJournal::Begin(dir.path(), Start);
    auto second = RunJournal::Begin(dir.path(), Start);
    EXPECT_NE(first->path(), second->path());
    EXPECT_EQ(NewestJournal(dir.path()), second->path());
}

TEST(RunJournalTest, KeepsTheNewestHundredAndNoOtherFile)
{
    const TempDir dir;
    const QString other = dir.write(u"notes.tsv"_qs, "mine");
    for (int i = 0; i < KeptJournals + 5; ++i) {
        RunJournal::Begin(dir.path(), Start.addSecs(i));
    }
    const QStringList journals = JournalsIn(dir.path());
    ASSERT_EQ(journals.size(), KeptJournals);
    EXPECT_TRUE(journals.first().endsWith(u"2026-12-13T10-15-07.123Z.tsv"_qs));
    EXPECT_TRUE(QFile::exists(other));
}

TEST(RunJournalTest, FolderFollowsTheStateHome)
{
    const QByteArray previous = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/state/here");
    EXPECT_EQ(RunsFolder(), u"/state/here/inkwright/runs"_qs);
    qputenv("XDG_STATE_HOME", "relative/state");
    EXPECT_TRUE(RunsFolder().endsWith(u"/.local/state/inkwright/runs"_qs));
    qputenv("XDG_STATE_HOME", previous);
}

} // namespace
