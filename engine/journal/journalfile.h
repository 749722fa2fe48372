#pragma once

#include "engine/files/filecopy.h"
#include "engine/journal/journalformat.h"
#include "engine/rename/renameoutcome.h"

#include <QString>

namespace inkwright {

// A journal or report being written: the header, then its records, each handed to the system
// with one write as soon as it is made, so that a run that is killed leaves every record before
// its end and at most its last line torn.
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

    // Creates the file at `path` and writes the header. Throws RunTimeError when it cannot.
    JournalFile(const QString& path, Creation creation, Copies copies);
    // Writes the header to `fd`, a new, empty file at `path`. Throws RunTimeError when it
    // cannot.
    JournalFile(FileDescriptor fd, const QString& path, Copies copies);

    // Appends the record of `outcome`. Throws RunTimeError when it cannot be written; a copy
    // that cannot be described is recorded without its identity.
    void record(const RenameOutcome& outcome);
    // Appends `lines`, whole lines, with one write. Throws RunTimeError when they cannot all be
    // written; once a write failed, every later one fails too, so that no record follows a
    // torn one.
    void append(const QByteArray& lines);
    // Writes the records through to the disk. Throws RunTimeError on failure.
    void finish();

    const QString& path() const { return m_path; }

private:
    QString m_path;
    Copies m_copies;
    FileDescriptor m_fd;
    QString m_failure;
};

// The journal record of `outcome`, with `copy` in the copy columns.
JournalRow RowOf(const RenameOutcome& outcome, std::optional<CopyIdentity> copy);

} // namespace inkwright
