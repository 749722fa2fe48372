/*
 * Tests OfficeProcess against a shell script that stands in for the office. The script is written
 * to a temporary folder and made executable. OfficeProcess starts it with a profile URL, a
 * pid-file path, a log and an address-space limit, and waitForExit polls until it ends. The test
 * then checks that nothing reached the test's own stdout or stderr, that both of the script's
 * streams landed in the log, and that the limit was applied. It also checks that the script's
 * input gave it nothing to read and that the log is closed to group and others.
 */
#include "engine/libreoffice/officeprocess.h"
#include "tests/support/tempdir.h"

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace inkwright::test {

namespace {

// Stands in for the office: says something on each output stream, reports its address-space
// limit (in KiB) and whatever it can read from its input.
const QByteArray TalkativeProgram = "#!/bin/sh\n"
                                    "echo 'said on standard output'\n"
                                    "echo 'said on standard error' >&2\n"
                                    "echo \"address space limit: $(ulimit -v)\"\n"
                                    "read line && echo \"read: $line\"\n"
                                    "exit 0\n";

// Polls hasExited every 10 ms for at most 10 seconds. On timeout it returns false, so the caller's
// ASSERT fails instead of hanging the suite. The status filled in by hasExited is not examined.
bool waitForExit(OfficeProcess& process)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int status = 0; std::chrono::steady_clock::now() < deadline;) {
        if (process.hasExited(status)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(OfficeProcessTest, OutputGoesToTheLogAndTheProcessRunsUnderTheMemoryLimit)
{
    TempDir folder;
    const QString program = folder.write(QStringLiteral("office"), TalkativeProgram);
    // Owner read and execute only, so the script can be run as a program through its #! line.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    const QString logPath = folder.filePath(QStringLiteral("cache/office.log"));
    // 512 MiB in bytes: 512 << 20 = 536870912. `ulimit -v` in the script prints KiB, so the
    // expectation below divides by 1024 and looks for 524288.
    constexpr std::uint64_t Limit = std::uint64_t(512) << 20;
    OfficeProcess process(program,
        QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString(),
        folder.filePath(QStringLiteral("record.pid")), OfficeLog(logPath), Limit);

    // Capturing replaces the test's own descriptors 1 and 2 before the start. Output from the
    // child that escaped the log would then show up in these captures.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    process.start(QStringLiteral("inkwright-test-pipe"));
    const bool exited = waitForExit(process);
    const std::string onOurOutput = testing::internal::GetCapturedStdout();
    const std::string onOurError = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(exited);
    EXPECT_EQ(onOurOutput, "");
    EXPECT_EQ(onOurError, "");
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    EXPECT_TRUE(logged.contains("said on standard output\n")) << logged.toStdString();
    EXPECT_TRUE(logged.contains("said on standard error\n")) << logged.toStdString();
    EXPECT_TRUE(logged.contains("address space limit: " + QByteArray::number(Limit / 1024) + "\n"))
        << logged.toStdString();
    EXPECT_FALSE(logged.contains("read:")) << "the office's input is empty, never our terminal";
    EXPECT_EQ(log.permissions() & (QFile::ReadGroup | QFile::ReadOther), 0)
        << "the log names the user's documents";
}

} // namespace

} // namespace inkwright::test
