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

// The calls of a run over `documents` that write copies, make data durable and name files, in
// order, as the preloaded shim logs them.
QStringList loggedCalls(const QString& temporaryFolder, const QString& destination,
    const QString& log, const QStringList& documents, const QStringList& options = {},
    const QStringList& environment = {})
{
    const pid_t pid = StartProgram({ QStringLiteral(INKWRIGHT_RENAME_PROGRAM),
        QStringList { QStringLiteral("--mode"), QStringLiteral("body"), QStringLiteral("--words"),
            QStringLiteral("3"), QStringLiteral("--engine"), QStringLiteral("native"),
            QStringLiteral("--to"), destination }
            + options + documents,
        QStringList { QStringLiteral("LD_PRELOAD=" INKWRIGHT_COPYPATH_SHIM),
            QStringLiteral("TMPDIR=") + temporaryFolder,
            QStringLiteral("INKWRIGHT_SHIM_LOG=") + log }
            + environment });
    const int status = WaitForProgram(pid, 60s);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QFile file(log);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QString document()
{
    return FixturePath(QStringLiteral("ooxml/libreoffice-html.docx"));
}

// True when the data of `scratch`, as last filled before `calls[name]`, was synced before it:
// by an fdatasync of the file or a syncfs (the test keeps every file on one file system).
bool syncedBeforeNaming(const QStringList& calls, qsizetype name, const QString& scratch)
{
    qsizetype filled = name;
    while (filled >= 0 && calls[filled] != QStringLiteral("fill ") + scratch) {
        --filled;
    }
    return filled >= 0
        && std::any_of(calls.begin() + filled, calls.begin() + name, [&](const QString& call) {
               return call.startsWith(QStringLiteral("syncfs "))
                   || call == QStringLiteral("sync ") + scratch;
           });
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
        QStringList environment;
    };
    const Case cases[] = {
        { "born nameless in the destination", dir.mkdir(QStringLiteral("tmp")), {} },
        { "copied from the temporary folder into the destination", otherFileSystem.path(),
            { QStringLiteral("INKWRIGHT_SHIM_NO_TMPFILE=1") } },
    };
    int run = 0;
    for (const Case& c : cases) {
        if (c.temporaryFolder.isEmpty()) {
            continue;
        }
        const QStringList calls = loggedCalls(c.temporaryFolder, destination,
            dir.filePath(QStringLiteral("log%1").arg(++run)), { document() }, {}, c.environment);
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

// Documents read ahead on several threads are published a group at a time, after one sync of the
// group: still, no copy gets its final name before its data is on the disk.
TEST(PublishDurabilityTest, CopiesReadAheadAreSyncedBeforeTheyGetTheirFinalNames)
{
    TempDir dir;
    const QString destination = dir.mkdir(QStringLiteral("out"));
    const int copies = 6;
    const QStringList calls = loggedCalls(dir.mkdir(QStringLiteral("tmp")), destination,
        dir.filePath(QStringLiteral("log")), QStringList(copies, document()),
        { QStringLiteral("--jobs=2") });

    int published = 0;
    for (qsizetype i = 1; i < calls.size(); ++i) {
        if (!calls[i].startsWith(QStringLiteral("name ") + destination + u'/')
            || !calls[i - 1].startsWith(QStringLiteral("from "))) {
            continue;
        }
        ++published;
        const QString scratch = calls[i - 1].mid(5);
        EXPECT_TRUE(syncedBeforeNaming(calls, i, scratch))
            << calls[i].toStdString() << ": " << calls.join(u'|').toStdString();
    }
    EXPECT_EQ(published, copies) << calls.join(u'|').toStdString();
    const auto syncs = std::count_if(calls.begin(), calls.end(),
        [](const QString& call) { return call.startsWith(QStringLiteral("sync")); });
    EXPECT_LT(syncs, copies) << "one sync serves a group: " << calls.join(u'|').toStdString();
    EXPECT_EQ(QDir(destination).entryList(QDir::Files).size(), copies);
}

} // namespace
