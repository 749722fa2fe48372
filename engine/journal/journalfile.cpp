#include "engine/journal/journalfile.h"

#include "engine/files/pathbytes.h"
#include "engine/journal/copyfacts.h"
#include "runtime/runtimeerror.h"

#include <fcntl.h>
#include <unistd.h>

namespace inkwright {

namespace {

int openFlags(JournalFile::Creation creation)
{
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_APPEND;
    return creation == JournalFile::Creation::Exclusive ? flags | O_EXCL : flags | O_TRUNC;
}

FileDescriptor created(const QString& path, JournalFile::Creation creation)
{
    FileDescriptor fd(::open(BytesOfPath(path).constData(), openFlags(creation), 0644));
    if (!fd.isOpen()) {
        throw RunTimeError(QStringLiteral("Cannot create %1: %2").arg(path, LastErrorText()));
    }
    return fd;
}

} // namespace

JournalRow RowOf(const RenameOutcome& outcome, std::optional<CopyIdentity> copy)
{
    return { outcome.source, outcome.target, StatusText(outcome.status), outcome.words,
        outcome.reason(), std::move(copy) };
}

JournalFile::JournalFile(const QString& path, Creation creation, Copies copies)
    : JournalFile(created(path, creation), path, copies)
{ }

JournalFile::JournalFile(FileDescriptor fd, const QString& path, Copies copies)
    : m_path(path)
    , m_copies(copies)
    , m_fd(std::move(fd))
{
    append(JournalHeader());
}

void JournalFile::record(const RenameOutcome& outcome)
{
    std::optional<CopyIdentity> copy;
    if (m_copies == Copies::Described && outcome.hasCopy()) {
        try {
            copy = outcome.copyDigest.isEmpty()
                ? DescribeCopy(outcome.target)
                : DescribeWrittenCopy(outcome.target, outcome.copyDigest);
        } catch (const RunTimeError&) {
            // Recorded without its identity, undo leaves such a copy alone.
        }
    }
    append(FormatJournalRow(RowOf(outcome, std::move(copy))));
}

void JournalFile::append(const QByteArray& lines)
{
    if (!m_failure.isEmpty()) {
        throw RunTimeError(m_failure);
    }
    ssize_t count = 0;
    do {
        count = ::write(m_fd.get(), lines.constData(), size_t(lines.size()));
    } while (count < 0 && errno == EINTR);
    if (count == lines.size()) {
        return;
    }
    const QString reason = count < 0
        ? LastErrorText()
        : QStringLiteral("only %1 of %2 bytes were written").arg(count).arg(lines.size());
    m_failure = QStringLiteral("Cannot write %1: %2").arg(m_path, reason);
    throw RunTimeError(m_failure);
}

void JournalFile::finish()
{
    if (::fsync(m_fd.get()) != 0) {
        throw RunTimeError(QStringLiteral("Cannot write %1: %2").arg(m_path, LastErrorText()));
    }
}

} // namespace inkwright
