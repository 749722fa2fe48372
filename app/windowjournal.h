#pragma once

#include "engine/journal/runjournal.h"

#include <QString>

namespace inkwright {

// The journal of one window run, handed to each rename as the ledger its copies are recorded
// in. It keeps the first failure to write the journal, so that the run stops before its next
// copy and says why; after it, no record is written and every copy is refused its name.
class WindowJournal final : public CopyLedger
{
public:
    explicit WindowJournal(const QString& folder);

    // Throws RunTimeError when the copy cannot be recorded: then it is never named.
    void recordBeforeNaming(const RenameOutcome& outcome, const CopyIdentity& identity) override;
    // These two keep a failure in failure() instead of throwing it.
    void record(const RenameOutcome& outcome);
    void finish();

    // Why the journal could not be written; empty while it could.
    const QString& failure() const { return m_failure; }
    // See RunJournal::path().
    const QString& path() const { return m_journal.path(); }

private:
    template<typename Write> void keep(Write write);

    RunJournal m_journal;
    QString m_failure;
};

} // namespace inkwright
