/*
 * Finds, for a source document, a copy that an earlier run recorded and that still matches. Only
 * journals whose settings equal the current ones contribute, and from them only rows marked
 * Renamed or OwnName that record a copy. Entries are sorted by source with later rows first, and
 * standingCopy binary-searches them, then checks the source and the copy with stat.
 */
#include "engine/journal/copiedindex.h"

#include "engine/files/pathbytes.h"
#include "engine/journal/runsfolder.h"
#include "engine/journal/undo.h"
#include "engine/rename/renameoutcome.h"

#include <algorithm>
#include <sys/stat.h>

namespace inkwright {

namespace {

qint64 modifiedNs(const struct stat& status)
{
    // Seconds and nanoseconds are combined into one number: 2 s and 5 ns give 2000000005.
    return qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
}

// A failed document is read again: its failure may have passed.
bool resumable(const JournalRow& row)
{
    const auto status = StatusFromText(row.status);
    return row.copy && (status == RenameStatus::Renamed || status == RenameStatus::OwnName);
}

// The file at `path` (a symbolic link not followed) is still the very copy that was recorded.
// Its bytes are not read again: a change that keeps the inode, size and modification time to
// the nanosecond is not made by accident.
bool stillStands(const QString& path, const CopyIdentity& copy)
{
    struct stat status
    {
    };
    // Because of lstat, a symbolic link now standing at the copy's path fails S_ISREG.
    return ::lstat(BytesOfPath(path).constData(), &status) == 0 && S_ISREG(status.st_mode)
        && quint64(status.st_dev) == copy.device && quint64(status.st_ino) == copy.inode
        && qint64(status.st_size) == copy.size && modifiedNs(status) == copy.modifiedNs;
}

} // namespace

CopiedIndex CopiedIndex::FromJournals(const QString& folder, const RunSettings& settings)
{
    QList<ParsedJournal> journals;
    for (const QString& journal : JournalsIn(folder)) {
        journals << ReadJournalToUndo(journal);
    }
    return FromParsed(journals, settings);
}

CopiedIndex CopiedIndex::FromParsed(
    const QList<ParsedJournal>& journals, const RunSettings& settings)
{
    CopiedIndex index;
    // The counter runs on across journals, so rows later in the list get higher numbers.
    qsizetype order = 0;
    for (const ParsedJournal& journal : journals) {
        if (journal.settings == settings) {
            index.add(journal, order);
        }
    }
    std::sort(index.m_entries.begin(), index.m_entries.end(), [](const Entry& a, const Entry& b) {
        // Within one source the highest order, the row read last, comes first and is tried first.
        return a.source != b.source ? a.source < b.source : a.order > b.order;
    });
    return index;
}

void CopiedIndex::add(const ParsedJournal& journal, qsizetype& order)
{
    for (const JournalRow& row : journal.rows) {
        if (resumable(row)) {
            m_entries.push_back({ row.source, order++, { row.target, row.words, *row.copy } });
        }
    }
}

std::optional<RecordedCopy> CopiedIndex::standingCopy(const QString& source) const
{
    const auto bySource = [](const Entry& entry, const QString& key) { return entry.source < key; };
    auto entry = std::lower_bound(m_entries.begin(), m_entries.end(), source, bySource);
    if (entry == m_entries.end() || entry->source != source) {
        return std::nullopt;
    }
    struct stat status
    {
    };
    // A source whose status stat cannot read has no standing copy.
    if (::stat(BytesOfPath(source).constData(), &status) != 0) {
        return std::nullopt;
    }
    for (; entry != m_entries.end() && entry->source == source; ++entry) {
        const CopyIdentity& copy = entry->copy.copy;
        // The same recorded size and nanosecond time must match both the source as it is now and
        // the copy on disk.
        if (qint64(status.st_size) == copy.size && modifiedNs(status) == copy.modifiedNs
            && stillStands(entry->copy.target, copy)) {
            return entry->copy;
        }
    }
    return std::nullopt;
}

} // namespace inkwright
