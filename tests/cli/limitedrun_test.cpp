// The real program under the limits a user's shell may set (ulimit -n, ulimit -v): reading
// documents in parallel must never change an outcome, and a list is read as the run goes.

#include "tests/support/fixtures.h"
#include "tests/support/tempdir.h"

#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/resource.h>

using namespace inkwright;
using inkwright::test::TempDir;

namespace {

// Bytes in one mebibyte, for the address-space limits.
constexpr rlim_t MiB = 1024 * 1024;

// One limit to set in the child: the resource, and the value used for both its soft and its hard
// limit.
struct Limit
{
    int resource = RLIMIT_NOFILE;
    rlim_t value = 0;
};

// What a finished child left. Until finish() fills it in, it says crash with exit code -1.
struct Finished
{
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QByteArray out;
    QByteArray err;
};

// Starts the renaming program with its state and temporary folders inside the test directory, and
// with one resource limit set in the child alone, so the test process keeps its own limits.
class LimitedProgram
{
public:
    LimitedProgram(const TempDir& dir, Limit limit)
        : m_limit(limit)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_STATE_HOME"), dir.filePath(u"state"_qs));
        environment.insert(QStringLiteral("TMPDIR"), dir.mkdir(u"tmp"_qs));
        m_process.setProcessEnvironment(environment);
        // The modifier runs in the child after fork and before exec. Setting the hard limit as
        // well means the program cannot raise it back. The result of setrlimit is not checked.
        m_process.setChildProcessModifier([this] {
            const struct rlimit limit
            {
                m_limit.value, m_limit.value
            };
            ::setrlimit(m_limit.resource, &limit);
        });
    }

    void start(const QStringList& arguments)
    {
        m_process.start(QStringLiteral(INKWRIGHT_RENAME_PROGRAM), arguments);
    }

