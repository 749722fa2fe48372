#pragma once

#include "cli/filesource.h"
#include "engine/journal/copiedindex.h"

namespace inkwright {

// The files of `files`, each marked with the copy an earlier run with the same settings made of
// it where that copy still stands unchanged (--resume), so that the run skips it unread.
class ResumedFiles : public FileSource
{
public:
    ResumedFiles(FileSource& files, CopiedIndex index);
    std::optional<ListedFile> next() override;

private:
    FileSource& m_files;
    CopiedIndex m_index;
};

} // namespace inkwright
