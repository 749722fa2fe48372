#pragma once

#include "engine/files/pendingremoval.h"

#include <QString>

namespace inkwright {

// A path the office can load. The office cannot load a file through a descriptor's path
// (/proc/PID/fd/N, how a copy without a name is read), so such a file is copied to a private
// file of its own in a folder only this user can enter, removed with this holder or by a signal.
class OfficeReadableFile
{
public:
    // Throws RunTimeError naming `path` when the private copy cannot be made.
    explicit OfficeReadableFile(const QString& path);
    ~OfficeReadableFile();
    OfficeReadableFile(const OfficeReadableFile&) = delete;
    OfficeReadableFile& operator=(const OfficeReadableFile&) = delete;

    const QString& path() const { return m_path; }

private:
    void copyPrivately(const QString& path);

    QString m_path;
    QString m_folder;
    PendingRemoval m_folderRemoval;
    PendingRemoval m_fileRemoval;
};

} // namespace inkwright
