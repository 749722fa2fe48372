#pragma once

#include "app/mainwindow.h"
#include "engine/rename/fileresultwriter.h"
#include "platform/messageboxerrorreporter.h"
#include "startup/stylesheetskin.h"
#include "tests/support/fakewordautomation.h"
#include "tests/support/platformfakes.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempdir.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace inkwright::test {

// Never draws the vendor page's number.
class FixedRandomSource : public RandomSource
{
public:
    int between(int low, int) override { return low; }
};

// The main window over scripted dialogs, an in-memory settings store and the fake word
// processor. Errors show as "Application Error" boxes among the scripted dialogs.
class MainWindowTest : public testing::Test
{
protected:
    MainWindowTest();

    // Builds the window and runs its load; false when the program would have ended.
    bool load();
    MainWindow& window() { return *m_window; }
    const MainWindowControls& controls() { return m_window->controls(); }

    // Registers a fake document whose body reads `words` and puts its path in the list.
    QString addDocument(const QString& name, const QString& words);
    QStringList filesIn(const QString& folder) const;
    QStringList errorBoxes() const;

    TempDir dir;
    ScopedTempFolder temporaryFolder;
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    MessageBoxErrorReporter errors { dialogs };
    ScriptedFolderBrowser folderBrowser;
    ScriptedEventPump pump;
    FakeWordAutomation word;
    FileResultWriter writer { pump };
    RecordingLauncher launcher;
    FixedRandomSource random;
    StyleSheetSkin skin;
    RecordingProgramEnd programEnd;
    QString destination;
    std::unique_ptr<MainWindowServices> services;

private:
    std::unique_ptr<MainWindow> m_window;
};

} // namespace inkwright::test
