/*
 * Keeps one run's journal. Records made before the first copy are held in memory; the first copy
 * creates the journal file and writes them together with its own record; later records go straight
 * to the file. Every write passes through keep, which remembers the first failure and makes every
 * later call throw it.
 */
#include "engine/journal/runjournal.h"

#include "engine/files/pathbytes.h"
#include "runtime/runtimeerror.h"

#include <unistd.h>

namespace inkwright {

RunJournal::RunJournal(QString folder, std::optional<RunSettings> settings)
    : m_folder(std::move(folder))
    , m_settings(std::move(settings))
{ }

void RunJournal::CheckFolder(const QString& folder)
{
    OpenRunsFolder(folder);
}

void RunJournal::recordBeforeNaming(const RenameOutcome& outcome, const CopyIdentity& identity)
{
    keep([&] { append(FormatJournalRow(RowOf(outcome, identity))); });
}

void RunJournal::record(const RenameOutcome& outcome)
{
    // An outcome with a copy was already written by recordBeforeNaming, except a skip for an
    // earlier run's copy, which is recorded here without an identity.
    if (outcome.hasCopy() && outcome.status != RenameStatus::Skipped) {
        return;
    }
    const QByteArray row = FormatJournalRow(RowOf(outcome, std::nullopt));
    keep([&] {
        if (m_file) {
            m_file->append(row);
        } else {
            m_held += row;
        }
    });
}

void RunJournal::finish()
{
    keep([&] {
        if (m_file) {
            m_file->finish();
        }
    });
}

template<typename Write> void RunJournal::keep(Write write)
{
    if (!m_failure.isEmpty()) {
        throw RunTimeError(m_failure);
    }
    try {
        write();
    } catch (const RunTimeError& error) {
        // The first failure is stored, so the next call throws it at once without writing
        // anything.
        m_failure = error.description();
        throw;
    }
}

void RunJournal::append(const QByteArray& lines)
{
    if (m_file) {
        m_file->append(lines);
    } else {
        create(lines);
    }
}

// The first copy makes the journal; its record goes with those held, in one write.
void RunJournal::create(const QByteArray& lines)
{
    const FileDescriptor runs = OpenRunsFolder(m_folder);
    NewJournal journal = CreateNextJournal(runs.get(), m_folder);
    try {
        m_file.emplace(std::move(journal.fd), journal.path, m_settings);
        m_file->append(m_held + lines);
    } catch (const RunTimeError&) {
        // It holds no whole record, and would hide the run before it from undo.
        m_file.reset();
        ::unlink(BytesOfPath(journal.path).constData());
        throw;
    }
    // m_path is set only once the journal holds its records, so path() stays empty after a failed
    // create.
    m_held.clear();
    m_path = journal.path;
}

} // namespace inkwright
