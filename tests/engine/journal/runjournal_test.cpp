/*
 * Checks RunJournal, which holds rows in memory until the first copy and then creates its journal
 * file in the runs folder. The tests cover: no file for a run without copies; held rows written to
 * disk before a copy is named; private modes under an open umask, including older folders and
 * journals being made private; numbered names that follow the highest number with the count kept
 * at KeptJournals; errors that name a folder unable to hold a journal; a journal that refuses
 * every record after a failed write; and RunsFolder following XDG_STATE_HOME.
 */
#include "engine/files/pathbytes.h"
#include "engine/journal/journalformat.h"
#include "engine/journal/runjournal.h"
#include "runtime/runtimeerror.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace inkwright;
using inkwright::test::TempDir;

namespace {

// Only the size, 16, differs from the identity used in the format tests.
const CopyIdentity Copy { 2049, 131075, 16, 1700000000123456789,
    "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08" };

RenameOutcome copied(const QString& name)
{
    // A renamed copy with no failures, using its file name as the words.
    return { u"/in/"_qs + name, u"/out/"_qs + name, RenameStatus::Renamed, name, {} };
}

RenameOutcome failed(const QString& name)
{
    // A failed document with no target and one encrypted failure, whose message becomes the row's
    // reason.
    return { u"/in/"_qs + name, QString(), RenameStatus::Failed, QString(),
        { RenameFailure {
            DocumentErrorCode::Encrypted, u"p"_qs, 120, u"d"_qs, u"encrypted"_qs } } };
}

// Returns only the permission bits. lstat reports a link's own mode rather than its target's.
mode_t modeOf(const QString& path)
{
    struct stat status
    {
    };
    EXPECT_EQ(::lstat(BytesOfPath(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode & 07777;
}

// The umask every test here runs under: one that would leave what is made readable by all.
class OpenUmask
{
public:
    // With umask 022, new files are 0644 and new folders 0755, so the 0600 and 0700 modes the
    // tests expect must be set by the journal code itself.
    OpenUmask() { m_previous = ::umask(022); }
    ~OpenUmask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

class RunJournalTest : public testing::Test
{
protected:
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value.
    QList<JournalRow> rowsOf(const QString& journal)
    {
        QFile file(journal);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << journal.toStdString();
        return ParseJournal(file.readAll(), journal).rows;
    }

    // A journal as a run of an earlier version left it: readable by all, named by its time.
    QString oldJournal(const QString& name)
    {
        // Holds only a version 1 column line. The mode set below gives owner read/write plus read
        // for others.
        const QString path = dir.write(u"state/inkwright/runs/"_qs + name,
            "source\ttarget\tstatus\twords\treason\tsize\tmtime_ns\tsha256\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        return path;
    }

    // Declared before dir, so the umask is in force when TempDir and the fixture's files are made,
    // and it is restored only after dir is destroyed.
    OpenUmask umask;
    TempDir dir;
    // Only a path: the tests rely on RunJournal creating it.
    QString runs = dir.filePath(u"state/inkwright/runs"_qs);
};

TEST_F(RunJournalTest, ARunWithoutCopiesLeavesNoJournal)
{
    RunJournal journal(runs);
    journal.record(failed(u"a.docx"_qs));
    journal.finish();
    EXPECT_TRUE(journal.path().isEmpty());
    // Not even the state folder is created when nothing was copied.
    EXPECT_FALSE(QFile::exists(dir.filePath(u"state"_qs)));
}

TEST_F(RunJournalTest, TheFirstCopyMakesTheJournalWithTheRowsHeldBeforeIt)
{
    RunJournal journal(runs);
    journal.record(failed(u"a.docx"_qs));
    EXPECT_FALSE(QFile::exists(runs)) << "nothing is made before the first copy";
    journal.recordBeforeNaming(copied(u"b.docx"_qs), Copy);
    ASSERT_FALSE(journal.path().isEmpty());
    // The failed row held in memory and the copy's row are both on disk before the copy is named.
    EXPECT_EQ(rowsOf(journal.path()).size(), 2) << "on the disk before the copy is named";
    // Recording the named copy adds no further row, so the journal ends with three rows, not four.
    journal.record(copied(u"b.docx"_qs));
    journal.record(failed(u"c.docx"_qs));
    journal.finish();

    const QList<JournalRow> rows = rowsOf(journal.path());
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].source, u"/in/a.docx"_qs);
    EXPECT_EQ(rows[0].reason, u"encrypted"_qs);
    EXPECT_EQ(rows[1].target, u"/out/b.docx"_qs);
    EXPECT_EQ(rows[1].copy, Copy);
    EXPECT_EQ(rows[2].source, u"/in/c.docx"_qs);
    EXPECT_EQ(rows[2].copy, std::nullopt);
}

TEST_F(RunJournalTest, FoldersAndJournalsArePrivateToTheUser)
{
    RunJournal journal(runs);
    journal.recordBeforeNaming(copied(u"b.docx"_qs), Copy);
    for (const QString& folder :
        { u"state"_qs, u"state/inkwright"_qs, u"state/inkwright/runs"_qs }) {
        EXPECT_EQ(modeOf(dir.filePath(folder)), 0700u) << folder.toStdString();
    }
    EXPECT_EQ(modeOf(journal.path()), 0600u);
}

TEST_F(RunJournalTest, FoldersAndJournalsOfEarlierVersionsAreMadePrivate)
{
    const QString old = oldJournal(u"2026-12-13T10-15-02.123Z.tsv"_qs);
    const QString notes = dir.write(u"state/inkwright/runs/notes.txt"_qs, "not a journal");
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(runs, all);
    QFile::setPermissions(dir.filePath(u"state/inkwright"_qs), all);
    QFile::setPermissions(dir.filePath(u"state"_qs), all);

    // Expected: the runs and inkwright folders become 0700 and the journal 0600, while the state
    // folder and notes.txt keep their modes.
    RunJournal::CheckFolder(runs);
    EXPECT_EQ(modeOf(runs), 0700u);
    EXPECT_EQ(modeOf(dir.filePath(u"state/inkwright"_qs)), 0700u);
    EXPECT_EQ(modeOf(old), 0600u);
    EXPECT_EQ(modeOf(dir.filePath(u"state"_qs)), 0755u) << "not the program's folder";
    EXPECT_EQ(modeOf(notes), 0644u) << "not a journal";
}

TEST_F(RunJournalTest, RunsAreOrderedByTheirNumberWhateverTheClockSaid)
{
    // Fills the folder to KeptJournals with unnumbered names set in a far future. Minutes and
    // seconds come from day, so day 61 gives 00-01-01.
    for (int day = 1; day <= KeptJournals; ++day) {
        oldJournal(QStringLiteral("2099-01-01T00-%1-%2.000Z.tsv")
                       .arg(day / 60, 2, 10, QChar(u'0'))
                       .arg(day % 60, 2, 10, QChar(u'0')));
    }
    ASSERT_EQ(JournalsIn(runs).size(), KeptJournals);

    RunJournal first(runs);
    first.recordBeforeNaming(copied(u"a.docx"_qs), Copy);
    // The new journal counts as newest even though older names carry a later clock time.
    EXPECT_EQ(NewestJournal(runs), first.path());
    RunJournal second(runs);
    second.recordBeforeNaming(copied(u"b.docx"_qs), Copy);
    EXPECT_EQ(NewestJournal(runs), second.path());
    EXPECT_TRUE(QFile::exists(first.path()));
    // The count stays at KeptJournals after two new journals, with the first new one still
    // present, so the room is made from the older ones.
    EXPECT_EQ(JournalsIn(runs).size(), KeptJournals);
    // Numbered 000002, so the unnumbered older names do not add to the numbering.
    EXPECT_TRUE(QFileInfo(second.path()).fileName().startsWith(u"000002-"_qs));
}

TEST_F(RunJournalTest, TheNextNumberFollowsTheHighestInTheFolder)
{
    // The number decides, not the time: 41 is highest although its time is not, so the next
    // journal is 000042.
    oldJournal(u"000041-2099-12-31T23-59-59.999Z.tsv"_qs);
    oldJournal(u"000007-2000-01-01T00-00-00.000Z.tsv"_qs);
    RunJournal journal(runs);
    journal.recordBeforeNaming(copied(u"a.docx"_qs), Copy);
    EXPECT_TRUE(QFileInfo(journal.path()).fileName().startsWith(u"000042-"_qs));
    EXPECT_EQ(NewestJournal(runs), journal.path());
}

TEST_F(RunJournalTest, AFolderWhereNoJournalCanBeKeptIsNamedInTheError)
{
    // A path under a regular file can never become a folder.
    QStringList cases { dir.write(u"file"_qs, "a file in the way") + u"/runs"_qs };
    const QString other = dir.mkdir(u"other/runs"_qs);
    // Root passes permission checks, so when run as root the folder is handed to another uid.
    // Otherwise the parent is made read-only so that runs cannot be created in it.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(BytesOfPath(other).constData(), 65534, 65534), 0);
        cases << other;
    } else {
        QFile::setPermissions(dir.filePath(u"other"_qs), QFile::ReadOwner | QFile::ExeOwner);
        cases << other + u"/runs"_qs;
    }
    for (const QString& folder : cases) {
        try {
            RunJournal::CheckFolder(folder);
            ADD_FAILURE() << folder.toStdString();
        } catch (const RunTimeError& error) {
            // The error must name a path inside the TempDir.
            EXPECT_TRUE(error.description().contains(dir.path()))
                << error.description().toStdString();
        }
        // A failed document is only held in memory, so the error surfaces at the first copy, when
        // the folder is needed.
        RunJournal journal(folder);
        journal.record(failed(u"a.docx"_qs));
        EXPECT_THROW(journal.recordBeforeNaming(copied(u"b.docx"_qs), Copy), RunTimeError);
    }
}

// Files written while it lives can grow to `bytes` only, as on a full disk.
class FileSizeLimit
{
public:
    // Ignoring SIGXFSZ makes a write past the limit fail with an error rather than end the
    // process. Only the soft limit is lowered.
    explicit FileSizeLimit(rlim_t bytes)
        : m_handler(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        struct rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    struct rlimit m_previous
    {
    };
    void (*m_handler)(int);
};

// A full disk tears at most the last row, and no row is written after it.
TEST_F(RunJournalTest, AJournalThatCannotBeWrittenRefusesEveryLaterRecord)
{
    RunJournal journal(runs);
    int written = 0;
    {
        // 400 bytes hold the header and a few rows, so the failure comes partway through the loop.
        const FileSizeLimit full(400);
        try {
            // `written` counts the records that returned normally. It stops at the one that threw.
            for (; written < 100; ++written) {
                journal.recordBeforeNaming(copied(QStringLiteral("%1.docx").arg(written)), Copy);
            }
        } catch (const RunTimeError& error) {
            EXPECT_TRUE(error.description().contains(journal.path()))
                << error.description().toStdString();
        }
    }
    ASSERT_GT(written, 0);
    ASSERT_LT(written, 100);
    EXPECT_TRUE(journal.failure().startsWith(u"Cannot write "_qs + journal.path()))
        << journal.failure().toStdString();
    EXPECT_THROW(journal.record(failed(u"a.docx"_qs)), RunTimeError);
    EXPECT_THROW(journal.recordBeforeNaming(copied(u"next.docx"_qs), Copy), RunTimeError);
    // The file holds exactly the rows that were recorded, and the partial row from the failed
    // write is dropped on reading.
    EXPECT_EQ(rowsOf(journal.path()).size(), written);
}

// It would hold no record and hide the run before it from undo.
TEST_F(RunJournalTest, AJournalWhoseFirstRecordCannotBeWrittenIsRemoved)
{
    RunJournal journal(runs);
    journal.record(failed(u"a.docx"_qs));
    {
        // Room for the header plus ten bytes, so the header fits but the first row does not.
        const FileSizeLimit full(JournalHeader().size() + 10);
        EXPECT_THROW(journal.recordBeforeNaming(copied(u"b.docx"_qs), Copy), RunTimeError);
    }
    // The journal holding only a header is removed again, and the path is cleared.
    EXPECT_TRUE(journal.path().isEmpty());
    EXPECT_EQ(JournalsIn(runs), QStringList());
    EXPECT_THROW(journal.recordBeforeNaming(copied(u"c.docx"_qs), Copy), RunTimeError)
        << "no second journal once the run's failed";
    EXPECT_EQ(JournalsIn(runs), QStringList());
    EXPECT_FALSE(journal.failure().isEmpty());
}

TEST(RunsFolderTest, FolderFollowsTheStateHome)
{
    const QByteArray previous = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/state/here");
    EXPECT_EQ(RunsFolder(), u"/state/here/inkwright/runs"_qs);
    // A relative state home is not used, and the folder falls back under ~/.local/state.
    qputenv("XDG_STATE_HOME", "relative/state");
    EXPECT_TRUE(RunsFolder().endsWith(u"/.local/state/inkwright/runs"_qs));
    qputenv("XDG_STATE_HOME", previous);
}

} // namespace
