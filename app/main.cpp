// Inkwright: gives word-processor documents new file names made from their first words.

#include "app/mainwindow.h"
#include "app/windowreader.h"
#include "engine/rename/fileresultwriter.h"
#include "platform/messageboxerrorreporter.h"
#include "platform/programend.h"
#include "platform/qtdialogs.h"
#include "platform/qteventpump.h"
#include "platform/qtsettingsstore.h"
#include "startup/stylesheetskin.h"

#include <QApplication>

int main(int argc, char** argv)
{
    using namespace inkwright;
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.inkwright.Inkwright"));

    QtSettingsStore settings;
    QtDialogs dialogs;
    MessageBoxErrorReporter errors(dialogs);
    QtFolderBrowser folderBrowser;
    QtEventPump pump;
    const std::unique_ptr<WordAutomation> word = CreateWordAutomation(settings);
    FileResultWriter writer(pump);
    QtLauncher launcher;
    SystemRandomSource random;
    StyleSheetSkin skin;
    ProcessEnd programEnd;
    Form1Services services { settings, dialogs, errors, folderBrowser, pump, *word, writer,
        launcher, random, skin, programEnd, ProgramFolder::running() };

    Form1 form(services);
    dialogs.setOwner(&form);
    if (!form.load()) {
        return 0;
    }
    form.showCentred();
    return QApplication::exec();
}
