#include "engine/libreoffice/officeprocess.h"

#include "runtime/runtimeerror.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace inkwright {

namespace {

std::vector<QByteArray> officeArguments(
    const QString& program, const QString& profileUrl, const QString& pipeName)
{
    return {
        QFile::encodeName(program),
        QStringLiteral("-env:UserInstallation=%1").arg(profileUrl).toUtf8(),
        "--headless",
        "--invisible",
        "--nologo",
        "--norestore",
        "--nodefault",
        "--nolockcheck",
        "--nofirststartwizard",
        QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext")
            .arg(pipeName)
            .toUtf8(),
    };
}

constexpr auto ExitPoll = std::chrono::milliseconds(10);

// Our environment with TMPDIR pointing to `tempFolder`.
std::vector<QByteArray> officeEnvironment(const QString& tempFolder)
{
    std::vector<QByteArray> result;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (!QByteArray(*variable).startsWith("TMPDIR=")) {
            result.emplace_back(*variable);
        }
    }
    result.push_back("TMPDIR=" + QFile::encodeName(tempFolder));
    return result;
}

std::vector<char*> pointersTo(std::vector<QByteArray>& strings)
{
    std::vector<char*> result;
    for (QByteArray& string : strings) {
        result.push_back(string.data());
    }
    result.push_back(nullptr);
    return result;
}

// The office's pipes are sockets at a fixed place: its listening pipe, and the one through
// which a second start with the same profile would reach it, named after the profile's MD5
// (over its UTF-16 text, each byte in hexadecimal without padding).
QString pipePath(const QString& name)
{
    return QStringLiteral("/tmp/OSL_PIPE_%1_%2").arg(getuid()).arg(name);
}

QString profilePipeName(const QString& profileUrl)
{
    const QByteArray utf16(reinterpret_cast<const char*>(profileUrl.utf16()),
        profileUrl.size() * qsizetype(sizeof(char16_t)));
    QString name = QStringLiteral("SingleOfficeIPC_");
    for (const char byte : QCryptographicHash::hash(utf16, QCryptographicHash::Md5)) {
        name += QString::number(quint8(byte), 16);
    }
    return name;
}

// The connection to the office is a socket: a write after the office has died would raise
// SIGPIPE, whose default action ends our whole program. Ignored, the write fails with EPIPE and
// the connection reports the office as lost.
void ignoreBrokenPipes()
{
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
}

// What the child process takes with it: the descriptors for its standard streams and its
// limit, all made before the fork.
struct ChildSetup
{
    int input;
    int output;
    rlimit addressSpace;
};

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void execOffice(
    std::vector<char*>& argv, std::vector<char*>& envp, pid_t parent, const ChildSetup& setup)
{
    signal(SIGPIPE, SIG_DFL);
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent || dup2(setup.input, STDIN_FILENO) < 0
        || dup2(setup.output, STDOUT_FILENO) < 0 || dup2(setup.output, STDERR_FILENO) < 0
        || setrlimit(RLIMIT_AS, &setup.addressSpace) != 0) {
        _exit(127);
    }
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
}

rlimit addressSpace(std::uint64_t limit)
{
    rlimit current {};
    getrlimit(RLIMIT_AS, &current);
    const auto wanted = rlim_t(limit);
    const rlim_t soft
        = current.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, current.rlim_max);
    return { soft, current.rlim_max };
}

QByteArray commandLineOf(pid_t pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

OfficeProcess::OfficeProcess(QString program, QString profileUrl, QString recordPath, OfficeLog log,
    std::uint64_t addressSpaceLimit)
    : m_program(std::move(program))
    , m_profileUrl(std::move(profileUrl))
    , m_recordPath(std::move(recordPath))
    , m_log(std::move(log))
    , m_addressSpaceLimit(addressSpaceLimit)
{ }

OfficeProcess::~OfficeProcess()
{
    kill();
}

void OfficeProcess::start(const QString& pipeName)
{
    kill();
    if (!m_tempFolder) {
        m_tempFolder.emplace();
    }
    if (!m_tempFolder->isValid()) {
        throw RunTimeError(
            QStringLiteral("LibreOffice cannot be started: no temporary folder can be made."));
    }
    m_pipeName = pipeName;
    ignoreBrokenPipes();
    std::vector<QByteArray> arguments = officeArguments(m_program, m_profileUrl, pipeName);
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<QByteArray> environment = officeEnvironment(m_tempFolder->path());
    std::vector<char*> envp = pointersTo(environment);
    const ChildSetup setup { ::open("/dev/null", O_RDONLY | O_CLOEXEC), m_log.openForAppending(),
        addressSpace(m_addressSpaceLimit) };
    const pid_t parent = getpid();
    const pid_t pid = fork();
    const int forkError = errno;
    if (pid == 0) {
        execOffice(argv, envp, parent, setup);
    }
    ::close(setup.input);
    ::close(setup.output);
    if (pid < 0) {
        throw RunTimeError(QStringLiteral("LibreOffice cannot be started: %1.")
                               .arg(QString::fromLocal8Bit(strerror(forkError))));
    }
    // Set here too, so the group exists before the child gets to run.
    setpgid(pid, pid);
    m_pid = pid;
    record();
}

bool OfficeProcess::hasExited(int& exitCode)
{
    if (m_pid == 0) {
        exitCode = -1;
        return true;
    }
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) != m_pid) {
        return false;
    }
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ::kill(-m_pid, SIGKILL);
    reaped();
    return true;
}

bool OfficeProcess::exitsWithin(std::chrono::milliseconds grace)
{
    const auto deadline = std::chrono::steady_clock::now() + grace;
    for (int status = 0; !hasExited(status);) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(ExitPoll);
    }
    return true;
}

void OfficeProcess::kill()
{
    if (m_pid == 0) {
        return;
    }
    ::kill(-m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    reaped();
}

void OfficeProcess::end(std::chrono::milliseconds grace)
{
    const auto deadline = std::chrono::steady_clock::now() + grace;
    int status = 0;
    while (m_pid != 0 && std::chrono::steady_clock::now() < deadline) {
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            ::kill(-m_pid, SIGKILL);
            reaped();
            return;
        }
        std::this_thread::sleep_for(ExitPoll);
    }
    kill();
}

void OfficeProcess::reaped()
{
    m_pid = 0;
    QFile::remove(m_recordPath);
    removePipes();
}

// Only once the office is gone: no other process uses these names, since our profile serves
// one run at a time.
void OfficeProcess::removePipes() const
{
    QFile::remove(pipePath(m_pipeName));
    QFile::remove(pipePath(profilePipeName(m_profileUrl)));
}

void OfficeProcess::killGroup() const
{
    if (const pid_t pid = m_pid; pid != 0) {
        ::kill(-pid, SIGKILL);
    }
}

void OfficeProcess::record() const
{
    QSaveFile file(m_recordPath);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::number(m_pid.load()));
        file.commit();
    }
}

void OfficeProcess::endLeftover(const QString& recordPath, const QString& profileUrl)
{
    QFile file(recordPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    bool ok = false;
    const pid_t group = file.readAll().trimmed().toInt(&ok);
    file.close();
    const QByteArray profileArgument
        = QStringLiteral("-env:UserInstallation=%1").arg(profileUrl).toUtf8();
    if (ok && group > 1 && commandLineOf(group).split('\0').contains(profileArgument)) {
        ::kill(-group, SIGKILL);
    }
    QFile::remove(recordPath);
}

} // namespace inkwright
