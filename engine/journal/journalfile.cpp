#include "engine/journal/journalfile.h"

#include "engine/journal/copyfacts.h"
#include "runtime/runtimeerror.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace inkwright {

namespace {

int openFlags(JournalFile::Creation creation)
{
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_APPEND;
    return creation == JournalFile::Creation::Exclusive ? flags | O_EXCL : flags | O_TRUNC;
}

} // namespace

JournalRow RowOf(const RenameOutcome& outcome, std::optional<CopyFacts> copy)
{
    return { outcome.source, outcome.target, StatusText(outcome.status), outcome.words,
        outcome.reason(), std::move(copy) };
}

JournalFile::JournalFile(const QString& path, Creation creation, Copies copies)
    : m_path(path)
    , m_copies(copies)
    , m_fd(::open(QFile::encodeName(path).constData(), openFlags(creation), 0644))
{
    if (!m_fd.isOpen()) {
        throw RunTimeError(QStringLiteral("Cannot create %1: %2").arg(path, LastErrorText()));
    }
    write(JournalHeader());
}

void JournalFile::record(const RenameOutcome& outcome)
{
    std::optional<CopyFacts> copy;
    if (m_copies == Copies::Described && outcome.hasCopy()) {
        try {
            copy = outcome.copyDigest.isEmpty()
                ? DescribeCopy(outcome.target)
                : DescribeWrittenCopy(outcome.target, outcome.copyDigest);
        } catch (const RunTimeError&) {
            // Recorded without its facts, undo leaves such a copy alone.
        }
    }
    write(FormatJournalRow(RowOf(outcome, std::move(copy))));
}

void JournalFile::finish()
{
    if (::fsync(m_fd.get()) != 0) {
        throw RunTimeError(QStringLiteral("Cannot write %1: %2").arg(m_path, LastErrorText()));
    }
}

void JournalFile::write(const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t count = ::write(m_fd.get(), bytes.constData() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            throw RunTimeError(QStringLiteral("Cannot write %1: %2").arg(m_path, LastErrorText()));
        }
        done += count;
    }
}

} // namespace inkwright
