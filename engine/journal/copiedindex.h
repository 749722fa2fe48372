#pragma once

#include "engine/files/copyidentity.h"
#include "engine/journal/journalformat.h"

#include <QString>

#include <optional>
#include <vector>

namespace inkwright {

// A copy an earlier run made, as its journal recorded it.
struct RecordedCopy
{
    QString target;
    QString words;
    CopyIdentity copy;
};

// The copies that the journals of earlier runs with the same settings record, sorted by source,
// so that a resumed run looks each document up once instead of reading every journal for it.
class CopiedIndex
{
public:
    // The copies recorded by the journals in `folder` whose run had `settings`; journals without
    // settings (version 1 and 2) are passed over. Throws RunTimeError when a journal cannot be
    // read or is not one the user alone can change (see ReadJournalToUndo).
    static CopiedIndex FromJournals(const QString& folder, const RunSettings& settings);
    // The copies of `journals`, oldest first, whose run had `settings`.
    static CopiedIndex FromParsed(
        const QList<ParsedJournal>& journals, const RunSettings& settings);

    // The newest recorded copy of `source` that still stands unchanged at its target, made from
    // the source as it is now (same size and modification time: a copy keeps both); nothing
    // when there is none.
    std::optional<RecordedCopy> standingCopy(const QString& source) const;

    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry
    {
        QString source;
        // The record's place among all records read: among those of one source the later are
        // tried first.
        qsizetype order = 0;
        RecordedCopy copy;
    };

    void add(const ParsedJournal& journal, qsizetype& order);

    std::vector<Entry> m_entries;
};

} // namespace inkwright
