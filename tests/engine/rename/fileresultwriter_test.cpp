/*
 * Tests the file-system side of renaming with a real FileResultWriter. Each test builds a source
 * document in a temporary tree, gives the fake word automation its text, runs RenameFile through
 * the fixture, and then inspects the destination folder, the temporary folder and the recorded
 * reports. SetUp makes the output folder, writes the source and registers its text. The two
 * rename() overloads bundle the fake automation, the choices, the recording reporter and a writer
 * into RenameServices with POSIX paths and UTF-8. Writer subclasses override isTaken or
 * fillScratchCopy to inject races, and LookingLedger looks at both folders at the moment a copy is
 * recorded.
 */
#include "engine/rename/fileresultwriter.h"
#include "engine/rename/renamefile.h"
#include "tests/support/fakewordautomation.h"
#include "tests/support/recordingerrorreporter.h"
#include "tests/support/tempdir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <utility>
#include <utime.h>

using namespace inkwright;
using namespace inkwright::test;

namespace {

// Event pump that only counts its calls, so a test can check that the writer pumped events at
// least once during a copy.
struct NoPump : EventPump
{
    int calls = 0;
    void processEvents() override { ++calls; }
};

// Choices fixed to body mode. The destination is `folder` unless `beside` is set, in which case
// saveToFolder turns false and saveBesideOriginal true, so the two answers never agree.
struct Choices : RenameChoices
{
    QString folder;
    bool beside = false;
    RenameMode renameMode() const override { return RenameMode::Body; }
    bool saveToFolder() const override { return !beside; }
    bool saveBesideOriginal() const override { return beside; }
    QString destinationFolder() const override { return folder; }
};

// Returns the whole file, or an empty array when it cannot be opened, so a missing copy never
// compares equal to the non-empty fixture bytes.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Uses lstat rather than stat, so a symbolic link reports its own mode and owner and not its
// target's. If the call fails, the zero-initialised struct comes back unchanged.
struct stat statusOf(const QString& path)
{
    struct stat st
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// umask can only be read by setting it, so the mask is set to 0 and the old value is put back
// straight away.
mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Collects every report's description, so a failed expectation prints the texts and not only the
// lines.
QStringList descriptions(const test::RecordingErrorReporter& reports)
{
    QStringList result;
    for (const ErrorReport& report : reports.reports) {
        result << report.description;
    }
    return result;
}

class FileRenameTest : public testing::Test
{
protected:
    // Each test starts with an empty out folder as its destination and the source in/letter.docx
    // holding the fixed bytes. The fake's text for that source is one paragraph that begins with a
    // dot.
    void SetUp() override
    {
        choices.folder = dir.mkdir(u"out"_qs);
        source = dir.write(u"in/letter.docx"_qs, bytes);
        word.documents.insert(source, FakeDocument { { u".hidden Title of letter\r"_qs } });
    }

    // Takes the writer as a parameter so a test can pass a subclass. No ledger is given here,
    // unlike the ledger tests further down.
    RenameOutcome rename(const QString& path, int x, ResultWriter& writer)
    {
        RenameServices services { word, choices, reports, writer, PathStyle::Posix,
            CodePage::utf8() };
        return RenameFile(path, x, 0, services);
    }

    // Builds a fresh FileResultWriter for every call, so scratch state never carries over between
    // renames within one test.
    RenameOutcome rename(const QString& path, int x)
    {
        FileResultWriter writer(pump);
        return rename(path, x, writer);
    }

