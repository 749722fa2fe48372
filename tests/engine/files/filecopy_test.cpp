#include "engine/files/filecopy.h"
#include "runtime/runtimeerror.h"
#include "tests/support/tempdir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace inkwright;
using namespace inkwright::test;

namespace {

using namespace std::chrono_literals;

// The state letter of a process in /proc (S: sleeping, as in a blocking open).
char processState(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return '?';
    }
    const QByteArray text = stat.readAll();
    const qsizetype end = text.lastIndexOf(')');
    return end >= 0 && end + 2 < text.size() ? text[end + 2] : '?';
}

// A writer blocked in opening a FIFO wakes as soon as anyone opens it for reading, even without
// blocking, and dies of SIGPIPE when that reader goes; a document that is a FIFO must not do that.
TEST(OpenRegularFileTest, FifoIsRefusedWithoutWakingItsWriter)
{
    TempDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("pipe.docx")));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::open(fifo.constData(), O_WRONLY);
        ::_exit(1);
    }
    for (int i = 0; i < 200 && processState(writer) != 'S'; ++i) {
        std::this_thread::sleep_for(5ms);
    }
    std::this_thread::sleep_for(50ms);

    const RegularFile file = OpenRegularFile(QFile::decodeName(fifo));
    std::this_thread::sleep_for(100ms);
    int status = 0;
    const pid_t ended = ::waitpid(writer, &status, WNOHANG);
    if (ended == 0) {
        ::kill(writer, SIGKILL);
        ::waitpid(writer, &status, 0);
    }

    EXPECT_FALSE(file.fd.isOpen());
    EXPECT_EQ(file.openError, 0);
    EXPECT_EQ(ended, 0) << "the writer waiting on the FIFO was woken";
}

TEST(OpenRegularFileTest, OpensARegularFileAndRefusesAFolderOrAMissingFile)
{
    TempDir dir;
    const QString file = dir.write(QStringLiteral("a.docx"), "bytes");
    const RegularFile opened = OpenRegularFile(file);
    ASSERT_TRUE(opened.fd.isOpen());
    EXPECT_EQ(opened.status.st_size, 5);
    char buffer[8] {};
    EXPECT_EQ(::read(opened.fd.get(), buffer, sizeof buffer), 5);

    const RegularFile folder = OpenRegularFile(dir.path());
    EXPECT_FALSE(folder.fd.isOpen());
    EXPECT_EQ(folder.openError, 0);
    const RegularFile missing = OpenRegularFile(dir.filePath(QStringLiteral("missing")));
    EXPECT_FALSE(missing.fd.isOpen());
    EXPECT_EQ(missing.openError, ENOENT);
}

// A full disk must be reported against the file the user will look for, not a scratch file.
TEST(CopyBytesTest, FullDiskNamesTheDestination)
{
    TempDir dir;
    const QString source = dir.write(QStringLiteral("a.docx"), QByteArray(4096, 'x'));
    const RegularFile from = OpenRegularFile(source);
    const FileDescriptor full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    if (!full.isOpen()) {
        GTEST_SKIP() << "no /dev/full";
    }
    try {
        CopyBytes(from.fd.get(), full.get(), source, QStringLiteral("/out/Title.docx"));
        ADD_FAILURE() << "a copy onto a full disk succeeded";
    } catch (const RunTimeError& error) {
        EXPECT_TRUE(
            error.description().startsWith(QStringLiteral("Cannot write /out/Title.docx: ")))
            << error.what();
    }
}

} // namespace
