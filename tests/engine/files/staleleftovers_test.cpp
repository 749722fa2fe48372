/*
 * Checks the two sweeps of leftovers in a folder, RemoveStaleScratchFolders and RemoveStaleCopies.
 * Each test builds entries under a TempDir, backdates some of them with ageBy, runs one sweep and
 * then checks which paths remain. The tests expect only entries that are aged two days and named
 * like the program's own scratch items to go. Entries aged one hour, entries with other names,
 * folders, symbolic links and link targets are expected to stay.
 */
#include "engine/files/staleleftovers.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

using namespace inkwright;
using namespace inkwright::test;

namespace {

// Sets both the access and the modification time to `seconds` before now. AT_SYMLINK_NOFOLLOW
// makes a link get the new times itself rather than its target, and the result of the call is not
// checked.
void ageBy(const QString& path, std::time_t seconds)
{
    const std::time_t when = std::time(nullptr) - seconds;
    const struct timespec times[2] = { { when, 0 }, { when, 0 } };
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW);
}

// The tests expect entries two days old to count as stale and entries one hour old not to.
constexpr std::time_t TwoDays = 2 * 24 * 60 * 60;
constexpr std::time_t AnHour = 60 * 60;

TEST(StaleLeftoversTest, OldScratchFoldersOfOursGoWithTheirScratchCopies)
{
    TempDir dir;
    const QString old = dir.write(QStringLiteral(".inkwright-abc123/.inkwright-def456.tmp"), "x");
    const QString young = dir.write(QStringLiteral(".inkwright-young1/.inkwright-def456.tmp"), "x");
    const QString foreign = dir.write(QStringLiteral(".inkwright-other1/notes.txt"), "x");
    const QString unlike
        = dir.write(QStringLiteral(".inkwright-longer-name/.inkwright-def456.tmp"), "x");
    // Both the file and its folder are backdated, so the folder's own time is two days old as
    // well.
    for (const QString& file : { old, foreign, unlike }) {
        ageBy(file, TwoDays);
        ageBy(QFileInfo(file).path(), TwoDays);
    }
    // Only the young folder is backdated by an hour; the file inside it keeps the time it was
    // written.
    ageBy(QFileInfo(young).path(), AnHour);

    // Expected: the old folder goes with its scratch copy, while a folder holding a file the
    // program never makes and a folder whose name has a different form stay.
    RemoveStaleScratchFolders(dir.path());

    EXPECT_FALSE(QFileInfo::exists(QFileInfo(old).path()));
    EXPECT_TRUE(QFileInfo::exists(young));
    EXPECT_TRUE(QFileInfo::exists(foreign)) << "a file we never make is never removed";
    EXPECT_TRUE(QFileInfo::exists(unlike));
}

TEST(StaleLeftoversTest, OldTemporaryCopiesGoAndEverythingElseStays)
{
    TempDir dir;
    const QString old = dir.write(QStringLiteral(".inkwright-abc123.tmp"), "x");
    const QString young = dir.write(QStringLiteral(".inkwright-young1.tmp"), "x");
    const QString users = dir.write(QStringLiteral("report.tmp"), "x");
    const QString folder = dir.mkdir(QStringLiteral(".inkwright-folder.tmp"));
    const QString target = dir.write(QStringLiteral("kept.docx"), "x");
    const QString link = dir.filePath(QStringLiteral(".inkwright-link12.tmp"));
    QFile::link(target, link);
    // The link is backdated itself, not kept.docx, and the .tmp folder is backdated too, so their
    // survival depends on their kind and not on their age.
    for (const QString& path : { old, users, folder, link }) {
        ageBy(path, TwoDays);
    }
    ageBy(young, AnHour);

    RemoveStaleCopies(dir.path());

    EXPECT_FALSE(QFileInfo::exists(old));
    for (const QString& path : { young, users, folder, target }) {
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    }
    // QFileInfo::exists follows links, so isSymLink checks that the link itself is still there.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

} // namespace
