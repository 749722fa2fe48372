#pragma once

#include "app/mainwindowcontrols.h"
#include "app/mainwindowservices.h"
#include "platform/settingsschema.h"
#include "runtime/steprunner.h"

class QRadioButton;
class QWidget;

namespace inkwright {

class SampleFiles;
class WindowPointer;

// The window's load: start-up operations, the file list's column, the rename modes, the saved
// choices, and last the proof that a word processor can be started. A failing statement is
// reported and loading goes on with the next one.
class MainWindowLoad
{
public:
    MainWindowLoad(QWidget& window, const MainWindowControls& controls, WindowPointer& pointer,
        MainWindowServices& services, SampleFiles& samples);

    // False when the program must end instead of showing the window.
    bool run();

private:
    void startUp(StepRunner& step);
    void recordSamplesIfNone(StepRunner& step, Statement statement);
    void createLists(StepRunner& step);
    void restoreChoices(StepRunner& step);
    void restoreRenameMode();
    void restoreOption(
        StepRunner& step, Statement statement, QRadioButton& option, const Setting<bool>& setting);

    QWidget& m_window;
    const MainWindowControls& m_controls;
    WindowPointer& m_pointer;
    MainWindowServices& m_services;
    SampleFiles& m_samples;
};

} // namespace inkwright
