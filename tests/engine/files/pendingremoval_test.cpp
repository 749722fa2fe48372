/*
 * Checks that RemovePendingFiles deletes every path whose PendingRemoval mark is still alive, a
 * folder as well as a file inside it, and leaves alone a path whose mark was destroyed before the
 * call.
 */
#include "engine/files/pendingremoval.h"
#include "tests/support/tempdir.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace inkwright;
using namespace inkwright::test;

namespace {

TEST(PendingRemovalTest, RemovesWhatIsMarkedAndNothingOnceTheMarkIsGone)
{
    TempDir dir;
    const QString folder = dir.mkdir(QStringLiteral("scratch"));
    const QString scratch = dir.write(QStringLiteral("scratch/copy.tmp"), "x");
    const QString finished = dir.write(QStringLiteral("finished.tmp"), "x");
    {
        // This mark ends with its scope before the sweep, so finished.tmp must survive it.
        const PendingRemoval done(finished);
    }
    const PendingRemoval folderMark(folder);
    const PendingRemoval scratchMark(scratch);

    RemovePendingFiles();

    EXPECT_FALSE(QFileInfo::exists(scratch));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QFileInfo::exists(finished));
}

} // namespace
