#pragma once

#include "eventpump.h"
#include "resultwriter.h"

#include <QString>

#include <sys/types.h>

namespace inkwright {

// Writes renamed copies to disk. The scratch copy is a private file created exclusively in the
// per-user temporary folder; a result is written to a temporary file in the destination folder
// and published under its name with a no-replace rename, so no half-written file ever carries a
// final name and an existing file is never replaced. The copy keeps the source's permission bits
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
    QString m_scratchPath;
    bool m_scratchFilled = false;
    mode_t m_sourceMode = 0;
    struct timespec m_sourceModified
    {
    };
};

} // namespace inkwright
