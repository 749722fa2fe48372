#pragma once

#include "platform/folderreader.h"

#include <QStringList>

#include <set>
#include <utility>

namespace inkwright {

class CodePage;
class ErrorReporter;
class EventPump;
class StepRunner;

// The breadth-first walk below a list of folders that Add All and dropped folders share.
class FolderWalk
{
public:
    FolderWalk(const FolderReader& reader, EventPump& pump, ErrorReporter& errors,
        const CodePage& codePage);

    // Appends to `folders` (paths ending with "/") every folder below them, level by level:
    // all sub-folders of the first level, grouped by parent in the parents' order, then all of
    // the next level, and so on. Trash folders, sub-folders whose names hold characters outside
    // the code page or controls, and folders already walked (through a symbolic link) are left
    // out with everything below them. A folder that cannot be listed because access is denied
    // or it vanished is removed, starting folders included. Lets the window process its events
    // once per folder and once per sub-folder found.
    void collectSubFolders(QStringList& folders);

private:
    using Identity = std::pair<std::uint64_t, std::uint64_t>;
    enum class Outcome { Keep, Drop };

    QStringList walkLevel(QStringList& level, std::set<Identity>& walked, StepRunner& step);
    Outcome walkFolder(
        const QString& folder, QStringList& next, std::set<Identity>& walked, StepRunner& step);
    void appendSubFolders(
        const QString& folder, const FolderListing& listing, QStringList& next, StepRunner& step);
    QStringList keptSubFolders(const QStringList& next, StepRunner& step);
    bool isKeptSubFolder(const QString& folder) const;

    const FolderReader& m_reader;
    EventPump& m_pump;
    ErrorReporter& m_errors;
    const CodePage& m_codePage;
};

} // namespace inkwright
