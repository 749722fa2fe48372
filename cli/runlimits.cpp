#include "cli/runlimits.h"

#include <QFile>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>

namespace inkwright {

namespace {

constexpr qint64 MiB = 1024 * 1024;

// Measured with strace and /proc/PID/fd on documents of many producers: a writer holds its
// scratch file (1) while its document waits to be published; the own reader opens the document
// to read with a look, an open and a duplicate (3 at once), the office's reader adds its socket and
// profile lock (2) and, when the office starts, a few more for a moment. The run itself holds
// standard streams, an event descriptor, the journal, the report and the lists, and publishes
// with the destination folder and a file in it. Each is rounded up, for the margin.
constexpr qint64 FilesPerWriter = 2;
constexpr qint64 FilesPerOwnReader = 4;
constexpr qint64 FilesPerOfficeReader = 10;
constexpr qint64 FilesOfTheRun = 16;
// A native reading takes a few MiB at most (8 MiB is the longest XML token it accepts); an
// office reader, its bridge and its threads took about 300 MiB of address space more per reader.
constexpr qint64 OwnReadingBytes = 64 * MiB;
constexpr qint64 OfficeReadingBytes = 384 * MiB;
// Allocator arena of a thread: the address space it reserves at its first allocation.
constexpr qint64 ArenaBytes = 64 * MiB;
constexpr qint64 RunWorkBytes = 32 * MiB;

std::optional<qint64> softLimit(int resource)
{
    struct rlimit limit
    {
    };
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::nullopt;
    }
    return qint64(qMin<rlim_t>(limit.rlim_cur, rlim_t(std::numeric_limits<qint64>::max())));
}

// The descriptors open now, counted in /proc; where that cannot be read, probed one by one.
qint64 openDescriptors(qint64 limit)
{
    if (DIR* folder = ::opendir("/proc/self/fd")) {
        qint64 count = 0;
        while (const dirent* entry = ::readdir(folder)) {
            count += entry->d_name[0] != '.';
        }
        ::closedir(folder);
        // Less the folder's own.
        return count - 1;
    }
    qint64 count = 0;
    for (int fd = 0; fd < limit; ++fd) {
        count += ::fcntl(fd, F_GETFD) != -1;
    }
    return count;
}

// The size in bytes of the line `name` ("VmSize:  1234 kB") of /proc/self/status; 0 when unknown.
qint64 statusBytes(const QByteArray& status, const QByteArray& name)
{
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(name + ':')) {
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    return 0;
}

std::optional<qint64> roomUnder(std::optional<qint64> limit, qint64 used)
{
    return limit ? std::optional<qint64>(qMax<qint64>(0, *limit - used)) : std::nullopt;
}

std::optional<qint64> smaller(std::optional<qint64> a, std::optional<qint64> b)
{
    return a && b ? std::min(a, b) : a ? a : b;
}

qint64 threadStackBytes()
{
    pthread_attr_t attributes;
    std::size_t size = 8 * MiB;
    if (::pthread_getattr_default_np(&attributes) == 0) {
        ::pthread_attr_getstacksize(&attributes, &size);
        ::pthread_attr_destroy(&attributes);
    }
    return qint64(size);
}

} // namespace

ProcessRoom CurrentProcessRoom()
{
    ProcessRoom room;
    if (const auto files = softLimit(RLIMIT_NOFILE)) {
        room.openFiles = qMax<qint64>(0, *files - openDescriptors(*files));
    }
    const auto addressSpace = softLimit(RLIMIT_AS);
    const auto data = softLimit(RLIMIT_DATA);
    if (addressSpace || data) {
        QFile file(QStringLiteral("/proc/self/status"));
        const QByteArray status = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        room.memoryBytes = smaller(roomUnder(addressSpace, statusBytes(status, "VmSize")),
            roomUnder(data, statusBytes(status, "VmData")));
    }
    return room;
}

RunCosts MeasuredRunCosts(WordEngine engine)
{
    const bool office = engine != WordEngine::Native;
    const qint64 reading = office ? OfficeReadingBytes : OwnReadingBytes;
    RunCosts costs;
    costs.filesPerReader = office ? FilesPerOfficeReader : FilesPerOwnReader;
    costs.filesPerWriter = FilesPerWriter;
    costs.filesOfTheRun = FilesOfTheRun;
    costs.bytesPerReader = threadStackBytes() + ArenaBytes + reading;
    costs.bytesOfTheRun = reading + RunWorkBytes;
    return costs;
}

RunSize FitRunToRoom(RunSize wanted, const ProcessRoom& room, const RunCosts& costs)
{
    qint64 readers = qint64(wanted.readers);
    qint64 writers = qint64(wanted.writers);
    if (room.openFiles) {
        const qint64 spare = *room.openFiles - costs.filesOfTheRun;
        readers = qMin(readers, spare / (costs.filesPerReader + costs.filesPerWriter));
        writers = qMin(writers, (spare - readers * costs.filesPerReader) / costs.filesPerWriter);
    }
    if (room.memoryBytes) {
        readers = qMin(readers, (*room.memoryBytes - costs.bytesOfTheRun) / costs.bytesPerReader);
    }
    if (readers < 2) {
        return {};
    }
    return { std::size_t(readers), std::size_t(writers) };
}

} // namespace inkwright
