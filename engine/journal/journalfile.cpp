/*
 * Writes a run journal: the header at construction, then records appended with one write each, and
 * an fsync at the end. A failed write is remembered, so every later append throws the same error.
 */
#include "engine/journal/journalfile.h"

#include "runtime/runtimeerror.h"

#include <unistd.h>

namespace inkwright {

JournalRow RowOf(const RenameOutcome& outcome, std::optional<CopyIdentity> copy)
{
    return { outcome.source, outcome.target, StatusText(outcome.status), outcome.words,
        outcome.reason(), std::move(copy) };
}

JournalFile::JournalFile(
    FileDescriptor fd, const QString& path, const std::optional<RunSettings>& settings)
    : m_path(path)
    , m_fd(std::move(fd))
{
    // The header is written inside the constructor, so a JournalFile never exists without one; a
    // failure here throws out of construction.
    append(JournalHeader(settings));
}

void JournalFile::append(const QByteArray& lines)
{
    if (!m_failure.isEmpty()) {
        throw RunTimeError(m_failure);
    }
    ssize_t count = 0;
    // A write interrupted by a signal before any byte went out is retried.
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
