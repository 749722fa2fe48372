/*
 * Sets up one LibreOffice reader for each test suite, with its profile folder and log in a
 * temporary folder, and skips every test when the office is not installed. The office's processes
 * are found by scanning /proc for command lines that hold the profile folder as a file URL. This
 * lets tests list them, kill them and wait for them, and lets teardown check that destroying the
 * reader ended them. ReadMode reads a file in one mode in one call: start, open, turn alerts off,
 * read, quit.
 */
#include "tests/engine/libreoffice/officefixture.h"

#include "tests/support/modereading.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <csignal>
#include <thread>
#include <vector>

namespace inkwright::test {

// Shared by every test in a suite; both stay null when LibreOffice is missing, which SetUp turns
// into a skip.
std::unique_ptr<TempDir> OfficeTest::s_profile;
std::unique_ptr<LibreOfficeWordAutomation> OfficeTest::s_office;

void OfficeTest::SetUpTestSuite()
{
    if (IsLibreOfficeInstalled()) {
        s_profile = std::make_unique<TempDir>();
        s_office = std::make_unique<LibreOfficeWordAutomation>(settings());
    }
}

void OfficeTest::TearDownTestSuite()
{
    // The office goes first so its processes have ended before the check, and the profile goes
    // last because the check searches for its path.
    s_office.reset();
    if (s_profile) {
        EXPECT_FALSE(officeProcessRuns()) << "the office outlived its automation object";
    }
    s_profile.reset();
}

void OfficeTest::SetUp()
{
    if (!s_office) {
        GTEST_SKIP() << "LibreOffice is not installed (soffice.bin not found): the LibreOffice "
                        "reader cannot be tested here";
    }
}

LibreOfficeSettings OfficeTest::settings()
{
    // Dereferences s_profile, so only valid once the suite set-up found LibreOffice.
    LibreOfficeSettings result = DefaultLibreOfficeSettings();
    // Tests that need a separate office append to this path, for example "-hurried"; since that
    // path starts with this one, the /proc search also finds those offices.
    result.profileFolder = s_profile->filePath(QStringLiteral("profile"));
    result.logFile = logPath();
    return result;
}

QString OfficeTest::logPath()
{
    return s_profile->filePath(QStringLiteral("office.log"));
}

QString OfficeTest::logText()
{
    QFile log(logPath());
    // Empty when the log cannot be opened, for example when nothing was written yet.
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

namespace {

std::vector<pid_t> processesWith(const QByteArray& argument)
{
    std::vector<pid_t> result;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& pid : pids) {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
        // Entries whose cmdline cannot be opened are passed over; the match is a byte substring of
        // the whole NUL-separated command line.
        if (commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains(argument)) {
            result.push_back(pid.toInt());
        }
    }
    return result;
}

} // namespace

QByteArray OfficeTest::profileArgument()
{
    // The profile folder as an encoded file URL, the form searched for in command lines.
    return QUrl::fromLocalFile(settings().profileFolder).toEncoded();
}

std::vector<pid_t> OfficeTest::officeProcessIds()
{
    return processesWith(profileArgument());
}

bool OfficeTest::officeProcessRuns()
{
    return !processesWith(profileArgument()).empty();
}

void OfficeTest::killOfficeProcesses()
{
    // SIGKILL gives the office no chance to shut down.
    for (const pid_t pid : processesWith(profileArgument())) {
        ::kill(pid, SIGKILL);
    }
    // A killed child keeps its process entry until it is reaped, but loses its command line.
    while (officeProcessRuns()) {
        // Polls every 10 ms, with no time limit, until no process holds the profile URL.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

QString ReadMode(WordAutomation& word, const QString& path, int mode, int page)
{
    auto application = word.start();
    WordDocument& document = application->open(path);
    // Alerts are turned off only after the document is open.
    application->setAlertsOff();
    // The mode number becomes a RenameMode through RenameModeAt and page becomes pageY; for
    // example mode 5 with 999 asks for page 999.
    const QString text = ReadInMode(document, { .mode = RenameModeAt(mode), .pageY = page });
    application->quit();
    return text;
}

} // namespace inkwright::test
