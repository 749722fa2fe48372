// Preloaded into the program under test. It logs the calls that write a copy ("fill PATH"), that
// make data durable ("sync PATH" for one file, "syncfs PATH" for its whole file system) and that
// give a file its name ("from PATH" then "name PATH") to INKWRIGHT_SHIM_LOG, and it stalls the
// first copy whose destination lies under INKWRIGHT_SHIM_STALL_UNDER, after creating
// INKWRIGHT_SHIM_STALL_MARK, so that a test can send a signal in the middle of a copy.

#include <atomic>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <unistd.h>

namespace {

template<typename Function> Function* next(const char* name)
{
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

std::string pathOf(int fd)
{
    char link[64];
    char target[PATH_MAX] = {};
    ::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t size = ::readlink(link, target, sizeof target - 1);
    return size > 0 ? std::string(target, std::size_t(size)) : std::string();
}

void log(const char* what, const std::string& path)
{
    const char* logFile = ::getenv("INKWRIGHT_SHIM_LOG");
    if (!logFile) {
        return;
    }
    const int fd = ::open(logFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    const std::string line = std::string(what) + ' ' + path + '\n';
    (void)!::write(fd, line.data(), line.size());
    ::close(fd);
}

void stallIfUnder(const std::string& path)
{
    const char* under = ::getenv("INKWRIGHT_SHIM_STALL_UNDER");
    const char* mark = ::getenv("INKWRIGHT_SHIM_STALL_MARK");
    static std::atomic<bool> stalled { false };
    if (!under || !mark || path.rfind(under, 0) != 0 || stalled.exchange(true)) {
        return;
    }
    ::close(::open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    for (;;) {
        ::pause();
    }
}

} // namespace

extern "C" {

ssize_t copy_file_range(
    int in, off64_t* inOffset, int out, off64_t* outOffset, size_t length, unsigned int flags)
{
    const std::string path = pathOf(out);
    log("fill", path);
    stallIfUnder(path);
    return next<decltype(copy_file_range)>("copy_file_range")(
        in, inOffset, out, outOffset, length, flags);
}

int fdatasync(int fd)
{
    log("sync", pathOf(fd));
    return next<decltype(fdatasync)>("fdatasync")(fd);
}

int fsync(int fd)
{
    log("sync", pathOf(fd));
    return next<decltype(fsync)>("fsync")(fd);
}

int syncfs(int fd)
{
    log("syncfs", pathOf(fd));
    return next<decltype(syncfs)>("syncfs")(fd);
}

int link(const char* from, const char* to)
{
    log("from", from);
    log("name", to);
    return next<decltype(link)>("link")(from, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
{
    log("from", from);
    log("name", to);
    return next<decltype(renameat2)>("renameat2")(fromFolder, from, toFolder, to, flags);
}

} // extern "C"
