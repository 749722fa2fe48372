/*
 * Starts, feeds and ends the helper process that reads PDF text. start() forks a child that puts
 * one end of a socket pair on its standard input and output and then runs the helper program.
 * read() sends one length-prefixed request, and receive() reads the length-prefixed answer under a
 * single deadline for the whole document. A failed send, a failed or late receive, or an oversized
 * answer calls stop(), which kills and reaps the child and sets m_pid and m_socket back to -1.
 * While m_pid is below zero no helper is running, and the next read() starts a new one.
 */
#include "engine/native/pdf/pdfhelper.h"

#include "runtime/runtimeerror.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace inkwright::pdf {

namespace {

// The file name that PdfHelperProgram looks for, both beside the running program and in libexec.
constexpr auto HelperName = "inkwright-pdftext";
// Far above what poppler needs for real documents, far below what would trouble the machine.
constexpr rlim_t HelperMemoryLimit = rlim_t(1) << 30;
// A document that takes longer is hostile: real ones take a fraction of a second.
constexpr int DocumentTimeLimitMs = 4000;

// The caller's reason completes the sentence, for example "The PDF reader took too long over the
// document and was restarted."
DocumentError stopped(const QString& why)
{
    return DocumentError(DocumentErrorCode::ReaderStopped,
        QStringLiteral("The PDF reader %1 and was restarted.").arg(why));
}

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void becomeHelper(int socket, const QByteArray& program)
{
    // RLIMIT_AS caps the child's address space with the soft and hard limits equal, so the helper
    // cannot raise it again; allocations past the cap fail only in the child.
    const rlimit memory { HelperMemoryLimit, HelperMemoryLimit };
    ::setrlimit(RLIMIT_AS, &memory);
    ::dup2(socket, STDIN_FILENO);
    ::dup2(socket, STDOUT_FILENO);
    // Standard error goes to /dev/null, so nothing the helper prints reaches the reader's own
    // error output.
    const int nothing = ::open("/dev/null", O_WRONLY);
    ::dup2(nothing, STDERR_FILENO);
    ::close_range(3, ~0U, 0);
    // execv needs a null-terminated argv whose first entry is the program itself; if execv
    // returns, _exit(127) leaves without running the parent's exit handlers.
    char* const argv[] = { const_cast<char*>(program.constData()), nullptr };
    ::execv(program.constData(), argv);
    ::_exit(127);
}

bool sendAll(int socket, const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL makes send fail with an error instead of raising SIGPIPE when the helper
        // has already closed its end.
        const ssize_t n
            = ::send(socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += n;
    }
    return true;
}

// Fills `data` before the deadline; false when the helper ends, fails or runs out of time.
bool receiveAll(int socket, char* data, qsizetype size, const QDeadlineTimer& deadline)
{
    while (size > 0) {
        pollfd ready { socket, POLLIN, 0 };
        // The remaining time is recomputed on each pass, so every partial read shares one
        // deadline; once the deadline has expired it is clamped to 0, and a poll timeout of 0 ends
        // the loop.
        const int remaining = int(qMax<qint64>(deadline.remainingTime(), 0));
        if (::poll(&ready, 1, remaining) <= 0) {
            return false;
        }
        const ssize_t n = ::recv(socket, data, size_t(size), 0);
        // recv returns 0 when the helper has closed its end, for example after a crash or after
        // being killed by the memory limit.
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

QString PdfHelperProgram()
{
    // symLinkTarget resolves to the running executable's own file; its directory is the base for
    // both places searched below.
    const QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const QString beside = QFileInfo(folder).path() + u'/' + QLatin1String(HelperName);
    if (QFileInfo(beside).isExecutable()) {
        return beside;
    }
    // This path is returned without checking it; start() checks that it can be run.
    return QFileInfo(folder).path() + QStringLiteral("/../libexec/inkwright/")
        + QLatin1String(HelperName);
}

PdfHelper::~PdfHelper()
{
    stop();
}

PdfHelper& PdfHelper::ofThisThread()
{
    // thread_local gives each thread its own process and socket, so requests and answers from
    // different threads never share a stream.
    thread_local PdfHelper helper;
    return helper;
}

PdfText PdfHelper::read(const QString& path)
{
    if (m_pid < 0) {
        start();
    }
    // The deadline is set before the request is sent, so the time limit covers the whole exchange.
    const QDeadlineTimer deadline(DocumentTimeLimitMs);
    if (!sendAll(m_socket, EncodeRequest(QFile::encodeName(path)))) {
        stop();
        throw stopped(QStringLiteral("could not be reached"));
    }
    return DecodeAnswer(receive(deadline));
}

QByteArray PdfHelper::receive(const QDeadlineTimer& deadline)
{
    char prefix[4];
    if (!receiveAll(m_socket, prefix, sizeof prefix, deadline)) {
        // hasExpired is read before stop(), to tell a timeout apart from a helper that died.
        const bool late = deadline.hasExpired();
        stop();
        throw stopped(late ? QStringLiteral("took too long over the document")
                           : QStringLiteral("stopped while reading the document"));
    }
    const quint32 length = qFromLittleEndian<quint32>(prefix);
    // The length is checked before anything is allocated; the rest of the answer stays unread on
    // the socket, so the helper is stopped and not reused.
    if (length > MaxAnswerSize) {
        stop();
        throw DocumentError(DocumentErrorCode::TooLarge,
            QStringLiteral("The PDF's text is larger than %1 bytes.").arg(MaxAnswerSize));
    }
    QByteArray answer(length, Qt::Uninitialized);
    if (!receiveAll(m_socket, answer.data(), answer.size(), deadline)) {
        stop();
        throw stopped(QStringLiteral("stopped while sending the document's text"));
    }
    return answer;
}

void PdfHelper::start()
{
    const QByteArray program = QFile::encodeName(PdfHelperProgram());
    // Checked in the parent, so a missing program gives Unsupported rather than a child that exits
    // with 127 and looks like a crash.
    if (::access(program.constData(), X_OK) != 0) {
        throw DocumentError(DocumentErrorCode::Unsupported,
            QStringLiteral("The PDF reader %1 is not installed.").arg(QFile::decodeName(program)));
    }
    int sockets[2];
    // SOCK_CLOEXEC keeps both ends out of any other program this process runs; the dup2 copies
    // made in the child drop that flag, so they survive execv.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
        throw stopped(QStringLiteral("could not be started"));
    }
    // After the fork the parent closes the child's end, so only the helper holds it and the
    // helper's death shows up in recv as the end of the stream.
    const pid_t pid = ::fork();
    if (pid == 0) {
        becomeHelper(sockets[1], program);
    }
    ::close(sockets[1]);
    if (pid < 0) {
        ::close(sockets[0]);
        throw stopped(QStringLiteral("could not be started"));
    }
    m_pid = pid;
    m_socket = sockets[0];
}

// The helper holds nothing that needs a clean end, and one that is stuck would not take one.
void PdfHelper::stop()
{
    if (m_pid < 0) {
        return;
    }
    ::close(m_socket);
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    // The child has been killed and reaped by waitpid, so no zombie is left; -1 makes the next
    // read() start a fresh helper.
    m_pid = -1;
    m_socket = -1;
}

} // namespace inkwright::pdf
