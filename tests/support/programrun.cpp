/*
 * Starts a built program as a child process with fork and execv, then polls for its exit or for a
 * file it writes. StartProgram encodes argv and the environment entries before forking, so the
 * child only applies them and execs. WaitForProgram and WaitForFile check every 10 ms until a
 * deadline.
 */
#include "tests/support/programrun.h"

#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace inkwright::test {

namespace {

using namespace std::chrono_literals;

void redirect(int from, int to)
{
    // A negative descriptor means /dev/null, e.g. -1 sends the stream there; dup2 then makes `to`
    // refer to the target.
    const int target = from >= 0 ? from : ::open("/dev/null", O_WRONLY);
    ::dup2(target, to);
}

} // namespace

pid_t StartProgram(const ProgramStart& start)
{
    // argv holds pointers into these byte arrays, so they must stay alive until execv.
    std::vector<QByteArray> words { QFile::encodeName(start.program) };
    for (const QString& argument : start.arguments) {
        words.push_back(QFile::encodeName(argument));
    }
    std::vector<char*> argv;
    for (QByteArray& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // putenv keeps the given pointer rather than a copy, so these entries must outlive the putenv
    // calls in the child.
    std::vector<QByteArray> environment;
    for (const QString& entry : start.environment) {
        environment.push_back(QFile::encodeName(entry));
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (QByteArray& entry : environment) {
            ::putenv(entry.data());
        }
        // As a shell starts a job in the foreground: signals the test runner ignores are not.
        for (const int signal : { SIGINT, SIGTERM, SIGHUP, SIGPIPE }) {
            ::signal(signal, SIG_DFL);
        }
        // If execv fails, the child exits with 127.
        redirect(start.standardOutput, STDOUT_FILENO);
        redirect(start.standardError, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // In the parent this is the child's pid, or -1 when fork failed.
    return pid;
}

int WaitForProgram(pid_t pid, std::chrono::milliseconds timeout)
{
    int status = 0;
    // A 1000 ms timeout gives at most 100 checks; the sleeps make the real wait slightly longer
    // than the timeout.
    for (auto waited = 0ms; waited < timeout; waited += 10ms) {
        // With WNOHANG, waitpid returns 0 while the child still runs.
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            return status;
        }
        std::this_thread::sleep_for(10ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    // After a timeout the child was killed with SIGKILL and reaped by a blocking wait, so the
    // status reports that signal.
    return status;
}

bool WaitForFile(const QString& path, std::chrono::milliseconds timeout)
{
    for (auto waited = 0ms; waited < timeout; waited += 10ms) {
        if (QFileInfo::exists(path)) {
            return true;
        }
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

} // namespace inkwright::test
