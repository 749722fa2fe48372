/*
 * Tests FolderWalk::collectSubFolders on real folder trees built with FolderTree. The fixture
 * starts a walk from one folder, turns the full paths it returns into tree-relative paths ending
 * in "/", and compares them with expected lists. Siblings come back in file-system order, so
 * expectations are either built from listingOrder or sorted before comparing. The cases cover
 * level-by-level order, trash folders, symbolic-link loops, names the code page cannot hold,
 * permission denial and listing failures injected through FailingFolderReader. Reported errors are
 * collected by RecordingErrorReporter and event pump passes by ScriptedEventPump.
 */
#include "filelist/folderwalk.h"
#include "platform/posixfolderreader.h"
#include "runtime/codepage.h"
#include "tests/filelist/foldertree.h"
#include "tests/support/platformfakes.h"
#include "tests/support/recordingerrorreporter.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace inkwright::test {
namespace {

class FolderWalkTest : public testing::Test
{
protected:
    // The folder list the walk gives for the one starting folder `start` of the tree, as paths
    // relative to the tree ("a/b/").
    QStringList walk(const QString& start, const CodePage& codePage = CodePage::utf8())
    {
        // Uses the fixture's real reader, whose trash path "share/Trash" lies at the tree's root.
        return walkWith(posix, start, codePage);
    }

    QStringList walkWith(const FolderReader& reader, const QString& start, const CodePage& codePage)
    {
        FolderWalk walker(reader, pump, errors, codePage);
        // The list holds the full starting path with a trailing "/" and collectSubFolders extends
        // it in place; the start can itself be removed, as DropsAStartingFolderThatCannotBeListed
        // shows.
        QStringList folders { tree.path(start) + u'/' };
        walker.collectSubFolders(folders);
        QStringList relative;
        for (const QString& folder : std::as_const(folders)) {
            // Drops the root and the separator after it: with root "/tmp/x" (6 characters),
            // "/tmp/x/a/b/" sliced at 7 gives "a/b/".
            relative << folder.sliced(tree.path().size() + 1);
        }
        return relative;
    }

    // "a/" followed by its sub-folders "a/b/" and "a/c/" in the file system's order.
    QStringList aThenBAndC() const
    {
        QStringList folders { QStringLiteral("a/") };
        // The walk lists a's sub-folders in the order the file system gives them, so the expected
        // order is read from the same listing.
        for (const QString& name : tree.listingOrder(QStringLiteral("a"))) {
            folders << QStringLiteral("a/") + name + u'/';
        }
        return folders;
    }

