/*
 * Passes on each file of the wrapped source in turn, giving each one that is to be read the
 * standing copy that the index records for its path.
 */
#include "cli/resumedfiles.h"

namespace inkwright {

ResumedFiles::ResumedFiles(FileSource& files, CopiedIndex index)
    : m_files(files)
    , m_index(std::move(index))
{ }

std::optional<ListedFile> ResumedFiles::next()
{
    auto file = m_files.next();
    if (file && file->read()) {
        file->copied = m_index.standingCopy(file->path);
    }
    return file;
}

} // namespace inkwright
