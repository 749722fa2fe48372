#include "tests/support/fixtures.h"
#include "tests/support/programrun.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <initializer_list>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace inkwright::test;

namespace {

using namespace std::chrono_literals;

QStringList everythingIn(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString describe(int status)
{
    return WIFEXITED(status) ? QStringLiteral("exit %1").arg(WEXITSTATUS(status))
                             : QStringLiteral("killed by signal %1").arg(WTERMSIG(status));
}

QString exitWith(int status)
{
    return QStringLiteral("exit %1").arg(status);
}

// A run stopped in the middle of a copy (Ctrl-C, a time limit, a closed terminal) leaves neither
// its scratch copy in the temporary folder nor a hidden half copy in the destination.
class InterruptedRunTest : public testing::Test
{
protected:
    // Starts a run of `documents` documents that stalls in the first copy written under
    // `stallUnder`, and sends `signal` once it is there and `ready` holds. Returns the wait
    // status.
    int interrupt(
        int signal, const QString& temporaryFolder, const QString& stallUnder, int documents = 1,
        const std::function<bool()>& ready = [] { return true; })
    {
        QStringList arguments { QStringLiteral("--mode"), QStringLiteral("body"),
            QStringLiteral("--words"), QStringLiteral("3"), QStringLiteral("--engine"),
            QStringLiteral("native"), QStringLiteral("--jobs=2"), QStringLiteral("--to"),
            destination };
        for (int i = 0; i < documents; ++i) {
            arguments << dir.write(
                QStringLiteral("in/letter%1.docx").arg(i), QByteArray(256 * 1024, 'x'));
        }
        const QString mark = dir.filePath(QStringLiteral("stalled"));
        QFile::remove(mark);
        const pid_t pid = StartProgram({ QStringLiteral(INKWRIGHT_RENAME_PROGRAM), arguments,
            QStringList { QStringLiteral("LD_PRELOAD=" INKWRIGHT_COPYPATH_SHIM),
                QStringLiteral("TMPDIR=") + temporaryFolder,
                QStringLiteral("INKWRIGHT_SHIM_STALL_UNDER=") + stallUnder,
                QStringLiteral("INKWRIGHT_SHIM_STALL_MARK=") + mark }
                + environment });
        if (!WaitForFile(mark, 20s) || !waitUntil(ready)) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            ADD_FAILURE() << "the run never reached the copy";
            return 0;
        }
        ::kill(pid, signal);
        return WaitForProgram(pid, 20s);
    }

    static bool waitUntil(const std::function<bool()>& condition)
    {
        for (auto waited = 0ms; waited < 20s; waited += 10ms) {
            if (condition()) {
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    int scratchFileCount() const
    {
        int count = 0;
        QDirIterator it(temporary, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++count;
        }
        return count;
    }

    TempDir dir;
    const QString destination = dir.mkdir(QStringLiteral("out"));
    const QString temporary = dir.mkdir(QStringLiteral("tmp"));
    // Added to the run's environment.
    QStringList environment;
};

// Where the file systems refuse nameless files, copies go through scratch files.
const QString NoNamelessFiles = QStringLiteral("INKWRIGHT_SHIM_NO_TMPFILE=1");

TEST_F(InterruptedRunTest, SignalDuringTheCopyLeavesNothingAndExitsWith128PlusItsNumber)
{
    struct Route
    {
        const char* what;
        QStringList environment;
        QString stallUnder;
    };
    const Route routes[] = { { "nameless copy in the destination", {}, destination },
        { "scratch copy in the temporary folder", { NoNamelessFiles }, temporary } };
    for (const Route& route : routes) {
        environment = route.environment;
        for (const int signal : { SIGINT, SIGTERM, SIGHUP }) {
            const int status = interrupt(signal, temporary, route.stallUnder);
            EXPECT_EQ(describe(status), exitWith(128 + signal)) << route.what << strsignal(signal);
            EXPECT_EQ(everythingIn(temporary), QStringList()) << route.what << strsignal(signal);
            EXPECT_EQ(everythingIn(destination), QStringList()) << route.what << strsignal(signal);
        }
    }
}

// With several reading threads, the documents read ahead of the stalled one wait in scratch copies
// of their own for their turn to be published; a signal removes every one of them. (Nameless
// copies need no removal: they vanish with the program.)
TEST_F(InterruptedRunTest, SignalWhileDocumentsWaitToBePublishedLeavesNoScratchCopy)
{
    const int documents = 8;
    const auto everyDocumentCopied = [&] { return scratchFileCount() == documents; };
    environment = { NoNamelessFiles };
    for (const int signal : { SIGINT, SIGTERM }) {
        const int status = interrupt(signal, temporary, temporary, documents, everyDocumentCopied);
        EXPECT_EQ(describe(status), exitWith(128 + signal)) << strsignal(signal);
        EXPECT_EQ(everythingIn(temporary), QStringList()) << strsignal(signal);
        EXPECT_EQ(everythingIn(destination), QStringList()) << strsignal(signal);
    }
}

// Where the destination cannot hold nameless files and the temporary folder lies on another file
// system, the copy is written into the destination under a hidden temporary name before it is
// published.
TEST_F(InterruptedRunTest, SignalDuringTheCopyIntoTheDestinationLeavesNoHiddenCopy)
{
    if (!QFileInfo(QStringLiteral("/dev/shm")).isWritable()) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    const QTemporaryDir elsewhere(QStringLiteral("/dev/shm/inkwright-test-XXXXXX"));
    environment = { NoNamelessFiles };
    for (const int signal : { SIGINT, SIGTERM, SIGHUP }) {
        const int status = interrupt(signal, elsewhere.path(), destination);
        EXPECT_EQ(describe(status), exitWith(128 + signal)) << strsignal(signal);
        EXPECT_EQ(everythingIn(elsewhere.path()), QStringList()) << strsignal(signal);
        EXPECT_EQ(everythingIn(destination), QStringList()) << strsignal(signal);
    }
}

// `inkwright-rename ... | head -1`: the reader of the output goes away; the run ends without a
// word and without leaving its scratch folder.
TEST(ClosedOutputTest, RunEndsQuietlyAndLeavesNoScratchFolder)
{
    TempDir dir;
    const QString destination = dir.mkdir(QStringLiteral("out"));
    const QString temporary = dir.mkdir(QStringLiteral("tmp"));
    const QString document = FixturePath(QStringLiteral("ooxml/libreoffice-html.docx"));
    int output[2];
    ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
    ::close(output[0]);
    const QString errors = dir.filePath(QStringLiteral("errors.txt"));
    const int errorFile
        = ::open(QFile::encodeName(errors).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);

    const pid_t pid = StartProgram({ QStringLiteral(INKWRIGHT_RENAME_PROGRAM),
        { QStringLiteral("--mode"), QStringLiteral("body"), QStringLiteral("--words"),
            QStringLiteral("3"), QStringLiteral("--engine"), QStringLiteral("native"),
            QStringLiteral("--to"), destination, document, document },
        { QStringLiteral("TMPDIR=") + temporary }, output[1], errorFile });
    ::close(output[1]);
    ::close(errorFile);
    const int status = WaitForProgram(pid, 60s);

    EXPECT_EQ(describe(status), exitWith(128 + SIGPIPE));
    EXPECT_EQ(everythingIn(temporary), QStringList());
    QFile errorText(errors);
    errorText.open(QIODevice::ReadOnly);
    EXPECT_EQ(errorText.readAll(), QByteArray());
    for (const QString& name : everythingIn(destination)) {
        EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
    }
}

} // namespace
