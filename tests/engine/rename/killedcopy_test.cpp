// A run killed with SIGKILL before or after each call that makes one copy: whatever it left in
// the destination is known to its journal (undo then leaves the destination empty), and nothing
// of it is left in the temporary folder.

#include "tests/support/fixtures.h"
#include "tests/support/programrun.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/wait.h>

using namespace inkwright::test;
using namespace std::chrono_literals;

namespace {

// One kill point: the call the shim watches, which occurrence of it, whether the kill happens
// before or after it, and the --jobs value of the run.
struct KillCase
{
    const char* call;
    int count;
    const char* when;
    const char* jobs;
};

// gtest prints each parameter with this, e.g. "linkat 2 after --jobs 1".
void PrintTo(const KillCase& c, std::ostream* os)
{
    *os << c.call << ' ' << c.count << ' ' << c.when << " --jobs " << c.jobs;
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Starts the rename program and waits up to 60 seconds. It returns the raw wait status, which the
// callers test with WIFSIGNALED and WIFEXITED.
int runProgram(const QStringList& arguments, const QStringList& environment)
{
    const pid_t pid
        = StartProgram({ QStringLiteral(INKWRIGHT_RENAME_PROGRAM), arguments, environment });
    return WaitForProgram(pid, 60s);
}

class KilledCopyTest : public testing::TestWithParam<KillCase>
{
};

TEST_P(KilledCopyTest, LeavesNothingUnrecordedAndNothingInTheTemporaryFolder)
{
    const KillCase& c = GetParam();
    const TempDir dir;
    const QString document = FixturePath(QStringLiteral("ooxml/libreoffice-html.docx"));
    const QString out = dir.mkdir(QStringLiteral("out"));
    // A temporary folder of the test's own, so every leftover can be listed exactly.
    const QString temporary = dir.mkdir(QStringLiteral("tmp"));
    const QStringList environment { QStringLiteral("TMPDIR=") + temporary,
        QStringLiteral("XDG_STATE_HOME=") + dir.filePath(QStringLiteral("state")) };

    // The same document is passed three times, so the counts of 2 and 3 in the kill cases can
    // reach the calls of later copies. The shim is told the call, count and timing through
    // INKWRIGHT_SHIM_KILL.
    const int killed = runProgram(
        { QStringLiteral("--mode=0"), QStringLiteral("--words=3"),
            QStringLiteral("--engine=native"), QStringLiteral("--jobs=") + QLatin1String(c.jobs),
            QStringLiteral("--to"), out, document, document, document },
        environment
            + QStringList { QStringLiteral("LD_PRELOAD=" INKWRIGHT_COPYPATH_SHIM),
                QStringLiteral("INKWRIGHT_SHIM_KILL=%1 %2 %3")
                    .arg(QLatin1String(c.call))
                    .arg(c.count)
                    .arg(QLatin1String(c.when)) });
    // The remaining checks only mean something if the run really died from SIGKILL at that call.
    ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL)
        << "the run was not killed at that call: " << killed;
    EXPECT_EQ(entriesOf(temporary), QStringList());

    // Undo runs with the same environment, so it finds the journal the killed run wrote. An empty
    // out folder afterwards means every copy the run left there was journaled.
    runProgram({ QStringLiteral("--undo") }, environment);
    EXPECT_EQ(entriesOf(out), QStringList()) << "a copy that no journal knows of";
}

// Covers the stages of one copy with one job, plus some of the same calls with two jobs.
INSTANTIATE_TEST_SUITE_P(EveryStepOfACopy, KilledCopyTest,
    testing::Values(KillCase { "tmpfile", 2, "after", "1" }, KillCase { "fill", 2, "before", "1" },
        KillCase { "fill", 2, "after", "1" }, KillCase { "fchmod", 2, "after", "1" },
        KillCase { "sync", 2, "before", "1" }, KillCase { "sync", 2, "after", "1" },
        KillCase { "journal", 2, "before", "1" }, KillCase { "journal", 2, "after", "1" },
        KillCase { "linkat", 2, "before", "1" }, KillCase { "linkat", 2, "after", "1" },
        KillCase { "linkat", 3, "after", "1" }, KillCase { "syncfs", 1, "after", "2" },
        KillCase { "journal", 1, "after", "2" }, KillCase { "linkat", 2, "after", "2" }));

// The journal's file system fills up part way through a run: the run stops before its next copy,
// and every copy it made is in the journal (undo leaves the destination empty).
TEST(FullJournalTest, StopsTheRunWithEveryCopyRecorded)
{
    const TempDir dir;
    const QString state = dir.mkdir(QStringLiteral("state"));
    // The state folder, where the journal lives, is a 16 KiB tmpfs, so 300 documents fill it long
    // before the run ends. Mounting needs privileges, and the test skips otherwise.
    if (::mount("tmpfs", QFile::encodeName(state).constData(), "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << std::strerror(errno);
    }
    const QString out = dir.mkdir(QStringLiteral("out"));
    const QString document = FixturePath(QStringLiteral("ooxml/libreoffice-html.docx"));
    const QStringList environment { QStringLiteral("XDG_STATE_HOME=") + state,
        QStringLiteral("TMPDIR=") + dir.mkdir(QStringLiteral("tmp")) };

    const int status
        = runProgram(QStringList { QStringLiteral("--mode=0"), QStringLiteral("--words=3"),
                         QStringLiteral("--engine=native"), QStringLiteral("--jobs=2"),
                         QStringLiteral("--to"), out }
                + QStringList(300, document),
            environment);
    const qsizetype copies = entriesOf(out).size();
    // Undo runs before the unmount, while the journal is still readable.
    runProgram({ QStringLiteral("--undo") }, environment);
    const QStringList left = entriesOf(out);
    ::umount(QFile::encodeName(state).constData());

    // A run stopped by the full journal must exit with status 1.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_GT(copies, 0);
    // Fewer than 300 copies shows the run stopped early; exactly 300 would mean the tmpfs never
    // filled.
    EXPECT_LT(copies, 300) << "the journal never filled up";
    EXPECT_EQ(left, QStringList()) << "copies that no journal knows of";
}

} // namespace
