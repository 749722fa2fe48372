/*
 * Wraps a RunJournal so that the first write failure is caught and its description kept, and every
 * later write is skipped. Only recordBeforeNaming throws, and it does so whenever a failure is
 * held, whether it came from this call or from an earlier one.
 */
#include "app/windowjournal.h"

#include "runtime/runtimeerror.h"

namespace inkwright {

WindowJournal::WindowJournal(const QString& folder)
    : m_journal(folder)
{ }

void WindowJournal::recordBeforeNaming(const RenameOutcome& outcome, const CopyIdentity& identity)
{
    // The check comes after keep, so a failure from this write, or one held from before, stops the
    // copy from being named.
    keep([&] { m_journal.recordBeforeNaming(outcome, identity); });
    if (!m_failure.isEmpty()) {
        throw RunTimeError(m_failure);
    }
}

void WindowJournal::record(const RenameOutcome& outcome)
{
    keep([&] { m_journal.record(outcome); });
}

void WindowJournal::finish()
{
    keep([&] { m_journal.finish(); });
}

template<typename Write> void WindowJournal::keep(Write write)
{
    // Once a failure is held, later writes are skipped, so failure() keeps the first message.
    if (!m_failure.isEmpty()) {
        return;
    }
    try {
        write();
    } catch (const RunTimeError& error) {
        m_failure = error.description();
    }
}

} // namespace inkwright
