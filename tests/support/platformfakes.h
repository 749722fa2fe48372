#pragma once

#include "platform/folderbrowser.h"
#include "platform/folderreader.h"
#include "platform/launcher.h"
#include "platform/mousepointer.h"
#include "platform/openfiledialog.h"
#include "platform/programend.h"
#include "platform/settingsstore.h"
#include "runtime/eventpump.h"

#include <QHash>
#include <QStringList>

#include <deque>
#include <functional>
#include <stdexcept>

namespace inkwright::test {

// Settings kept in memory; every write is logged as "key=value".
class MemorySettingsStore : public SettingsStore
{
public:
    QHash<QString, QString> values;
    QStringList writes;

    QString value(const QString& key, const QString& defaultValue) const override
    {
        return values.value(key, defaultValue);
    }
    void setValue(const QString& key, const QString& value) override
    {
        values.insert(key, value);
        writes << key + u'=' + value;
    }
};

// Answers each pickFolder() with the next scripted folder (cancel, i.e. empty, when none is
// left) and records the initial folders it was asked to open at.
class ScriptedFolderBrowser : public FolderBrowser
{
public:
    std::deque<QString> answers;
    QStringList titles;
    QStringList initialFolders;

    QString pickFolder(QWidget*, const QString& title, const QString& initialFolder) override
    {
        titles << title;
        initialFolders << initialFolder;
        if (answers.empty()) {
            return {};
        }
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class RecordingLauncher : public Launcher
{
public:
    QStringList opened;
    bool succeeds = true;

    bool openUrl(const QUrl& url) override
    {
        opened << url.toString();
        return succeeds;
    }
    bool openPath(const QString& path) override
    {
        opened << path;
        return succeeds;
    }
};

// Records that the program asked to end; the caller goes on, so tests see what ran after.
class RecordingProgramEnd : public ProgramEnd
{
public:
    int calls = 0;
    void endNow() override { ++calls; }
};

// Counts the passes and runs `onPass` in each, so a test can act while the window "waits".
class ScriptedEventPump : public EventPump
{
public:
    int passes = 0;
    std::function<void()> onPass;

    void processEvents() override
    {
        ++passes;
        if (onPass) {
            onPass();
        }
    }
};

// The window's pointer setting, with a count of the writes.
class RecordingPointer : public PointerSetting
{
public:
    MousePointer current = MousePointer::Default;
    int writes = 0;

    MousePointer pointer() const override { return current; }
    void setPointer(MousePointer pointer) override
    {
        current = pointer;
        ++writes;
    }
};

// Answers each chooseFiles() with the next scripted answer (cancel when none is left) and
// records the requests.
class ScriptedOpenFileDialog : public OpenFileDialog
{
public:
    std::deque<OpenFileAnswer> answers;
    QList<OpenFileRequest> requests;

    OpenFileAnswer chooseFiles(QWidget*, const OpenFileRequest& request) override
    {
        requests << request;
        if (answers.empty()) {
            return {};
        }
        OpenFileAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// The real file system, except that listing the folders named in `failures` fails as told:
// before the first entry, or after `keptEntries` entries when that is set.
class FailingFolderReader : public FolderReader
{
public:
    struct Failure
    {
        ListingFailure kind = ListingFailure::AccessDenied;
        int keptEntries = 0;
        bool throws = false;
    };

    explicit FailingFolderReader(const FolderReader& real)
        : m_real(real)
    { }

    QHash<QString, Failure> failures;

    FolderListing list(const QString& folder, PathKind kind) const override
    {
        FolderListing listing = m_real.list(folder, kind);
        const auto failure = failures.constFind(folder);
        if (failure == failures.cend()) {
            return listing;
        }
        if (failure->throws) {
            throw std::runtime_error("Device I/O error");
        }
        listing.entries.resize(std::min<std::size_t>(listing.entries.size(), failure->keptEntries));
        listing.failure = failure->kind;
        return listing;
    }
    PathStatus status(const QString& path) const override { return m_real.status(path); }

private:
    const FolderReader& m_real;
};

} // namespace inkwright::test
