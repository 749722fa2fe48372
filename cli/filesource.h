#pragma once

#include "engine/journal/copiedindex.h"

#include <QString>

#include <optional>

namespace inkwright {

// One file of a run, as a list names it.
struct ListedFile
{
    QString path;
    // Why the file is left alone unread; empty when it is read.
    QString refusal;
    // The copy an earlier run made of the file, still standing unchanged: a resumed run skips
    // the file unread.
    std::optional<RecordedCopy> copied {};

    bool read() const { return refusal.isEmpty() && !copied; }
};

// The files of a run in their order, read as the run goes, so that a list of any length takes
// no more memory than the files read ahead.
class FileSource
{
public:
    virtual ~FileSource() = default;

    // The next file; nothing after the last. Throws RunTimeError when the files cannot be read
    // on; the files before stand.
    virtual std::optional<ListedFile> next() = 0;
};

} // namespace inkwright
