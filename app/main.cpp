// Inkwright: gives word-processor documents new file names made from their first words.

#include "app/mainwindow.h"
#include "app/runscopedreader.h"
#include "app/windowreader.h"
#include "engine/files/pendingremoval.h"
#include "engine/rename/fileresultwriter.h"
#include "platform/messageboxerrorreporter.h"
#include "platform/programend.h"
#include "platform/qtdialogs.h"
#include "platform/qteventpump.h"
#include "platform/qtsettingsstore.h"
#include "platform/terminationsignals.h"
#include "platform/warnoncesettingsstore.h"
#include "startup/stylesheetskin.h"

#include <QApplication>

// Sets up the platform services, builds the main window on them, shows it and runs the event loop.
int main(int argc, char** argv)
{
    using namespace inkwright;
    // Killed mid-run, the window leaves no scratch copy or half-written file behind either.
    EndCleanlyOnTerminationSignals(RemovePendingFiles);
    // The application object must exist before any widget or dialog is made.
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.inkwright.Inkwright"));

    QtDialogs dialogs;
    QtSettingsStore store;
    WarnOnceSettingsStore settings(store, dialogs);
    MessageBoxErrorReporter errors(dialogs);
    QtFolderBrowser folderBrowser;
    QtEventPump pump;
    RunScopedReader word([&] { return CreateWordAutomationFromSettings(settings); });
    auto writer = std::make_unique<FileResultWriter>(pump);
    QtLauncher launcher;
    SystemRandomSource random;
    StyleSheetSkin skin;
    // Ending the program ends the word reader and destroys the result writer; holding the writer
    // in a unique_ptr is what lets it be destroyed here, before main returns.
    ProcessEnd programEnd([&] {
        word.end();
        writer.reset();
    });
    MainWindowServices services { settings, dialogs, errors, folderBrowser, pump, word, *writer,
        launcher, random, skin, programEnd, ProgramFolder::running() };
    // endOfRun ends only the word reader; unlike programEnd, it leaves the writer in place.
    services.endOfRun = [&] { word.end(); };

    // Everything the window refers to is declared before it, so it is destroyed after the window.
    MainWindow window(services);
    dialogs.setOwner(&window);
    // A load that answers false ends the program before the window is ever shown.
    if (!window.load()) {
        return 0;
    }
    window.showInPlace();
    return QApplication::exec();
}
