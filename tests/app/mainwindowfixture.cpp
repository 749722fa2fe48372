#include "tests/app/mainwindowfixture.h"

#include "filelist/filelistview.h"

#include <QDir>
#include <QFile>

namespace inkwright::test {

Form1Test::Form1Test()
    : destination(dir.mkdir(QStringLiteral("out")))
{
    services = std::make_unique<Form1Services>(
        Form1Services { settings, dialogs, errors, folderBrowser, pump, word, writer, launcher,
            random, skin, programEnd, ProgramFolder(dir.mkdir(QStringLiteral("bin"))) });
}

bool Form1Test::load()
{
    m_form = std::make_unique<Form1>(*services);
    return m_form->load();
}

QString Form1Test::addDocument(const QString& name, const QString& words)
{
    const QString path
        = dir.write(QStringLiteral("docs/") + name, "source bytes of " + name.toUtf8());
    word.documents.insert(path, FakeDocument { { words + u'\r' } });
    controls().listView1->rows().append(path);
    return path;
}

QStringList Form1Test::filesIn(const QString& folder) const
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList Form1Test::errorBoxes() const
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
