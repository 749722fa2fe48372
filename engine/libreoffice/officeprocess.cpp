#include "officeprocess.h"

#include "engine/runtimeerror.h"

#include <QFile>
#include <QSaveFile>

#include <csignal>
#include <cstring>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void execOffice(std::vector<char*>& argv, pid_t parent)
{
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) {
        _exit(127);
    }
    execv(argv[0], argv.data());
    _exit(127);
}

QByteArray commandLineOf(pid_t pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

OfficeProcess::OfficeProcess(QString program, QString profileUrl, QString recordPath)
    : m_program(std::move(program))
    , m_profileUrl(std::move(profileUrl))
    , m_recordPath(std::move(recordPath))
{ }

OfficeProcess::~OfficeProcess()
{
    kill();
}

void OfficeProcess::start(const QString& pipeName)
{
    kill();
    std::vector<QByteArray> arguments = officeArguments(m_program, m_profileUrl, pipeName);
    std::vector<char*> argv;
    for (QByteArray& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        throw RunTimeError(QStringLiteral("LibreOffice cannot be started: %1.")
                               .arg(QString::fromLocal8Bit(strerror(errno))));
    }
    if (pid == 0) {
        execOffice(argv, parent);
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
    m_pid = 0;
    QFile::remove(m_recordPath);
    return true;
}

void OfficeProcess::kill()
{
    if (m_pid == 0) {
        return;
    }
    ::kill(-m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = 0;
    QFile::remove(m_recordPath);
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
