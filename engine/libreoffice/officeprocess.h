#pragma once

#include "engine/libreoffice/officelog.h"

#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <sys/types.h>

namespace inkwright {

// One headless office process, started directly (not through a launcher script) in a process
// group of its own, so that ending the group ends everything it started. The process receives
// SIGKILL when the thread that started it ends, so an office never outlives its program.
// Its temporary files go to a folder of its own, and the pipes it leaves in /tmp when it is
// killed are removed once it is gone. It reads nothing from our standard input, writes its
// output to the office log, and runs under an address-space limit: a document that makes it
// grow without end ends the office, not the machine's memory.
class OfficeProcess
{
public:
    OfficeProcess(QString program, QString profileUrl, QString recordPath, OfficeLog log,
        std::uint64_t addressSpaceLimit);
    ~OfficeProcess();
    OfficeProcess(const OfficeProcess&) = delete;
    OfficeProcess& operator=(const OfficeProcess&) = delete;

    // Starts the office listening on the pipe `pipeName`; ends a running office of ours first.
    // Throws RunTimeError when the program cannot be started.
    void start(const QString& pipeName);

    // Whether the office has exited; `exitCode` then receives its status (or -1 for a signal).
    bool hasExited(int& exitCode);

    // Whether the office exits within `grace` (or has exited); it is then reaped.
    bool exitsWithin(std::chrono::milliseconds grace);

    // Kills the whole process group and reaps the office; does nothing when no office runs.
    void kill();

    // Gives an office that was asked to terminate up to `grace` to exit by itself, then kills it.
    void end(std::chrono::milliseconds grace);

    // Sends SIGKILL to the process group without reaping it: safe from another thread, such as
    // a watchdog's, while a call into the office blocks.
    void killGroup() const;

    // Ends the office of an earlier run that `recordPath` names, when its command line carries
    // `profileUrl` (a recorded group that now belongs to another program is left alone).
    static void endLeftover(const QString& recordPath, const QString& profileUrl);

private:
    void record() const;
    void reaped();
    void removePipes() const;

    QString m_program;
    QString m_profileUrl;
    QString m_recordPath;
    OfficeLog m_log;
    std::uint64_t m_addressSpaceLimit;
    QString m_pipeName;
    std::optional<QTemporaryDir> m_tempFolder;
    std::atomic<pid_t> m_pid = 0;
};

} // namespace inkwright
