#include "tests/support/fixtures.h"
#include "tests/support/programrun.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/wait.h>

using namespace inkwright::test;

namespace {

using namespace std::chrono_literals;

// The calls of a run that make data durable ("sync PATH") and that name files ("name PATH"),
// in order, as the preloaded shim logs them.
QStringList loggedCalls(
    const QString& temporaryFolder, const QString& destination, const QString& log)
{
    const pid_t pid = StartProgram({ QStringLiteral(INKWRIGHT_RENAME_PROGRAM),
        { QStringLiteral("--mode"), QStringLiteral("body"), QStringLiteral("--words"),
            QStringLiteral("3"), QStringLiteral("--engine"), QStringLiteral("native"),
            QStringLiteral("--to"), destination,
            FixturePath(QStringLiteral("ooxml/libreoffice-html.docx")) },
        { QStringLiteral("LD_PRELOAD=" INKWRIGHT_COPYPATH_SHIM),
            QStringLiteral("TMPDIR=") + temporaryFolder,
            QStringLiteral("INKWRIGHT_SHIM_LOG=") + log } });
    const int status = WaitForProgram(pid, 60s);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QFile file(log);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// A power loss right after a copy got its final name must not leave that name without data.
TEST(PublishDurabilityTest, DataIsSyncedBeforeTheCopyGetsItsFinalName)
{
    TempDir dir;
    const QString destination = dir.mkdir(QStringLiteral("out"));
    QTemporaryDir otherFileSystem(QStringLiteral("/dev/shm/inkwright-test-XXXXXX"));
    struct Case
    {
        const char* what;
        QString temporaryFolder;
    };
    const Case cases[] = {
        { "published as a second link", dir.mkdir(QStringLiteral("tmp")) },
        { "copied into the destination", otherFileSystem.path() },
    };
    int run = 0;
    for (const Case& c : cases) {
        if (c.temporaryFolder.isEmpty()) {
            continue;
        }
        const QStringList calls = loggedCalls(
            c.temporaryFolder, destination, dir.filePath(QStringLiteral("log%1").arg(++run)));
        const auto published = std::find_if(calls.begin(), calls.end(), [&](const QString& call) {
            return call.startsWith(QStringLiteral("name ") + destination + u'/')
                && !call.contains(QStringLiteral("/.inkwright-"));
        });
        ASSERT_NE(published, calls.end()) << c.what << ": " << calls.join(u'|').toStdString();
        EXPECT_TRUE(std::any_of(calls.begin(), published,
            [](const QString& call) { return call.startsWith(QStringLiteral("sync ")); }))
            << c.what << ": " << calls.join(u'|').toStdString();
        for (const QString& name : QDir(destination).entryList(QDir::Files)) {
            QFile::remove(destination + u'/' + name);
        }
    }
}

} // namespace
