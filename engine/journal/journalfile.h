#pragma once

#include "engine/files/filecopy.h"
#include "engine/journal/journalformat.h"
#include "engine/rename/renameoutcome.h"

#include <QString>

namespace inkwright {

// A journal or report being written: the header, then one record per outcome, each handed to
// the system as soon as it is made, so that a run that is killed leaves every record before
// its end.
class JournalFile
{
public:
    enum class Copies {
        // The copy columns describe each copy as it stands now.
        Described,
        // The copy columns stay empty (a dry run writes no copy).
        Empty,
    };
    enum class Creation {
        // A new file: an existing one is an error.
        Exclusive,
        // An existing file is emptied first.
        Replace,
    };

    // Throws RunTimeError when the file cannot be created.
    JournalFile(const QString& path, Creation creation, Copies copies);

    // Appends the record of `outcome`. Throws RunTimeError when it cannot be written; a copy
    // that cannot be described is recorded without its facts.
    void record(const RenameOutcome& outcome);
    // Writes the records through to the disk. Throws RunTimeError on failure.
    void finish();

    const QString& path() const { return m_path; }

private:
    void write(const QByteArray& bytes);

    QString m_path;
    Copies m_copies;
    FileDescriptor m_fd;
};

// The journal record of `outcome`, with `copy` in the copy columns.
JournalRow RowOf(const RenameOutcome& outcome, std::optional<CopyFacts> copy);

} // namespace inkwright
