#pragma once

#include "runtime/eventpump.h"
#include "platform/folderbrowser.h"
#include "platform/launcher.h"
#include "platform/programend.h"
#include "platform/settingsstore.h"

#include <QHash>
#include <QStringList>

#include <deque>
#include <functional>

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

} // namespace inkwright::test
