#pragma once

#include <QString>

namespace inkwright {

class CodePage;
class Dialogs;
class EventPump;
class Launcher;
class PathList;
class SettingsStore;

inline constexpr auto SampleFolderQuestion
    = u"Would you like this software to open the folder where these sample files are stored (so "
      u"that you can view them before working with them)?";

// The sample documents shipped beside the program. Their list is recorded once, scrambled, under
// the setting "Snapshot", so documents that appear in the folder later (copies a rename run wrote
// there, say) are never loaded as samples.
class SampleFiles
{
public:
    SampleFiles(
        QString sampleFolder, SettingsStore& settings, EventPump& pump, const CodePage& codePage);

    // True once a list with at least one file has been recorded.
    bool isRecorded() const;

    // Records the full paths of the files in the sample folder, hidden ones included, folders
    // not. An empty or missing folder records empty text, so the next start tries again.
    void record();

    // Appends every recorded sample that still exists and that `list` does not hold yet, then
    // asks whether to open the sample folder and, on Yes, opens it with the desktop's default
    // action.
    void load(PathList& list, Dialogs& dialogs, Launcher& launcher) const;

private:
    QString scrambled(const QString& text) const;
    QString unscrambled(const QString& text) const;

    QString m_folder;
    SettingsStore& m_settings;
    EventPump& m_pump;
    const CodePage& m_codePage;
};

} // namespace inkwright
