/*
 * Checks undo of a run. ReadJournalToUndo reads a journal file, and UndoRun reports one UndoStep
 * per copy of the run, removing a copy only when it is still the file the run recorded. renameat2
 * is replaced in this binary so that a test can act between undo's check of a copy and its rename.
 * The cases cover copies that were changed, removed, linked, swapped in or named by an edited row;
 * rows for names found taken or never given; skipped rows; paths that are not UTF-8; version 1
 * journals; and journal files that are not the user's private file.
 */
#include "engine/files/pathbytes.h"
#include "engine/journal/copyfacts.h"
#include "engine/journal/runjournal.h"
#include "engine/journal/undo.h"
#include "runtime/runtimeerror.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace inkwright;
using inkwright::test::TempDir;

namespace {

// Runs once, just before undo's next rename: what another program might do between undo's
// check of a copy and its move aside.
std::function<void()> BeforeNextRename;

} // namespace

// This definition is found before libc's by the dynamic linker, and dlsym(RTLD_NEXT) reaches the
// real one. std::exchange clears the hook before it runs, so each hook runs once and may set
// another hook for the following rename.
extern "C" int renameat2(
    int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) noexcept
{
    using Rename = int (*)(int, const char*, int, const char*, unsigned int);
    // Looked up once, on the first call.
    static const auto real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "renameat2"));
    if (const auto act = std::exchange(BeforeNextRename, nullptr)) {
        act();
    }
    return real(fromFolder, from, toFolder, to, flags);
}

