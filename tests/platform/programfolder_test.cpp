/*
 * Tests how ProgramFolder finds a shipped file: first beside the program folder, then in
 * share/inkwright next to that folder's parent. When neither holds the file, filePath still names
 * it beside the program.
 */
#include "platform/programfolder.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace inkwright {
namespace {

TEST(ProgramFolder, FindsShippedFilesBesideTheProgramFirst)
{
    const test::TempDir root;
    const QString bin = root.mkdir(QStringLiteral("bin"));
    root.write(QStringLiteral("bin/drag.ico"), "beside");
    root.write(QStringLiteral("share/inkwright/drag.ico"), "installed");
    const ProgramFolder folder(bin);
    // Both copies exist, and the one beside the program wins.
    EXPECT_EQ(folder.filePath(QStringLiteral("drag.ico")), bin + QStringLiteral("/drag.ico"));
}

TEST(ProgramFolder, FallsBackToTheInstalledDataFolder)
{
    const test::TempDir root;
    const QString bin = root.mkdir(QStringLiteral("bin"));
    root.write(QStringLiteral("share/inkwright/x/o.cjs"), "skin");
    const ProgramFolder folder(bin);
    // Only the share copy exists, so its path under the root is given.
    EXPECT_EQ(folder.filePath(QStringLiteral("x/o.cjs")),
        root.path() + QStringLiteral("/share/inkwright/x/o.cjs"));
}

TEST(ProgramFolder, NamesTheProgramFolderWhenTheFileIsNowhere)
{
    const test::TempDir root;
    const QString bin = root.mkdir(QStringLiteral("bin"));
    const ProgramFolder folder(bin);
    EXPECT_EQ(folder.path(), bin);
    EXPECT_EQ(folder.filePath(QStringLiteral("HAND-M.CUR")), bin + QStringLiteral("/HAND-M.CUR"));
}

} // namespace
} // namespace inkwright
