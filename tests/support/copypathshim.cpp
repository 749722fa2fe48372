// Preloaded into the program under test. It logs the calls that write a copy ("fill PATH"), that
// make data durable ("sync PATH" for one file, "syncfs PATH" for its whole file system) and that
// give a file its name ("from PATH" then "name PATH") to INKWRIGHT_SHIM_LOG, and it stalls the
// first copy whose destination lies under INKWRIGHT_SHIM_STALL_UNDER, after creating
// INKWRIGHT_SHIM_STALL_MARK, so that a test can send a signal in the middle of a copy.
// With INKWRIGHT_SHIM_NO_TMPFILE set, the file systems refuse nameless files, as some network
// file systems do. INKWRIGHT_SHIM_KILL="CALL N before|after" kills the program with SIGKILL
// at the Nth call of CALL (one of the logged calls, "tmpfile" or "journal" for a write to a
// file named *.tsv), before or after the call. INKWRIGHT_SHIM_REPLACE="SOURCE<TAB>OTHER" moves
// OTHER over SOURCE, as an editor saves by renaming, just before the program reopens the SOURCE
// it looked at (its type, by a descriptor that only names it).

#include <atomic>
#include <csignal>
#include <cstdarg>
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

// Kills the program when INKWRIGHT_SHIM_KILL names this call, its count and `when`.
void killIfAsked(const char* call, const char* when)
{
    static std::atomic<int> calls { 0 };
    const char* kill = ::getenv("INKWRIGHT_SHIM_KILL");
    char name[32] = {};
    int count = 0;
    char moment[8] = {};
    if (!kill || ::sscanf(kill, "%31s %d %7s", name, &count, moment) != 3
        || ::strcmp(name, call) != 0) {
        return;
    }
    if (::strcmp(moment, "before") == 0 && ::strcmp(when, "before") == 0) {
        if (calls.fetch_add(1) + 1 == count) {
            ::raise(SIGKILL);
        }
    } else if (::strcmp(moment, "after") == 0 && ::strcmp(when, "after") == 0) {
        if (calls.fetch_add(1) + 1 == count) {
            ::raise(SIGKILL);
        }
    }
}

// Runs `call` between the kills asked for before and after it.
template<typename Call> auto between(const char* name, Call call)
{
    killIfAsked(name, "before");
    const auto result = call();
    const int error = errno;
    killIfAsked(name, "after");
    errno = error;
    return result;
}

std::string resolved(const char* path)
{
    return ::strncmp(path, "/proc/self/fd/", 14) == 0 ? pathOf(::atoi(path + 14)) : path;
}

bool endsWith(const std::string& text, const char* end)
{
    const std::size_t size = ::strlen(end);
    return text.size() >= size && text.compare(text.size() - size, size, end) == 0;
}

} // namespace

extern "C" {

// The mode an open call is given only when it creates a file.
mode_t modeArgument(int flags, va_list arguments)
{
    const bool creates = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    return creates ? mode_t(va_arg(arguments, int)) : 0;
}

// Moves the file named by INKWRIGHT_SHIM_REPLACE over its source right after `path` was looked
// at without being opened (O_PATH).
void replaceIfAsked(const char* path, int flags)
{
    const char* replace = ::getenv("INKWRIGHT_SHIM_REPLACE");
    static std::atomic<bool> replaced { false };
    if (!replace || (flags & O_PATH) == 0) {
        return;
    }
    const std::string both(replace);
    const std::size_t tab = both.find('\t');
    const std::string source = both.substr(0, tab);
    if (tab == std::string::npos || source != path || replaced.exchange(true)) {
        return;
    }
    ::rename(both.substr(tab + 1).c_str(), source.c_str());
}

int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    const int fd = next<int(const char*, int, ...)>("open")(path, flags, mode);
    const int error = errno;
    replaceIfAsked(path, flags);
    errno = error;
    return fd;
}

int openat(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    const auto open = next<int(int, const char*, int, ...)>("openat");
    if ((flags & O_TMPFILE) != O_TMPFILE) {
        return open(folder, path, flags, mode);
    }
    if (::getenv("INKWRIGHT_SHIM_NO_TMPFILE")) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return between("tmpfile", [&] { return open(folder, path, flags, mode); });
}

ssize_t write(int fd, const void* data, size_t size)
{
    const auto call = [&] { return next<decltype(write)>("write")(fd, data, size); };
    if (!::getenv("INKWRIGHT_SHIM_KILL") || !endsWith(pathOf(fd), ".tsv")) {
        return call();
    }
    return between("journal", call);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    log("from", resolved(from));
    log("name", pathOf(toFolder) + '/' + to);
    return between("linkat",
        [&] { return next<decltype(linkat)>("linkat")(fromFolder, from, toFolder, to, flags); });
}

int fchmod(int fd, mode_t mode)
{
    return between("fchmod", [&] { return next<decltype(fchmod)>("fchmod")(fd, mode); });
}

ssize_t copy_file_range(
    int in, off64_t* inOffset, int out, off64_t* outOffset, size_t length, unsigned int flags)
{
    const std::string path = pathOf(out);
    log("fill", path);
    stallIfUnder(path);
    return between("fill", [&] {
        return next<decltype(copy_file_range)>("copy_file_range")(
            in, inOffset, out, outOffset, length, flags);
    });
}

int fdatasync(int fd)
{
    log("sync", pathOf(fd));
    return between("sync", [&] { return next<decltype(fdatasync)>("fdatasync")(fd); });
}

int fsync(int fd)
{
    log("sync", pathOf(fd));
    return next<decltype(fsync)>("fsync")(fd);
}

int syncfs(int fd)
{
    log("syncfs", pathOf(fd));
    return between("syncfs", [&] { return next<decltype(syncfs)>("syncfs")(fd); });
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
