#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <sys/types.h>

namespace inkwright::test {

// A program of the build started as its own process, for tests that send it real signals or
// preload a shim into it.
struct ProgramStart
{
    QString program;
    QStringList arguments;
    // NAME=value entries added to the environment.
    QStringList environment;
    // Where standard output and standard error go; -1 for /dev/null.
    int standardOutput = -1;
    int standardError = -1;
};

pid_t StartProgram(const ProgramStart& start);

// The wait status of `pid`; the process is killed (and the status says so) once `timeout` passes.
int WaitForProgram(pid_t pid, std::chrono::milliseconds timeout);

// Waits until `path` exists; false when `timeout` passed first.
bool WaitForFile(const QString& path, std::chrono::milliseconds timeout);

} // namespace inkwright::test
