/*
 * Runs the undo command on journals that a real RunJournal wrote in a temporary folder, and
 * captures what it prints to out and err. A copy that is already gone is reported as "gone" and
 * still gives exit status 0. A copy whose size changed since the run is kept and gives status 1,
 * and so does a journal that its group can read.
 */
#include "cli/undocommand.h"
#include "engine/journal/copyfacts.h"
#include "engine/journal/runjournal.h"
#include "tests/support/tempdir.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

using namespace inkwright;
using inkwright::test::TempDir;

namespace {

class UndoCommandTest : public testing::Test
{
protected:
    // A run that made `names` in the out folder, each recorded before it was named.
    QString runThatMade(const QStringList& names)
    {
        RunJournal journal(dir.filePath(u"runs"_qs));
        for (const QString& name : names) {
            const QString target = dir.write(u"out/"_qs + name, name.toUtf8());
            // Each copy is written before it is recorded, so DescribeCopy sees the written file.
            // Its bytes are its own name.
            journal.recordBeforeNaming(
                { dir.filePath(u"in.docx"_qs), target, RenameStatus::Renamed, name, {} },
                DescribeCopy(target));
        }
        journal.finish();
        return journal.path();
    }

    int undo(const QString& journal)
    {
        // The buffers write into the out and err members, so text builds up across calls until a
        // test clears it.
        QBuffer outBuffer(&out);
        QBuffer errBuffer(&err);
        outBuffer.open(QIODevice::WriteOnly);
        errBuffer.open(QIODevice::WriteOnly);
        return UndoCommand(journal, false, outBuffer, errBuffer);
    }

    TempDir dir;
    QByteArray out;
    QByteArray err;
};

TEST_F(UndoCommandTest, CopiesAlreadyGoneAreNamedAndAreNoFailure)
{
    const QString journal = runThatMade({ u"a.docx"_qs, u"b.docx"_qs });
    QFile::remove(dir.filePath(u"out/b.docx"_qs));
    EXPECT_EQ(undo(journal), 0);
    // Lines come in the order the copies were recorded, a before b.
    EXPECT_EQ(out,
        "removed " + dir.filePath(u"out/a.docx"_qs).toUtf8() + "\ngone "
            + dir.filePath(u"out/b.docx"_qs).toUtf8() + '\n');
    EXPECT_TRUE(err.isEmpty());
}

TEST_F(UndoCommandTest, KeptCopiesAndRefusedJournalsFail)
{
    const QString journal = runThatMade({ u"a.docx"_qs });
    // The new content is longer than the recorded "a.docx", so the size check is the one that
    // keeps the copy.
    dir.write(u"out/a.docx"_qs, "changed since");
    EXPECT_EQ(undo(journal), 1);
    EXPECT_EQ(err, "kept " + dir.filePath(u"out/a.docx"_qs).toUtf8() + ": its size changed\n");

    // err is cleared here because the first undo call already wrote the "kept" line into it.
    err.clear();
    QFile::setPermissions(journal, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(undo(journal), 1);
    EXPECT_TRUE(
        err.startsWith("inkwright-rename: " + journal.toUtf8() + " is not a run journal of yours"))
        << err.constData();
}

} // namespace