    FolderTree tree;
    PosixFolderReader posix { tree.path(QStringLiteral("share/Trash")) };
    ScriptedEventPump pump;
    RecordingErrorReporter errors;
};

TEST_F(FolderWalkTest, ListsFoldersLevelByLevel)
{
    tree.add(QStringLiteral("a/b/d/"));
    tree.add(QStringLiteral("a/c/"));

    // Breadth first: "a/b/d/" comes after "a/c/" although it lies under "a/b/".
    EXPECT_EQ(walk(QStringLiteral("a")), aThenBAndC() << QStringLiteral("a/b/d/"));
    EXPECT_TRUE(errors.reports.isEmpty());
}

TEST_F(FolderWalkTest, KeepsTheWindowLiveOncePerFolder)
{
    tree.add(QStringLiteral("a/b/d/"));
    tree.add(QStringLiteral("a/c/"));

    walk(QStringLiteral("a"));

    // Four folders walked and three sub-folders found.
    EXPECT_GE(pump.passes, 4 + 3);
}

TEST_F(FolderWalkTest, SkipsTrashFoldersWithEverythingBelowThem)
{
    // With the reader's trash path set to "a/share/Trash", the expected list shows that folder,
    // ".Trash-1000" and everything below both left out, while "share", ".Trash-x" and "Trash"
    // stay.
    tree.add(QStringLiteral("a/share/Trash/files/old/"));
    tree.add(QStringLiteral("a/.Trash-1000/files/"));
    tree.add(QStringLiteral("a/.Trash-x/"));
    tree.add(QStringLiteral("a/Trash/"));
    PosixFolderReader reader(tree.path(QStringLiteral("a/share/Trash")));

    QStringList folders = walkWith(reader, QStringLiteral("a"), CodePage::utf8());

    // Sibling order depends on the file system, so the result is sorted before comparing.
    folders.sort();
    EXPECT_EQ(folders, QStringList({ "a/", "a/.Trash-x/", "a/Trash/", "a/share/" }));
}

TEST_F(FolderWalkTest, AStartingTrashFolderKeepsItsOwnPlaceButNotItsSubFolders)
{
    tree.add(QStringLiteral(".Trash-1000/files/"));

    // The trash folder named as the start stays in the list, but its "files" sub-folder is not
    // walked.
    EXPECT_EQ(walk(QStringLiteral(".Trash-1000")), QStringList({ ".Trash-1000/" }));
}

TEST_F(FolderWalkTest, EntersEveryFolderOnceThroughSymbolicLinks)
{
    tree.add(QStringLiteral("a/b/"));
    tree.add(QStringLiteral("a/c/"));
    // "a/b/up" leads back to "a", and "a/c/sibling" leads to "a/b" through a relative target;
    // "again" is created through that link, so it lies in "a/b" and points at "a/b" itself.
    tree.symlink(tree.path(QStringLiteral("a")), QStringLiteral("a/b/up"));
    tree.symlink(QStringLiteral("../b"), QStringLiteral("a/c/sibling"));
    tree.symlink(tree.path(QStringLiteral("a/c/sibling")), QStringLiteral("a/c/sibling/again"));

    QStringList folders = walk(QStringLiteral("a"));

    // Only the three real folders are expected, each under the path it was first found by; the
    // joined list is printed when the count differs.
    EXPECT_EQ(folders.size(), 3) << folders.join(u' ').toStdString();
    EXPECT_EQ(folders, aThenBAndC());
}

TEST_F(FolderWalkTest, FollowsALinkToAFolderOutsideTheTree)
{
    tree.add(QStringLiteral("a/"));
    tree.add(QStringLiteral("elsewhere/e/"));
    tree.symlink(tree.path(QStringLiteral("elsewhere")), QStringLiteral("a/link"));

    // The link's target lies outside "a" and is still walked, with its sub-folder listed under the
    // link's path.
    EXPECT_EQ(walk(QStringLiteral("a")), QStringList({ "a/", "a/link/", "a/link/e/" }));
}

TEST_F(FolderWalkTest, SkipsSubFoldersWhoseNamesTheCodePageCannotHold)
{
    // "café" fits WINDOWS-1252 while "Ωmega" does not, and "?" and the tab count as unsafe in any
    // code page, so only "café" is kept; the "x" below each dropped folder is never reached.
    for (const QString& folder : { QStringLiteral("a/café/x/"), QStringLiteral("a/Ωmega/x/"),
             QStringLiteral("a/why?/x/"), QStringLiteral("a/tab\tbed/x/") }) {
        tree.add(folder);
    }
    const CodePage westernEuropean = CodePage::named("WINDOWS-1252");

    QStringList folders = walk(QStringLiteral("a"), westernEuropean);

    EXPECT_EQ(folders, QStringList({ "a/", "a/café/", "a/café/x/" }));
}

TEST_F(FolderWalkTest, SkipsSubFoldersWhoseNamesAreNoText)
{
    tree.add(QStringLiteral("a/"));
    // The raw bytes cannot be decoded under the UTF-8 code page, so that folder is left out while
    // "Ωmega", valid UTF-8, stays.
    tree.addUndecodable(QStringLiteral("a"), "\xff\xfe", true);
    tree.add(QStringLiteral("a/Ωmega/"));

    EXPECT_EQ(walk(QStringLiteral("a")), QStringList({ "a/", "a/Ωmega/" }));
}

TEST_F(FolderWalkTest, DropsSubFoldersThatDenyAccessAndGoesOn)
{
    // Mode 0 does not stop the root user, so the expected drop could not happen.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "access is never denied to root";
    }
    for (const QString& folder :
        { QStringLiteral("a/b/x/"), QStringLiteral("a/c/x/"), QStringLiteral("a/d/x/") }) {
        tree.add(folder);
    }
    // Mode 0 makes "a/b" and "a/c" unreadable; they and their "x" sub-folders are dropped without
    // any error being reported.
    tree.chmod(QStringLiteral("a/b"), 0);
    tree.chmod(QStringLiteral("a/c"), 0);

    EXPECT_EQ(walk(QStringLiteral("a")), QStringList({ "a/", "a/d/", "a/d/x/" }));
    EXPECT_TRUE(errors.reports.isEmpty());
}

// One injected listing failure, its test-name suffix, and the sorted folders the walk should keep,
// where "FIRST" stands for the first entry of "a/b".
struct ListingFailureCase
{
    const char* name;
    FailingFolderReader::Failure failure;
    QStringList expected;
};