    TempDir dir;
    // The temporary folder the writer works in. Tests check that temp.entries() is empty
    // afterwards, and one test sets TMPDIR back to temp.path().
    ScopedTempFolder temp;
    // The explicit length of 23 keeps the three bytes after the text, including the zero byte,
    // which a constructor reading up to a terminator would stop at.
    const QByteArray bytes = QByteArray("PK\x03\x04 document bytes \x00\x01\x02", 23);
    QString source;
    FakeWordAutomation word;
    Choices choices;
    test::RecordingErrorReporter reports;
    NoPump pump;
};

// The source gets mode 0640 and a fixed modification time, so the copy's mode and time can be
// compared against known values.
TEST_F(FileRenameTest, CopyIsByteIdenticalKeepsTimeAndModeAndLeavesNothingBehind)
{
    ::chmod(QFile::encodeName(source).constData(), 0640);
    const struct utimbuf old
    {
        1000000000, 1000000000
    };
    ::utime(QFile::encodeName(source).constData(), &old);

    // With x = 3 the expected name is the first three words, "hidden Title of", with the source's
    // .docx extension added.
    const RenameOutcome outcome = rename(source, 3);

    EXPECT_TRUE(reports.lines().isEmpty());
    // The leading dot of the name would hide the copy.
    EXPECT_EQ(outcome.target, choices.folder + u"/hidden Title of.docx"_qs);
    EXPECT_EQ(readFile(outcome.target), bytes);
    EXPECT_EQ(readFile(source), bytes);
    const QFileInfo copy(outcome.target);
    EXPECT_EQ(copy.lastModified().toSecsSinceEpoch(), 1000000000);
    // The mask leaves out the execute bits and group write, which the umask may affect. Keeping
    // ReadOther and WriteOther in the mask makes the test fail if the copy became readable or
    // writable by others.
    EXPECT_EQ(copy.permissions()
            & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther
                | QFile::WriteOther),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_TRUE(temp.entries().isEmpty());
    // QDir::Hidden is included so that a leftover dot-named scratch file would also be counted.
    // Exactly one entry means only the copy remains.
    EXPECT_EQ(QDir(choices.folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_GE(pump.calls, 1);
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(outcome.target).constData(), &st), 0);
    // A link count of 1 shows the copy is not also reachable under a second name, such as a
    // scratch name left behind.
    EXPECT_EQ(st.st_nlink, 1u);
}

// Calling createScratchCopy with an empty source is enough to make the scratch folder. The test
// expects exactly one folder in the temporary folder, with no read or search bits for group or
// others.
TEST_F(FileRenameTest, ScratchFolderIsPrivateWhileTheWriterWorks)
{
    FileResultWriter writer(pump);
    writer.createScratchCopy(QString());
    const QStringList folders
        = QDir(temp.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    const QFileInfo folder(temp.path() + u'/' + folders.first());
    EXPECT_EQ(folder.permissions()
            & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther),
        QFile::Permissions());
    // Removes the scratch folder so it does not outlive the test.
    writer.removeScratchCopy();
}

// Where the temporary folder lies on another file system, the copy is written beside its final
// name and renamed there.
TEST_F(FileRenameTest, CopyAcrossFileSystemsIsPublishedWithoutReplacing)
{
    // /dev/shm serves as the second file system; the test is skipped where it is not writable.
    if (!QFileInfo(u"/dev/shm"_qs).isWritable()) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    QTemporaryDir otherFileSystem(u"/dev/shm/inkwright-test-XXXXXX"_qs);
    const QByteArray previous = qgetenv("TMPDIR");
    // TMPDIR points at the other file system only around the rename. It is restored before any
    // expectation runs, so a failing check cannot leave it changed for later tests.
    qputenv("TMPDIR", QFile::encodeName(otherFileSystem.path()));
    // Occupies the first-choice name, to show that publishing on the destination side does not
    // replace an existing file.
    const QString taken = dir.write(u"out/hidden Title of.docx"_qs, "precious");
    const RenameOutcome outcome = rename(source, 3);
    qputenv("TMPDIR", previous);

    EXPECT_EQ(readFile(taken), QByteArray("precious"));
    EXPECT_EQ(outcome.target, choices.folder + u"/hidden Title of!.docx"_qs);
    EXPECT_EQ(readFile(outcome.target), bytes);
    EXPECT_EQ(QDir(choices.folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
    // Nothing may remain in the foreign temporary folder, not even hidden entries.
    EXPECT_TRUE(QDir(otherFileSystem.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

TEST_F(FileRenameTest, ExistingFileIsNeverReplaced)
{
    // The same collision as in the cross-file-system test, here with the temporary folder on the
    // destination's file system.
    const QString taken = dir.write(u"out/hidden Title of.docx"_qs, "precious");
    const RenameOutcome outcome = rename(source, 3);
    EXPECT_EQ(readFile(taken), QByteArray("precious"));
    EXPECT_EQ(outcome.target, choices.folder + u"/hidden Title of!.docx"_qs);
    EXPECT_EQ(readFile(outcome.target), bytes);
}

// A file that appears between the test for a free name and the copy.
struct RacingWriter : FileResultWriter
{
    using FileResultWriter::FileResultWriter;
    // The target at which the race fires. It is cleared once the race has fired, so only the first
    // check of that name races.
    QString raceAt;
    // Creates the file at the moment the check runs and still answers "free". The writer can then
    // only meet the taken name when it publishes, and must move on to the next name without
    // replacing the racer's file.
    bool isTaken(const QString& target) override
    {
        if (target == raceAt) {
            QFile f(target);
            f.open(QIODevice::WriteOnly);
            f.write("racer");
            raceAt.clear();
            return false;
        }
        return FileResultWriter::isTaken(target);
    }
};

// The racer's file must keep its content, the copy must take the "!" name, and no report may be
// made.
TEST_F(FileRenameTest, NameTakenDuringTheCopyCountsAsTaken)
{
    RacingWriter writer(pump);
    writer.raceAt = choices.folder + u"/hidden Title of.docx"_qs;
    const RenameOutcome outcome = rename(source, 3, writer);
    EXPECT_EQ(readFile(choices.folder + u"/hidden Title of.docx"_qs), QByteArray("racer"));
    EXPECT_EQ(outcome.target, choices.folder + u"/hidden Title of!.docx"_qs);
    EXPECT_TRUE(reports.lines().isEmpty());
}

// The link points at a path that does not exist, so a check that follows links would see the name
// as free. The test expects no file at the link's target and the "!" name for the copy.
TEST_F(FileRenameTest, DanglingSymbolicLinkAtTheNameIsNotFollowed)
{
    const QString elsewhere = dir.filePath(u"elsewhere.docx"_qs);
    QFile::link(elsewhere, choices.folder + u"/hidden Title of.docx"_qs);
    const RenameOutcome outcome = rename(source, 3);
    EXPECT_FALSE(QFile::exists(elsewhere));
    EXPECT_EQ(outcome.target, choices.folder + u"/hidden Title of!.docx"_qs);
}

// A destination folder that does not exist: there is no target, exactly one report at 316 is
// expected, and no scratch entry remains.
TEST_F(FileRenameTest, MissingDestinationFolderGivesAReportAndNoFile)
{
    choices.folder = dir.filePath(u"missing"_qs);
    const RenameOutcome outcome = rename(source, 3);
    EXPECT_TRUE(outcome.target.isEmpty());
    EXPECT_EQ(reports.lines(), QList<int> { 316 });
    EXPECT_TRUE(temp.entries().isEmpty());
}

// A FIFO and a folder, both named like documents. If the writer opened the FIFO for reading with
// no writer on the other end, the call would block, so the test only finishes if neither path is
// read.
TEST_F(FileRenameTest, SourceThatIsNotARegularFileIsNeverReadOrCopied)
{
    const QString fifo = dir.filePath(u"in/pipe.docx"_qs);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.mkdir(u"in/folder.docx"_qs);
    for (const QString& path : { fifo, folder }) {
        // Reports are cleared for each path, so each iteration checks only its own lines.
        reports.reports.clear();
        const RenameOutcome outcome = rename(path, 3);
        EXPECT_TRUE(outcome.target.isEmpty());
        EXPECT_TRUE(reports.lines().contains(116));
        EXPECT_TRUE(reports.lines().contains(316));
    }
    EXPECT_TRUE(temp.entries().isEmpty());
}

// Root copying a user's set-user-ID program would otherwise make a program that runs as root.
TEST_F(FileRenameTest, CopyNeverCarriesSetUserIdSetGroupIdOrStickyBits)
{
    // Each mode sets the set-user-ID, set-group-ID or sticky bit, or all of them. The expected
    // mode keeps only the permission bits, masked by the umask: 04755 with umask 022 gives 0755.
    for (const mode_t mode : { 04755, 02750, 01644, 07777 }) {
        ::chmod(QFile::encodeName(source).constData(), mode);
        const RenameOutcome outcome = rename(source, 3);
        ASSERT_FALSE(outcome.target.isEmpty());
        EXPECT_EQ(statusOf(outcome.target).st_mode & 07777, mode & 0777 & ~currentUmask())
            << std::oct << mode;
        // Removing the copy frees the first-choice name, so the next mode is not checked on a "!"
        // name.
        QFile::remove(outcome.target);
    }
}

// The copy published as a second link of the scratch file must not keep the scratch file's
// group where the destination folder gives its files its own.
TEST_F(FileRenameTest, CopyInASetGroupIdFolderHasTheFolderGroup)
{
    const QByteArray folder = QFile::encodeName(choices.folder);
    // The group is taken relative to the effective group ID. Changing the folder to it needs
    // privileges, and the test skips when chown refuses.
    const gid_t otherGroup = ::getegid() + 4242;
    if (::chown(folder.constData(), uid_t(-1), otherGroup) != 0) {
        GTEST_SKIP() << "cannot give the destination folder another group (needs root)";
    }
    ::chmod(folder.constData(), 02775);
    const RenameOutcome outcome = rename(source, 3);
    ASSERT_FALSE(outcome.target.isEmpty());
    EXPECT_EQ(statusOf(outcome.target).st_gid, otherGroup);
    // The copy must take the folder's group but not the set-group-ID bit itself.
    EXPECT_EQ(statusOf(outcome.target).st_mode & S_ISGID, 0u);
}

// A source replaced between its copy and its reading: the name must come from the bytes copied.
struct SwappingWriter : FileResultWriter
{
    using FileResultWriter::FileResultWriter;
    // Bytes written over the source right after the real fill.
    QByteArray replacement;
    // Runs the real fill first and then truncates and rewrites the source. Anything that reads the
    // source path afterwards sees the replacement, not the bytes that were copied.
    void fillScratchCopy(const QString& source) override
    {
        FileResultWriter::fillScratchCopy(source);
        QFile file(source);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(replacement);
    }
};

TEST_F(FileRenameTest, NameComesFromTheBytesThatWereCopied)
{
    // original and other each have their own text in the fake, and swapped starts with the same
    // bytes as original. A name of "Original words" shows the text matched the copied bytes;
    // "Other words" would show it matched the source after the swap.
    const QString original = dir.write(u"known/original.docx"_qs, "original bytes");
    const QString other = dir.write(u"known/other.docx"_qs, "other bytes");
    word.documents.insert(original, FakeDocument { { u"Original words\r"_qs } });
    word.documents.insert(other, FakeDocument { { u"Other words\r"_qs } });
    const QString swapped = dir.write(u"in/swapped.docx"_qs, "original bytes");
    SwappingWriter writer(pump);
    writer.replacement = "other bytes";

    const RenameOutcome outcome = rename(swapped, 2, writer);

    EXPECT_EQ(outcome.target, choices.folder + u"/Original words.docx"_qs);
    EXPECT_EQ(readFile(outcome.target), QByteArray("original bytes"));
}

// The dot of the folder is no extension: the folder must not give the name or its end.
TEST_F(FileRenameTest, SourceWithoutExtensionKeepsItsFolderOutOfTheName)
{
    // The folder "in.v2" contains a dot and the file has none. Splitting the path at its last dot
    // would take ".v2/README" as the extension. With words the name is "Read me"; with an empty
    // text it falls back to "README", still without an extension.
    const QString plain = dir.write(u"in.v2/README"_qs, "text");
    for (const auto& [words, name] : { std::pair { u"Read me first\r"_qs, u"Read me"_qs },
             std::pair { u"\r"_qs, u"README"_qs } }) {
        word.documents.insert(plain, FakeDocument { { words } });
        const RenameOutcome outcome = rename(plain, 2);
        EXPECT_EQ(outcome.target, choices.folder + u'/' + name);
        QFile::remove(outcome.target);
    }
}

// Three unusable TMPDIR values: a missing path, a regular file and a relative path. Each must
// still give a copy without reports, and the missing folder must not be created along the way.
TEST_F(FileRenameTest, UnusableTemporaryFolderFallsBackToTmp)
{
    const QString file = dir.write(u"not-a-folder"_qs, "x");
    for (const QString& unusable : { dir.filePath(u"missing"_qs), file, u"relative"_qs }) {
        qputenv("TMPDIR", QFile::encodeName(unusable));
        const RenameOutcome outcome = rename(source, 3);
        EXPECT_EQ(descriptions(reports), QStringList()) << unusable.toStdString();
        EXPECT_FALSE(outcome.target.isEmpty());
        QFile::remove(outcome.target);
    }
    // Puts TMPDIR back to the scoped temporary folder for the tests that follow.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"missing"_qs)));
}

// A small file system of its own, filled up, as the destination; the temporary folder lies on
// another one, so the copy is written there byte by byte.
TEST_F(FileRenameTest, FullDestinationIsNamedInTheReportAndKeepsNothing)
{
    const QString full = dir.mkdir(u"full"_qs);
    // Mounts a 64 KiB tmpfs on the destination, which needs privileges. The 256 KiB source cannot
    // fit in it.
    if (::mount("tmpfs", QFile::encodeName(full).constData(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << std::strerror(errno);
    }
    choices.folder = full;
    const QString large = dir.write(u"in/large.docx"_qs, QByteArray(256 * 1024, 'x'));
    word.documents.insert(large, FakeDocument { { u"Large\r"_qs } });

    // With x = 1 the intended name is "Large.docx", which the report must name.
    const RenameOutcome outcome = rename(large, 1);
    // The folder is listed before unmounting, because after the unmount the listing would show the
    // empty folder underneath.
    const QStringList left
        = QDir(full).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ::umount(QFile::encodeName(full).constData());

    EXPECT_TRUE(outcome.target.isEmpty());
    ASSERT_FALSE(reports.reports.isEmpty());
    // The report must name the intended destination path and not the scratch path in the temporary
    // folder.
    EXPECT_TRUE(reports.reports.first().description.contains(full + u"/Large.docx"_qs))
        << reports.reports.first().description.toStdString();
    EXPECT_FALSE(reports.reports.first().description.contains(temp.path()));
    EXPECT_EQ(left, QStringList());
}

// A link planted in a folder of another user, pointing at a file that only its folder protects:
// a copy beside the link would hand that user the file and its first words.
TEST_F(FileRenameTest, LinkToAFileOfAnotherOwnerGetsNoCopyInAFolderOfAThirdUser)
{
    // Making links owned by other users needs root, so the test skips for any other user.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "links owned by other users can only be made by root";
    }
    constexpr uid_t Planter = 65534;
    constexpr uid_t Other = 4242;
    struct Case
    {
        const char* what;
        uid_t linkOwner;
        uid_t folderOwner;
        bool copied;
    };
    // Each case gives the link's owner and its folder's owner, and whether a copy is expected. A
    // copy is made only when the link belongs to the running user (0) or lies in the running
    // user's own folder.
    const Case cases[] = {
        { "link and file of one owner", 0, Planter, true },
        { "foreign link in a foreign folder", Planter, Planter, false },
        { "foreign link in a folder of another", Planter, Other, false },
        { "foreign link in the user's own folder", Planter, 0, true },
    };
    // Copies go beside the original, so a copy would land in the same folder as the link.
    choices.beside = true;
    int made = 0;
    for (const Case& c : cases) {
        reports.reports.clear();
        const QString folder = dir.mkdir(u"planted%1"_qs.arg(++made));
        const QString link = folder + u"/link.docx"_qs;
        // The link points at the source. lchown changes the owner of the link itself, not of the
        // source.
        QFile::link(source, link);
        ::lchown(QFile::encodeName(link).constData(), c.linkOwner, uid_t(-1));
        ::chown(QFile::encodeName(folder).constData(), c.folderOwner, uid_t(-1));

        const RenameOutcome outcome = rename(link, 3);

        EXPECT_EQ(!outcome.target.isEmpty(), c.copied) << c.what;
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        // With a copy the folder holds both the link and the copy; without one, only the link.
        EXPECT_EQ(names.size(), c.copied ? 2 : 1) << c.what;
        if (!c.copied) {
            ASSERT_FALSE(reports.reports.isEmpty()) << c.what;
            EXPECT_EQ(reports.reports.first().documentError, DocumentErrorCode::UntrustedLink);
        }
    }
}

} // namespace

namespace {

// Looks at the destination and the temporary folder at the moment a copy is recorded, before
// it has a name.
struct LookingLedger : CopyLedger
{
    QString destination;
    QString temporary;
    QStringList seenInDestination;
    QStringList seenInTemporary;
    QList<std::pair<QString, CopyIdentity>> records;

    // Lists both folders at the moment of recording. Empty lists show the copy has no name in
    // either folder yet. Each call keeps the outcome's target and the identity it was given.
    void recordBeforeNaming(const RenameOutcome& outcome, const CopyIdentity& identity) override
    {
        const auto all = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
        seenInDestination = QDir(destination).entryList(all);
        seenInTemporary = QDir(temporary).entryList(all);
        records << std::pair { outcome.target, identity };
    }
};

} // namespace

// The recorded identity must match a stat of the published file: device, inode, size, modification
// time in nanoseconds, and the SHA-256 of the bytes in hex. Matching device and inode shows the
// recorded copy is the very file that got the name.
TEST_F(FileRenameTest, CopyHasNoNameAnywhereUntilItIsRecordedAndItsRecordNamesTheFileItBecomes)
{
    LookingLedger ledger;
    ledger.destination = choices.folder;
    ledger.temporary = temp.path();
    FileResultWriter writer(pump);
    RenameServices services { word, choices, reports, writer, PathStyle::Posix, CodePage::utf8(),
        &ledger };

    const RenameOutcome outcome = RenameFile(source, 3, 0, services);

    ASSERT_EQ(ledger.records.size(), 1);
    EXPECT_EQ(ledger.seenInDestination, QStringList());
    EXPECT_EQ(ledger.seenInTemporary, QStringList());
    const auto& [recorded, identity] = ledger.records.first();
    EXPECT_EQ(recorded, outcome.target);
    const struct stat copy = statusOf(outcome.target);
    EXPECT_EQ(identity,
        (CopyIdentity { quint64(copy.st_dev), quint64(copy.st_ino), qint64(copy.st_size),
            qint64(copy.st_mtim.tv_sec) * 1'000'000'000 + copy.st_mtim.tv_nsec,
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() }));
}

// A destination reached through a symbolic link is recorded under the folder the link leads to,
// so that a later look at the record never depends on where a link points then.
TEST_F(FileRenameTest, CopyIsRecordedUnderTheFolderItReallyLiesIn)
{
    // The destination is given through a symbolic link. The outcome keeps the path through the
    // link, while the record must use the canonical folder.
    const QString link = dir.filePath(u"link-to-out"_qs);
    ASSERT_TRUE(QFile::link(choices.folder, link));
    const QString real = QFileInfo(choices.folder).canonicalFilePath();
    choices.folder = link;
    LookingLedger ledger;
    FileResultWriter writer(pump);
    RenameServices services { word, choices, reports, writer, PathStyle::Posix, CodePage::utf8(),
        &ledger };

    const RenameOutcome outcome = RenameFile(source, 3, 0, services);

    EXPECT_EQ(outcome.target, link + u"/hidden Title of.docx"_qs);
    ASSERT_EQ(ledger.records.size(), 1);
    EXPECT_EQ(ledger.records.first().first, real + u"/hidden Title of.docx"_qs);
}
