#pragma once

#include "engine/files/copyidentity.h"
#include "engine/files/filecopy.h"

#include <QString>

#include <optional>

namespace inkwright {

// Where the bytes of a rename go: a scratch copy of the source taken before the document is
// read, then the published result. Every operation throws RunTimeError when it fails.
class ResultWriter
{
public:
    virtual ~ResultWriter() = default;

    // Creates a fresh, private scratch file for a copy that is to be published in `folder` (empty
    // when that is not known yet).
    virtual void createScratchCopy(const QString& folder) = 0;
    // Copies the bytes of `source` into the scratch file.
    virtual void fillScratchCopy(const QString& source) = 0;
    // The file the document of `source` is read from: the bytes that were copied, where there is
    // a copy.
    virtual QString documentToRead(const QString& source) const = 0;
    // True when something already stands at `target`.
    virtual bool isTaken(const QString& target) = 0;
    // Puts the filled scratch copy on the disk through `sync`, which serves a group of scratch
    // copies at once; it is then not synced again.
    virtual void syncScratchCopy(FileSystemSync& sync) = 0;
    // Makes the copy that is to be named `target` (or another name in its folder) complete and
    // durable, with the source's permissions and time. Returns the copy's identity and the path
    // that `target` resolves to, with no symbolic link on the way; nothing when no file is
    // written.
    struct PreparedCopy
    {
        CopyIdentity identity;
        QString resolvedTarget;
    };
    virtual std::optional<PreparedCopy> prepareCopy(const QString& target) = 0;
    // Publishes the prepared copy under `target` without ever replacing an existing file.
    // Returns false when `target` turned out to be taken.
    virtual bool publish(const QString& target) = 0;
    // Removes the scratch file, if any; never fails.
    virtual void removeScratchCopy() = 0;
};

} // namespace inkwright
