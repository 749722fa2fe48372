#pragma once

#include "engine/files/filecopy.h"
#include "engine/files/pendingremoval.h"
#include "engine/rename/resultwriter.h"
#include "runtime/eventpump.h"

#include <QString>

#include <sys/types.h>

namespace inkwright {

// Writes renamed copies to disk. The scratch copy is a file created exclusively in a private
// folder of the temporary folder; the document is read from it, so the name always comes from
// the bytes that were copied. It is published under its final name as a second link where the
// file systems allow (no byte is copied twice), otherwise copied to a temporary file in the
// destination folder and renamed without replacing; so no half-written file ever carries a final
// name and an existing file is never replaced. The data is on the disk before the copy gets its
// final name. The copy keeps the source's permission bits (within the umask) but never the
// set-user-ID, set-group-ID or sticky bits, its group is the one the destination folder gives
// new files, and it keeps the source's last-modified time. Leftovers of runs ended abruptly are
// removed once they are a day old: scratch folders when the first scratch folder is made,
// temporary files in a destination folder when the first copy is published there.
class FileResultWriter : public ResultWriter
{
public:
    explicit FileResultWriter(EventPump& pump);
    ~FileResultWriter() override;
    FileResultWriter(const FileResultWriter&) = delete;
    FileResultWriter& operator=(const FileResultWriter&) = delete;

    void createScratchCopy() override;
    void fillScratchCopy(const QString& source) override;
    QString documentToRead(const QString& source) const override;
    bool isTaken(const QString& target) override;
    QByteArray scratchDigest() const override;
    void syncScratchCopy(FileSystemSync& sync) override;
    bool publish(const QString& target) override;
    void removeScratchCopy() override;

private:
    const QString& scratchFolder();
    void finishLikeSource(int fd, const QString& target) const;
    bool mayLinkInto(const QString& folder);
    bool publishCopy(const QString& target);

    EventPump& m_pump;
    QString m_scratchFolder;
    PendingRemoval m_scratchFolderRemoval;
    QString m_scratchPath;
    PendingRemoval m_scratchRemoval;
    // Kept open from its creation, so the scratch file is never opened again by name.
    FileDescriptor m_scratch;
    bool m_scratchFilled = false;
    bool m_scratchSynced = false;
    mode_t m_sourceMode = 0;
    struct timespec m_sourceModified
    {
    };
};

} // namespace inkwright
