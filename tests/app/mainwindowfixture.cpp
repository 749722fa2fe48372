/*
 * Builds the fixture that the window tests share: the constructor bundles every fake into one
 * MainWindowServices, while load creates the window only when it is called, so a test can change
 * settings or services first. A document is added as a source file on disk plus matching text in
 * the fake word processor, and its path is put in the list.
 */
#include "tests/app/mainwindowfixture.h"

#include "filelist/filelistview.h"

#include <QDir>
#include <QFile>

namespace inkwright::test {

MainWindowTest::MainWindowTest()
    : destination(dir.mkdir(QStringLiteral("out")))
{
    services = std::make_unique<MainWindowServices>(
        MainWindowServices { settings, dialogs, errors, folderBrowser, pump, word, writer, launcher,
            random, skin, programEnd, ProgramFolder(dir.mkdir(QStringLiteral("bin"))) });
    // Only a path: the runs folder is not created here, and a test may point it elsewhere before
    // load.
    services->runsFolder = dir.filePath(QStringLiteral("runs"));
}

bool MainWindowTest::load()
{
    m_window = std::make_unique<MainWindow>(*services);
    return m_window->load();
}

QString MainWindowTest::addDocument(const QString& name, const QString& words)
{
    const QString path
        = dir.write(QStringLiteral("docs/") + name, "source bytes of " + name.toUtf8());
    word.documents.insert(path, FakeDocument { { words + u'\r' } });
    controls().fileList->rows().append(path);
    return path;
}

QStringList MainWindowTest::filesIn(const QString& folder) const
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList MainWindowTest::errorBoxes() const
{
    QStringList texts;
    for (const ShownBox& box : dialogs.shown) {
        if (box.title == QStringLiteral("Application Error")) {
            texts << box.text.section(QStringLiteral("\r\r"), 0, 0);
        }
    }
    return texts;
}

} // namespace inkwright::test