class WalkListingFailureTest : public FolderWalkTest,
                               public testing::WithParamInterface<ListingFailureCase>
{
};

TEST_P(WalkListingFailureTest, TreatsTheFailingFolderAsTold)
{
    for (const QString& folder :
        { QStringLiteral("a/b/x/"), QStringLiteral("a/b/y/"), QStringLiteral("a/c/x/") }) {
        tree.add(folder);
    }
    FailingFolderReader reader(posix);
    // Failures are keyed by full path with a trailing "/", the same form the walk passes to the
    // reader.
    reader.failures.insert(tree.path(QStringLiteral("a/b/")), GetParam().failure);
    reader.failures.insert(tree.path(QStringLiteral("a/c/")), GetParam().failure);
    // OtherFailureKeepsWhatWasFound expects only the first sub-folder of "a/b", and its name
    // depends on listing order, so it is looked up here.
    const QString firstOfB = tree.listingOrder(QStringLiteral("a/b")).first();

    QStringList folders = walkWith(reader, QStringLiteral("a"), CodePage::utf8());

    QStringList expected = GetParam().expected;
    expected.replaceInStrings(QStringLiteral("FIRST"), firstOfB);
    folders.sort();
    EXPECT_EQ(folders, expected);
    // A throwing failure is reported once for each of the two failing folders; the other failures
    // report nothing.
    EXPECT_EQ(errors.reports.size(), GetParam().failure.throws ? 2 : 0);
}

// AccessDenied and NotFound drop "a/b" and "a/c" altogether, Other keeps both but finds nothing
// below them unless entries came through before the failure, and a throwing reader keeps both and
// reports.
INSTANTIATE_TEST_SUITE_P(Failures, WalkListingFailureTest,
    testing::Values(
        ListingFailureCase { "AccessDenied", { ListingFailure::AccessDenied }, { "a/" } },
        ListingFailureCase { "NotFound", { ListingFailure::NotFound }, { "a/" } },
        ListingFailureCase {
            "OtherFailureKeepsTheFolder", { ListingFailure::Other }, { "a/", "a/b/", "a/c/" } },
        ListingFailureCase { "OtherFailureKeepsWhatWasFound", { ListingFailure::Other, 1 },
            { "a/", "a/b/", "a/b/FIRST/", "a/c/", "a/c/x/" } },
        ListingFailureCase { "UnexpectedFailureIsReported", { ListingFailure::None, 0, true },
            { "a/", "a/b/", "a/c/" } }),
    [](const auto& info) { return info.param.name; });

TEST_F(FolderWalkTest, ReportsAnUnexpectedFailureUnderItsOwnName)
{
    tree.add(QStringLiteral("a/b/"));
    FailingFolderReader reader(posix);
    // The throwing failure is on the starting folder itself: it stays in the list, "a/b" is never
    // found, and exactly one report is made with the description, procedure and line compared
    // below.
    reader.failures.insert(tree.path(QStringLiteral("a/")), { ListingFailure::None, 0, true });

    EXPECT_EQ(walkWith(reader, QStringLiteral("a"), CodePage::utf8()), QStringList({ "a/" }));

    ASSERT_EQ(errors.reports.size(), 1);
    EXPECT_EQ(errors.reports[0].description, QStringLiteral("Device I/O error"));
    EXPECT_EQ(errors.reports[0].procedure,
        QStringLiteral("Marrowgate2021/08/31.AddFolder.GetSubDirectories2016"));
    EXPECT_EQ(errors.reports[0].line, 104);
}

TEST_F(FolderWalkTest, DropsAStartingFolderThatCannotBeListed)
{
    tree.add(QStringLiteral("a/b/"));
    FailingFolderReader reader(posix);
    // Unlike a missing start, a start that denies access is dropped, leaving an empty list.
    reader.failures.insert(tree.path(QStringLiteral("a/")), { ListingFailure::AccessDenied });

    EXPECT_EQ(walkWith(reader, QStringLiteral("a"), CodePage::utf8()), QStringList());
}

TEST_F(FolderWalkTest, KeepsAMissingStartingFolderAndFindsNothingBelowIt)
{
    // Nothing named "gone" exists in the tree, yet the real reader's result keeps the start, with
    // nothing below it.
    EXPECT_EQ(walk(QStringLiteral("gone")), QStringList({ "gone/" }));
}

} // namespace
} // namespace inkwright::test
