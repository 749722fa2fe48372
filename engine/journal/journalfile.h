#pragma once

#include "engine/files/copyidentity.h"
#include "engine/files/filecopy.h"
#include "engine/journal/journalformat.h"
#include "engine/rename/renameoutcome.h"

#include <QString>

namespace inkwright {

// A journal being written: the header, then its records, each handed to the system with one
// write as soon as it is made, so that a run that is killed leaves every record before its end
// and at most its last line torn.
class JournalFile
{
public:
    // Writes the header, with `settings` where given, to `fd`, a new, empty file at `path`.
    // Throws RunTimeError when it cannot.
    JournalFile(FileDescriptor fd, const QString& path, const std::optional<RunSettings>& settings);

    // Appends `lines`, whole lines, with one write. Throws RunTimeError when they cannot all be
    // written; once a write failed, every later one fails too, so that no record follows a
    // torn one.
    void append(const QByteArray& lines);
    // Writes the records through to the disk. Throws RunTimeError on failure.
    void finish();

private:
    QString m_path;
    FileDescriptor m_fd;
    QString m_failure;
};

// The journal record of `outcome`, with `copy` in the copy columns.
JournalRow RowOf(const RenameOutcome& outcome, std::optional<CopyIdentity> copy);

} // namespace inkwright
