#pragma once

#include "engine/files/filecopy.h"

#include <QString>

namespace inkwright {

// Where the bytes of a rename go: a scratch copy of the source taken before the document is
// read, then the published result. Every operation throws RunTimeError when it fails.
class ResultWriter
{
public:
    virtual ~ResultWriter() = default;

    // Creates a fresh, private scratch file.
    virtual void createScratchCopy() = 0;
    // Copies the bytes of `source` into the scratch file.
    virtual void fillScratchCopy(const QString& source) = 0;
    // The file the document of `source` is read from: the bytes that were copied, where there is
    // a copy.
    virtual QString documentToRead(const QString& source) const = 0;
    // True when something already stands at `target`.
    virtual bool isTaken(const QString& target) = 0;
    // The SHA-256 digest (hexadecimal) of the filled scratch copy, the bytes its copy is published
    // with; empty when there is no scratch copy.
    virtual QByteArray scratchDigest() const = 0;
    // Puts the filled scratch copy on the disk through `sync`, which serves a group of scratch
    // copies at once; publish then does not sync it again.
    virtual void syncScratchCopy(FileSystemSync& sync) = 0;
    // Publishes the scratch copy under `target` without ever replacing an existing file.
    // Returns false when `target` turned out to be taken.
    virtual bool publish(const QString& target) = 0;
    // Removes the scratch file, if any; never fails.
    virtual void removeScratchCopy() = 0;
};

} // namespace inkwright
