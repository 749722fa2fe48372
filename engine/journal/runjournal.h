#pragma once

#include "engine/journal/journalfile.h"
#include "engine/journal/runsfolder.h"
#include "engine/rename/copyledger.h"
#include "engine/rename/renameoutcome.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace inkwright {

// The record of one run that writes copies, kept in the runs folder. Each copy is recorded with
// its identity before it gets its name, so that no copy stands under a name that no journal
// knows of. The journal is made with the run's first copy: a run that makes none leaves none
// (and so never hides the run before it from undo).
class RunJournal final : public CopyLedger
{
public:
    // Creates nothing yet; the journal will be kept in `folder`, with the run's `settings` where
    // given, so that a later run can resume from it.
    explicit RunJournal(QString folder, std::optional<RunSettings> settings = std::nullopt);

    // Makes `folder` ready to keep journals in (see OpenRunsFolder), so that a front end can
    // learn before a run whether it could be undone. Throws RunTimeError with the reason.
    static void CheckFolder(const QString& folder);

    // Creates the journal with the first copy, writing the records held until then. Throws
    // RunTimeError naming the journal or its folder when the record cannot be written.
    void recordBeforeNaming(const RenameOutcome& outcome, const CopyIdentity& identity) override;
    // Records an outcome without a copy, or a document skipped for an earlier run's copy (without
    // that copy's identity: undoing this run leaves it alone); one with a copy was recorded
    // before it was named. The
    // records before the first copy are held until the journal is made. Throws RunTimeError
    // when the record cannot be written.
    void record(const RenameOutcome& outcome);
    // Writes the records through to the disk. Throws RunTimeError on failure.
    void finish();

    // The journal; empty until the first copy made it.
    const QString& path() const { return m_path; }
    // Why the journal could not be written; empty while it could. Once it failed, every record
    // fails at once with this reason: a front end stops its run before the next copy (the
    // rename turns the failure into one of the document's).
    const QString& failure() const { return m_failure; }

private:
    void append(const QByteArray& lines);
    void create(const QByteArray& lines);
    template<typename Write> void keep(Write write);

    QString m_folder;
    std::optional<RunSettings> m_settings;
    QString m_path;
    std::optional<JournalFile> m_file;
    QByteArray m_held;
    QString m_failure;
};

} // namespace inkwright