namespace {

// lstat, so a link reports its own status and inode.
struct stat statusOf(const QString& path)
{
    struct stat status
    {
    };
    EXPECT_EQ(::lstat(BytesOfPath(path).constData(), &status), 0) << path.toStdString();
    return status;
}

// A copy of `path` at `twin` with the same bytes and modification time, as `cp -p` makes it.
QString twinOf(const QString& path, const QString& twin)
{
    // Creates the twin's folders first, since QFile::copy makes no folders.
    QDir().mkpath(QFileInfo(twin).path());
    EXPECT_TRUE(QFile::copy(path, twin));
    const struct stat status = statusOf(path);
    // Copies the access and modification times, so the twin differs from the original only in its
    // inode and path.
    const struct timespec times[2] = { status.st_atim, status.st_mtim };
    EXPECT_EQ(::utimensat(AT_FDCWD, BytesOfPath(twin).constData(), times, 0), 0);
    return twin;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // Returns empty when the file cannot be opened, so a missing file compares equal to "".
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class UndoTest : public testing::Test
{
protected:
    // Writes a copy at `relative` and records it as a rename does before naming it.
    QString copy(const QString& relative, const QByteArray& bytes)
    {
        const QString target = dir.write(relative, bytes);
        // DescribeCopy runs after the write, so the row records the copy's current size, time and
        // hash.
        record(target, DescribeCopy(target));
        return target;
    }

    void record(const QString& target, const CopyIdentity& identity)
    {
        journal.recordBeforeNaming(
            { source, target, RenameStatus::Renamed, QFileInfo(target).fileName(), {} }, identity);
    }

    QList<UndoStep> undo() { return undo(journal.path()); }
    QList<UndoStep> undo(const QString& path)
    {
        QList<UndoStep> steps;
        // Steps are collected in the order UndoRun reports them.
        UndoRun(ReadJournalToUndo(path), [&](const UndoStep& step) { steps << step; });
        return steps;
    }

    // The one step of an undo that must report exactly one copy.
    UndoStep undoOne()
    {
        const QList<UndoStep> steps = undo();
        // EXPECT lets the test go on, and value(0) returns a default step when the list is empty.
        EXPECT_EQ(steps.size(), 1);
        return steps.value(0);
    }

    TempDir dir;
    // Every row shares this source, which undo must never touch.
    QString source = dir.write(u"in/source.docx"_qs, "the source's bytes");
    // Members are built in declaration order, so dir exists before source and journal use it.
    RunJournal journal { dir.filePath(u"runs"_qs) };
};

TEST_F(UndoTest, RemovesTheCopiesAsWrittenAndKeepsChangedOnes)
{
    const struct
    {
        const char16_t* name;
        std::function<void(const QString&)> change;
        UndoStep::Result result;
        const char16_t* reason;
    } cases[] = {
        { u"same.docx", [](const QString&) {}, UndoStep::Result::Removed, u"" },
        { u"gone.docx", [](const QString& path) { QFile::remove(path); }, UndoStep::Result::Gone,
            u"already gone" },
        { u"grown.docx",
            [](const QString& path) {
                QFile file(path);
                file.open(QIODevice::Append);
                file.write(" and more");
            },
            UndoStep::Result::Kept, u"its size changed" },
        { u"touched.docx",
            [](const QString& path) {
                // UTIME_OMIT leaves the access time alone. Only the modification time moves, to
                // one second after the epoch.
                const struct timespec times[2] = { { 0, UTIME_OMIT }, { 1, 0 } };
                ::utimensat(AT_FDCWD, BytesOfPath(path).constData(), times, 0);
            },
            UndoStep::Result::Kept, u"its modification time changed" },
        { u"edited.docx",
            [](const QString& path) {
                // Overwrites the first six bytes in place, so the size stays the same, and then
                // restores the time, so only the content differs.
                const struct stat before = statusOf(path);
                QFile file(path);
                file.open(QIODevice::ReadWrite);
                file.write("EDITED");
                file.close();
                const struct timespec times[2] = { before.st_atim, before.st_mtim };
                ::utimensat(AT_FDCWD, BytesOfPath(path).constData(), times, 0);
            },
            UndoStep::Result::Kept, u"its content changed" },
        { u"link.docx",
            [this](const QString& path) {
                // Replaces the copy with a link to the source. The final check confirms the source
                // kept its bytes.
                QFile::remove(path);
                QFile::link(source, path);
            },
            UndoStep::Result::Kept, u"it is a symbolic link" },
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        // Copies are recorded in case order, so the steps come back in the same order.
        c.change(copy(u"out/"_qs + name, name.toUtf8() + "'s own bytes"));
    }
    const QList<UndoStep> steps = undo();
    ASSERT_EQ(steps.size(), std::size(cases));
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString target = dir.filePath(u"out/"_qs + QString::fromUtf16(cases[i].name));
        EXPECT_EQ(steps[i].target, target);
        EXPECT_EQ(steps[i].result, cases[i].result) << i;
        EXPECT_EQ(steps[i].reason, QString::fromUtf16(cases[i].reason)) << i;
        // exists follows links, so isSymLink counts a link left in place as kept.
        EXPECT_EQ(QFileInfo::exists(target) || QFileInfo(target).isSymLink(),
            cases[i].result == UndoStep::Result::Kept)
            << i;
    }
    EXPECT_EQ(readAll(source), "the source's bytes");
}

TEST_F(UndoTest, TheOriginalMovedIntoTheCopysPlaceIsKept)
{
    const QString target = copy(u"out/Annual report.docx"_qs, "the document");
    const QString original = twinOf(target, dir.filePath(u"in/report.docx"_qs));
    // The original has the same bytes and time as the copy but its own inode, so it must be kept
    // as another file.
    ASSERT_EQ(::rename(BytesOfPath(original).constData(), BytesOfPath(target).constData()), 0);

    const UndoStep step = undoOne();
    EXPECT_EQ(step.result, UndoStep::Result::Kept);
    EXPECT_EQ(step.reason, u"it is another file than the run's copy"_qs);
    EXPECT_EQ(readAll(target), "the document");
}

TEST_F(UndoTest, AFolderReplacedByALinkToATwinFolderKeepsTheTwin)
{
    const QString target = copy(u"out/a.docx"_qs, "the document");
    const QString twin = twinOf(target, dir.filePath(u"twin/a.docx"_qs));
    // The real folder is moved aside, and its name now links to a folder holding an identical
    // file. The copy must be kept because its folder is reached through a link.
    ASSERT_TRUE(QDir().rename(dir.filePath(u"out"_qs), dir.filePath(u"moved"_qs)));
    ASSERT_TRUE(QFile::link(dir.filePath(u"twin"_qs), dir.filePath(u"out"_qs)));

    const UndoStep step = undoOne();
    EXPECT_EQ(step.result, UndoStep::Result::Kept);
    EXPECT_EQ(step.reason, u"its folder is reached through a symbolic link"_qs);
    EXPECT_EQ(readAll(twin), "the document");
    EXPECT_TRUE(QFile::exists(dir.filePath(u"moved/a.docx"_qs)));
}

TEST_F(UndoTest, AFileSwappedInDuringTheCheckIsPutBackAndKept)
{
    const QString target = copy(u"out/a.docx"_qs, "the document");
    const QString twin = twinOf(target, dir.filePath(u"in/twin.docx"_qs));
    const ino_t twinInode = statusOf(twin).st_ino;
    // The twin is renamed over the copy just before undo's own rename. Undo must notice, put the
    // file back under its name, and report it as kept.
    BeforeNextRename = [&] {
        ASSERT_EQ(::rename(BytesOfPath(twin).constData(), BytesOfPath(target).constData()), 0);
    };

    const UndoStep step = undoOne();
    EXPECT_EQ(BeforeNextRename, nullptr) << "the swap was made";
    EXPECT_EQ(step.result, UndoStep::Result::Kept);
    EXPECT_EQ(step.reason, u"it was replaced while it was checked"_qs);
    EXPECT_EQ(statusOf(target).st_ino, twinInode);
    // Hidden is included so that a leftover aside file would show in the listing.
    EXPECT_EQ(QDir(dir.filePath(u"out"_qs)).entryList(QDir::Files | QDir::Hidden),
        QStringList { u"a.docx"_qs });
}

TEST_F(UndoTest, AFileThatCannotBeGivenItsNameBackIsNamedWhereItNowIs)
{
    const QString target = copy(u"out/a.docx"_qs, "the document");
    const QString twin = twinOf(target, dir.filePath(u"in/twin.docx"_qs));
    // The first hook swaps the twin in. The second, which runs before the rename back, takes the
    // name with a third file, so the swapped-in file must stay at its aside name and the reason
    // must end with that path.
    BeforeNextRename = [&] {
        ASSERT_EQ(::rename(BytesOfPath(twin).constData(), BytesOfPath(target).constData()), 0);
        BeforeNextRename = [&] { dir.write(u"out/a.docx"_qs, "a third file"); };
    };

    const UndoStep step = undoOne();
    EXPECT_EQ(step.result, UndoStep::Result::Kept);
    const QStringList aside
        = QDir(dir.filePath(u"out"_qs))
              .entryList({ u".inkwright-undo-*"_qs }, QDir::Files | QDir::Hidden);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(step.reason.startsWith(u"it was replaced while it was checked; the file could not "
                                       "be given its name back"_qs))
        << step.reason.toStdString();
    EXPECT_TRUE(step.reason.endsWith(dir.filePath(u"out/"_qs + aside[0])))
        << step.reason.toStdString();
    EXPECT_EQ(readAll(dir.filePath(u"out/"_qs + aside[0])), "the document");
}

TEST_F(UndoTest, AForgedRowNamingAnotherFileWithTheSameBytesIsKept)
{
    // The bytes only give the file recognisable content. The row is then edited to name another
    // file with the same bytes and time.
    const QString target = copy(u"out/a.docx"_qs, "root:x:0:0:root:/root:/bin/bash\n");
    const QString system = twinOf(target, dir.filePath(u"etc/passwd"_qs));
    QByteArray text = readAll(journal.path());
    text.replace(BytesOfPath(target), BytesOfPath(system));
    QFile forged(journal.path());
    // Truncating keeps the file and its mode, so the edited journal still passes the check for a
    // private file.
    ASSERT_TRUE(forged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    forged.write(text);
    forged.close();

    const UndoStep step = undoOne();
    EXPECT_EQ(step.target, system);
    EXPECT_EQ(step.result, UndoStep::Result::Kept);
    EXPECT_EQ(readAll(system), "root:x:0:0:root:/root:/bin/bash\n");
}

TEST_F(UndoTest, ANameFoundTakenIsNotReportedAndItsFileIsKept)
{
    const QString taken = dir.write(u"out/A.docx"_qs, "someone else's");
    const QString target = dir.write(u"out/A!.docx"_qs, "the document");
    const CopyIdentity identity = DescribeCopy(target);
    // Both rows carry the identity of A!.docx, while A.docx holds other bytes. Only A!.docx must
    // be reported, and CopiesOf must count one copy.
    record(taken, identity);
    record(target, identity);

    const UndoStep step = undoOne();
    EXPECT_EQ(step.target, target);
    EXPECT_EQ(step.result, UndoStep::Result::Removed);
    EXPECT_EQ(readAll(taken), "someone else's");
    EXPECT_EQ(CopiesOf(ReadJournalToUndo(journal.path())), 1);
}

// A copy recorded under a name it then could not be given (a full disk at the link): the next
// document's copy took that name and is the one undo finds there, with no word of the first.
TEST_F(UndoTest, ACopyNeverGivenItsNameIsNotReportedWhenALaterCopyTookIt)
{
    const QString target = dir.filePath(u"out/A.docx"_qs);
    // An identity no real file has, recorded before a real copy takes the same name. Only the
    // later row must be reported.
    record(target, CopyIdentity { 1, 2, 3, 4, QByteArray(64, 'a') });
    copy(u"out/A.docx"_qs, "the later document");

    const UndoStep step = undoOne();
    EXPECT_EQ(step.target, target);
    EXPECT_EQ(step.result, UndoStep::Result::Removed);
    EXPECT_EQ(CopiesOf(ReadJournalToUndo(journal.path())), 1);
}

// A resumed run names the copies an earlier run made; undoing it must leave them to that run.
TEST_F(UndoTest, ACopySkippedByAResumedRunIsNeitherRemovedNorCounted)
{
    const QString earlier = dir.write(u"out/Earlier.docx"_qs, "an earlier run's copy");
    // A skipped row names an earlier run's copy. Undo must leave it alone and not count it.
    journal.record(
        { dir.filePath(u"in/other.docx"_qs), earlier, RenameStatus::Skipped, u"Earlier"_qs, {} });
    const QString target = copy(u"out/Made.docx"_qs, "this run's copy");

    const UndoStep step = undoOne();
    EXPECT_EQ(step.target, target);
    EXPECT_EQ(step.result, UndoStep::Result::Removed);
    EXPECT_EQ(readAll(earlier), "an earlier run's copy");
    EXPECT_EQ(CopiesOf(ReadJournalToUndo(journal.path())), 1);
}

TEST_F(UndoTest, ACopyWhosePathIsNotUtf8IsRemoved)
{
    // The name holds a byte that is not UTF-8 and an escape character, so the file is made and
    // later checked through its raw bytes.
    const QString target = PathFromBytes(BytesOfPath(dir.mkdir(u"out"_qs)) + "/caf\xE9\x1b.docx");
    const int fd = ::open(BytesOfPath(target).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "bytes", 5), 5);
    ::close(fd);
    record(target, DescribeCopy(target));

    const UndoStep step = undoOne();
    EXPECT_EQ(step.target, target);
    EXPECT_EQ(step.result, UndoStep::Result::Removed);
    EXPECT_NE(::access(BytesOfPath(target).constData(), F_OK), 0);
}

TEST_F(UndoTest, VersionOneJournalsAreUndoneByTheirBytes)
{
    const QString same = dir.write(u"out/same.docx"_qs, "same");
    const QString changed = dir.write(u"out/changed.docx"_qs, "changed");
    // A version 1 journal written by hand carries no device or inode, so only size, time and hash
    // identify each copy.
    QByteArray text = "source\ttarget\tstatus\twords\treason\tsize\tmtime_ns\tsha256\n";
    for (const QString& target : { same, changed }) {
        const CopyIdentity copy = DescribeCopy(target);
        text += "/in/a.docx\t" + target.toUtf8() + "\trenamed\tw\t\t"
            + QByteArray::number(copy.size) + '\t' + QByteArray::number(copy.modifiedNs) + '\t'
            + copy.sha256 + '\n';
    }
    // Same length, other bytes, so this copy must be kept.
    dir.write(u"out/changed.docx"_qs, "CHANGED");
    const QString old = dir.write(u"old.tsv"_qs, text);
    // Made owner-only, so the journal passes the check for a private file.
    QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner);