    Finished finish()
    {
        // A run still going after two minutes is killed. What it had written is still returned,
        // with a crash status.
        if (!m_process.waitForFinished(120000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
        return { m_process.exitCode(), m_process.exitStatus(), m_process.readAllStandardOutput(),
            m_process.readAllStandardError() };
    }

    QProcess& process() { return m_process; }

private:
    Limit m_limit;
    QProcess m_process;
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct LimitCase
{
    const char* what;
    Limit limit;
};

// Lets gtest show each case by its label in names and failure messages.
void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << c.what;
}

class LimitedRunTest : public testing::TestWithParam<LimitCase>
{
protected:
    // Documents of every format, several with one title, so that the "!" suffixes show the order.
    QStringList documents() const
    {
        // Five fixtures spread over 120 files give 24 copies of each. Each title therefore recurs
        // many times, and the "!" suffixes depend on the order in which names are handed out.
        const char16_t* fixtures[] = { u"odf/libreoffice-report.fodt",
            u"odf/libreoffice-letter.odt", u"ooxml/libreoffice-html.docx",
            u"ooxml/libreoffice-headers-breaks.docx", u"odf/libreoffice-report.odt" };
        QStringList files;
        for (int i = 0; i < 120; ++i) {
            const QString fixture = QString::fromUtf16(fixtures[i % std::size(fixtures)]);
            const QByteArray bytes = readAll(test::FixturePath(fixture));
            // Files are prefixed with a zero-padded three-digit index. For example, i = 7 with the
            // ODT letter gives in/007-libreoffice-letter.odt.
            files << dir.write(
                u"in/%1-"_qs.arg(i, 3, 10, QChar(u'0')) + fixture.section(u'/', 1), bytes);
        }
        return files;
    }

    Finished renameWithJobs(const QStringList& files, const QString& jobs) const
    {
        // Each job count copies into its own out- folder, so copies left by an earlier run do not
        // take names away from a later one.
        const QString out = dir.mkdir(u"out-"_qs + jobs);
        LimitedProgram program(dir, GetParam().limit);
        program.start(QStringList { u"--mode=0"_qs, u"--words=2"_qs, u"--engine=native"_qs,
                          u"--to"_qs, out, u"--jobs"_qs, jobs }
            + files);
        Finished run = program.finish();
        // The output folder differs between runs, so it is replaced by OUT before the outputs are
        // compared.
        run.out.replace(QFile::encodeName(out), "OUT");
        return run;
    }

    TempDir dir;
};

TEST_P(LimitedRunTest, ParallelRunGivesTheOutcomesOfTheSequentialRun)
{
    const QStringList files = documents();
    const Finished sequential = renameWithJobs(files, u"1"_qs);
    ASSERT_EQ(sequential.exitStatus, QProcess::NormalExit) << sequential.err.constData();
    ASSERT_EQ(sequential.exitCode, 0) << sequential.err.constData();
    ASSERT_EQ(sequential.out.count('\n'), files.size());
    // Runs with 2 and 8 jobs, under the same limit, must print byte for byte the records of the
    // one-job run.
    for (const char16_t* jobs : { u"2", u"8" }) {
        const Finished parallel = renameWithJobs(files, QString::fromUtf16(jobs));
        EXPECT_EQ(parallel.exitStatus, QProcess::NormalExit) << parallel.err.constData();
        EXPECT_EQ(parallel.exitCode, 0) << parallel.err.constData();
        EXPECT_EQ(parallel.out, sequential.out);
    }
}

// Two small open-file limits and two address-space limits, the smaller of which is 100 MiB.
INSTANTIATE_TEST_SUITE_P(Limits, LimitedRunTest,
    testing::Values(LimitCase { "TwentyOpenFiles", { RLIMIT_NOFILE, 20 } },
        LimitCase { "FortyOpenFiles", { RLIMIT_NOFILE, 40 } },
        LimitCase { "SmallAddressSpace", { RLIMIT_AS, 100 * MiB } },
        LimitCase { "RoomForAFewReaders", { RLIMIT_AS, 600 * MiB } }));

// An endless list: its empty entries take no memory, and a line without an end is refused once
// it is longer than any path.
TEST(EndlessListTest, IsReadWithinBoundedMemory)
{
    const TempDir dir;
    const QStringList rename { u"--mode=0"_qs, u"--words=2"_qs, u"--engine=native"_qs, u"--to"_qs,
        dir.mkdir(u"out"_qs), u"--jobs=2"_qs, u"--files-from=/dev/zero"_qs };

    // With -0, /dev/zero is an endless run of empty entries. Under 256 MiB the program must still
    // be running after two seconds, neither ending nor running out of memory, and it is then
    // killed.
    LimitedProgram nulSeparated(dir, { RLIMIT_AS, 256 * MiB });
    nulSeparated.start(rename + QStringList { u"-0"_qs });
    ASSERT_TRUE(nulSeparated.process().waitForStarted());
    EXPECT_FALSE(nulSeparated.process().waitForFinished(2000))
        << "ended early: " << nulSeparated.process().readAllStandardError().constData();
    nulSeparated.process().kill();
    nulSeparated.finish();

    LimitedProgram oneLine(dir, { RLIMIT_AS, 256 * MiB });
    oneLine.start(rename);
    const Finished run = oneLine.finish();
    EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("line 1 of the list /dev/zero runs longer than 4096 bytes"))
        << run.err.constData();
}

// A list on a pipe whose writer is still at work (find, or a user typing) is renamed line by
// line as it comes, each record written as it is made, not once a buffer is full.
TEST(PipedListTest, EachLineIsRenamedAsItComes)
{
    const TempDir dir;
    const QString document = dir.write(
        u"in/report.fodt"_qs, readAll(test::FixturePath(u"odf/libreoffice-report.fodt"_qs)));
    // A plain open-file limit. The point here is timing: the record must come while the list is
    // still open.
    LimitedProgram program(dir, { RLIMIT_NOFILE, 1024 });
    program.start({ u"--mode=0"_qs, u"--words=2"_qs, u"--engine=native"_qs, u"--to"_qs,
        dir.mkdir(u"out"_qs), u"--jobs=1"_qs, u"--files-from=-"_qs });
    ASSERT_TRUE(program.process().waitForStarted());
    program.process().write(QFile::encodeName(document) + '\n');
    // The first record must arrive within ten seconds, before the write channel is closed. peek
    // leaves it in the buffer, so finish() still reads it.
    EXPECT_TRUE(program.process().waitForReadyRead(10000));
    EXPECT_TRUE(program.process().peek(4096).startsWith(QFile::encodeName(document) + " -> "));
    program.process().closeWriteChannel();
    const Finished run = program.finish();
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
}

} // namespace
