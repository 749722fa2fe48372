#pragma once

#include "engine/files/filecopy.h"
#include "engine/files/namelessfile.h"
#include "engine/files/pendingremoval.h"
#include "engine/rename/resultwriter.h"
#include "runtime/eventpump.h"

#include <QString>

#include <optional>
#include <sys/types.h>

namespace inkwright {

// Writes renamed copies to disk. A copy is born without a name in its destination folder, the
// document is read from it (so the name always comes from the bytes that were copied), it is
// made durable, and only then is it given its name, never replacing an existing one: a copy
// that is ended at any point before vanishes with the process. Where the destination's file
// system cannot make nameless files, the scratch copy is a file created exclusively in a private
// folder of the temporary folder, copied into a temporary file in the destination folder and
// renamed there without replacing. The copy keeps the source's permission bits (within the
// umask) but never the set-user-ID, set-group-ID or sticky bits, its group is the one the
// destination folder gives new files, and it keeps the source's last-modified time. Leftovers of
// runs ended abruptly on that second route are removed once they are a day old.
class FileResultWriter : public ResultWriter
{
public:
    explicit FileResultWriter(EventPump& pump);
    ~FileResultWriter() override;
    FileResultWriter(const FileResultWriter&) = delete;
    FileResultWriter& operator=(const FileResultWriter&) = delete;

    void createScratchCopy(const QString& folder) override;
    void fillScratchCopy(const QString& source) override;
    QString documentToRead(const QString& source) const override;
    bool isTaken(const QString& target) override;
    void syncScratchCopy(FileSystemSync& sync) override;
    std::optional<PreparedCopy> prepareCopy(const QString& target) override;
    bool publish(const QString& target) override;
    void removeScratchCopy() override;

private:
    // The file that is given the copy's name.
    struct Prepared
    {
        Prepared(PinnedFolder in, FileDescriptor file)
            : folder(std::move(in))
            , fd(std::move(file))
        { }

        PinnedFolder folder;
        FileDescriptor fd;
        // The folder as the target names it, and where it really lies, both taken once: every
        // name tried for the copy lies in it.
        QString folderPath {};
        QString realFolder {};
        // The temporary name of a file that is not nameless; empty for a nameless one.
        QString temporaryPath {};
        PendingRemoval removal {};
        CopyIdentity identity {};
    };

    const QString& scratchFolder();
    void createScratchInTemporaryFolder();
    void copySource(int fd, const QString& source);
    Prepared& prepared(const QString& target);
    Prepared prepareInFolder(const QString& target);
    void finishLikeSource(int fd, const QString& target) const;
    CopyIdentity identityOf(int fd, const QString& target) const;

    EventPump& m_pump;
    QString m_scratchFolder;
    PendingRemoval m_scratchFolderRemoval;
    // The folder of a nameless scratch copy; none for one in the temporary folder.
    std::optional<PinnedFolder> m_namelessIn;
    QString m_scratchPath;
    PendingRemoval m_scratchRemoval;
    // Kept open from its creation, so the scratch file is never opened again by name.
    FileDescriptor m_scratch;
    bool m_scratchFilled = false;
    bool m_scratchSynced = false;
    QByteArray m_digest;
    mode_t m_sourceMode = 0;
    struct timespec m_sourceModified
    {
    };
    std::optional<Prepared> m_prepared;
};

} // namespace inkwright