    const QList<UndoStep> steps = undo(old);
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps[0].result, UndoStep::Result::Removed);
    EXPECT_EQ(steps[1].result, UndoStep::Result::Kept);
    EXPECT_FALSE(QFile::exists(same));
    EXPECT_EQ(readAll(changed), "CHANGED");
}

TEST_F(UndoTest, AJournalThatIsNotTheUsersOwnPrivateFileIsRefused)
{
    const QString target = copy(u"out/a.docx"_qs, "the document");
    // Each copy is set to owner read and write, so the test cases differ only in the one property
    // each one changes.
    const auto journalCopy = [&](const QString& name) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(QFile::copy(journal.path(), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    };
    const QString readable = journalCopy(u"readable.tsv"_qs);
    QFile::setPermissions(
        readable, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const QString link = dir.filePath(u"link.tsv"_qs);
    ASSERT_TRUE(QFile::link(journal.path(), link));
    QString foreign = u"/etc/passwd"_qs;
    // When run as root, files owned by root are the user's own, so a copy given to another uid is
    // used in their place.
    if (::geteuid() == 0) {
        foreign = journalCopy(u"foreign.tsv"_qs);
        ASSERT_EQ(::chown(BytesOfPath(foreign).constData(), 65534, 65534), 0);
    }
    const struct
    {
        QString path;
        const char16_t* reason;
    } cases[] = {
        { readable, u"other users may read or change it (mode 644, a journal is 600)" },
        { link, u"it is a symbolic link" },
        { foreign, u"it belongs to another user" },
        { dir.filePath(u"runs"_qs), u"not a regular file" },
    };
    for (const auto& c : cases) {
        try {
            undo(c.path);
            ADD_FAILURE() << c.path.toStdString();
        } catch (const RunTimeError& error) {
            // The message must start with the journal's path and end with the reason it was
            // refused.
            EXPECT_TRUE(error.description().startsWith(c.path))
                << error.description().toStdString();
            EXPECT_TRUE(error.description().endsWith(QString::fromUtf16(c.reason)))
                << error.description().toStdString();
        }
    }
    // No refused journal removed anything, while a private copy of the same journal removes the
    // copy.
    EXPECT_EQ(readAll(target), "the document");
    EXPECT_EQ(undo(journalCopy(u"private.tsv"_qs)).value(0).result, UndoStep::Result::Removed);
}

} // namespace
