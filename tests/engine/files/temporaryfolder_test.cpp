#include "engine/files/temporaryfolder.h"
#include "tests/support/tempdir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace inkwright;
using namespace inkwright::test;

namespace {

// Scratch folders must never land in "/" (the folder a missing TMPDIR used to give root) or
// fail for the lack of a temporary folder.
TEST(TemporaryFolderTest, UnusableTmpdirFallsBackToTmp)
{
    TempDir dir;
    const QString usable = dir.mkdir(QStringLiteral("usable"));
    const QString file = dir.write(QStringLiteral("file"), "x");
    struct Case
    {
        const char* what;
        QString tmpdir;
        QString expected;
    };
    const Case cases[] = {
        { "a writable folder", usable, usable },
        { "empty", {}, QStringLiteral("/tmp") },
        { "missing", dir.filePath(QStringLiteral("missing")), QStringLiteral("/tmp") },
        { "a file", file, QStringLiteral("/tmp") },
        { "a relative path", QStringLiteral("usable"), QStringLiteral("/tmp") },
    };
    const QByteArray previous = qgetenv("TMPDIR");
    for (const Case& c : cases) {
        qputenv("TMPDIR", QFile::encodeName(c.tmpdir));
        EXPECT_EQ(TemporaryFolder(), c.expected) << c.what;
    }
    qunsetenv("TMPDIR");
    EXPECT_EQ(TemporaryFolder(), QStringLiteral("/tmp"));
    qputenv("TMPDIR", previous);
}

} // namespace
