#include "engine/journal/journalfile.h"
#include "engine/journal/undo.h"
#include "tests/support/tempdir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace inkwright;
using inkwright::test::TempDir;

namespace {

class UndoTest : public testing::Test
{
protected:
    // A journal of a run that made `copies` (each written as its name's bytes).
    QString journalOf(const QStringList& copies)
    {
        const QString path = dir.filePath(u"run.tsv"_qs);
        JournalFile journal(path, JournalFile::Creation::Exclusive, JournalFile::Copies::Described);
        journal.record({ source, QString(), RenameStatus::Failed, QString(), {} });
        for (const QString& name : copies) {
            journal.record(
                { source, dir.write(name, name.toUtf8()), RenameStatus::Renamed, name, {} });
        }
        return path;
    }

    QList<UndoStep> undo(const QString& journal)
    {
        QList<UndoStep> steps;
        UndoRun(journal, [&](const UndoStep& step) { steps << step; });
        return steps;
    }

    TempDir dir;
    QString source = dir.write(u"in/source.docx"_qs, "source");
};

TEST_F(UndoTest, RemovesOnlyCopiesThatAreAsWritten)
{
    const QString journal = journalOf({ u"same.docx"_qs, u"edited.docx"_qs, u"touched.docx"_qs,
        u"gone.docx"_qs, u"grown.docx"_qs });
    {
        QFile edited(dir.filePath(u"edited.docx"_qs));
        ASSERT_TRUE(edited.open(QIODevice::ReadWrite));
        edited.write("EDITED.docx");
    }
    QFile touched(dir.filePath(u"touched.docx"_qs));
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touched.setFileTime(
        QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    touched.close();
    QFile::remove(dir.filePath(u"gone.docx"_qs));
    QFile::remove(dir.filePath(u"grown.docx"_qs));
    dir.write(u"grown.docx"_qs, "a different, longer file");

    const QList<UndoStep> steps = undo(journal);
    ASSERT_EQ(steps.size(), 5);
    const struct
    {
        const char16_t* name;
        UndoStep::Result result;
        const char16_t* reason;
        bool remains;
    } expected[] = {
        { u"same.docx", UndoStep::Result::Removed, u"", false },
        { u"edited.docx", UndoStep::Result::Kept, u"its modification time changed", true },
        { u"touched.docx", UndoStep::Result::Kept, u"its modification time changed", true },
        { u"gone.docx", UndoStep::Result::Gone, u"already gone", false },
        { u"grown.docx", UndoStep::Result::Kept, u"its size changed", true },
    };
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString target = dir.filePath(QString::fromUtf16(expected[i].name));
        EXPECT_EQ(steps[i].target, target);
        EXPECT_EQ(steps[i].result, expected[i].result) << i;
        EXPECT_EQ(steps[i].reason, QString::fromUtf16(expected[i].reason));
        EXPECT_EQ(QFile::exists(target), expected[i].remains) << i;
    }
    EXPECT_TRUE(QFile::exists(source));
}

TEST_F(UndoTest, SameSizeAndTimeWithOtherContentIsKept)
{
    const QString journal = journalOf({ u"copy.docx"_qs });
    const QString copy = dir.filePath(u"copy.docx"_qs);
    struct stat before
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &before), 0);
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write("COPY.docx");
    file.close();
    const struct timespec times[2] = { before.st_atim, before.st_mtim };
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(copy).constData(), times, 0), 0);

    const QList<UndoStep> steps = undo(journal);
    ASSERT_EQ(steps.size(), 1);
    EXPECT_EQ(steps[0].result, UndoStep::Result::Kept);
    EXPECT_EQ(steps[0].reason, u"its content changed"_qs);
    EXPECT_TRUE(QFile::exists(copy));
}

TEST_F(UndoTest, SymbolicLinkInPlaceOfTheCopyIsKept)
{
    const QString journal = journalOf({ u"copy.docx"_qs });
    const QString copy = dir.filePath(u"copy.docx"_qs);
    QFile::remove(copy);
    ASSERT_TRUE(QFile::link(source, copy));
    const QList<UndoStep> steps = undo(journal);
    ASSERT_EQ(steps.size(), 1);
    EXPECT_EQ(steps[0].result, UndoStep::Result::Kept);
    EXPECT_TRUE(QFile::exists(source));
}

TEST_F(UndoTest, JournalThatCannotBeReadFails)
{
    EXPECT_THROW(undo(dir.filePath(u"none.tsv"_qs)), RunTimeError);
    EXPECT_THROW(undo(dir.write(u"other.tsv"_qs, "a\tb\n")), RunTimeError);
}

} // namespace
