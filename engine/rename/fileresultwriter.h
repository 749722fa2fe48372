#pragma once

#include "engine/files/filecopy.h"
#include "engine/rename/resultwriter.h"
#include "runtime/eventpump.h"

#include <QString>

#include <sys/types.h>

namespace inkwright {

// Writes renamed copies to disk. The scratch copy is a file created exclusively in a private
// folder of the temporary folder. It is published under its final name as a second link where
// the file systems allow (no byte is copied twice), otherwise copied to a temporary file in the
// destination folder and renamed without replacing; so no half-written file ever carries a final
// name and an existing file is never replaced. The copy keeps the source's permission bits
// (within the umask) and last-modified time.
class FileResultWriter : public ResultWriter
{
public:
    explicit FileResultWriter(EventPump& pump);
    ~FileResultWriter() override;
    FileResultWriter(const FileResultWriter&) = delete;
    FileResultWriter& operator=(const FileResultWriter&) = delete;

    void createScratchCopy() override;
    void fillScratchCopy(const QString& source) override;
    bool isTaken(const QString& target) override;
    bool publish(const QString& target) override;
    void removeScratchCopy() override;

private:
    EventPump& m_pump;
    const QString& scratchFolder();
    void finishLikeSource(int fd, const QString& path) const;
    bool publishCopy(const QString& target);

    QString m_scratchFolder;
    QString m_scratchPath;
    // Kept open from its creation, so the scratch file is never opened again by name.
    FileDescriptor m_scratch;
    bool m_scratchFilled = false;
    mode_t m_sourceMode = 0;
    struct timespec m_sourceModified
    {
    };
};

} // namespace inkwright
