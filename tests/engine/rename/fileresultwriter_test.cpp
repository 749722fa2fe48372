#include "engine/rename/fileresultwriter.h"
#include "engine/rename/renamefile.h"
#include "tests/support/fakewordautomation.h"
#include "tests/support/recordingerrorreporter.h"
#include "tests/support/tempdir.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <utime.h>

using namespace inkwright;
using namespace inkwright::test;

namespace {

struct NoPump : EventPump
{
    int calls = 0;
    void processEvents() override { ++calls; }
};

struct Choices : RenameChoices
{
    QString folder;
    bool beside = false;
    RenameMode renameMode() const override { return RenameMode::Body; }
    bool saveToFolder() const override { return !beside; }
    bool saveBesideOriginal() const override { return beside; }
    QString destinationFolder() const override { return folder; }
};

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FileRenameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        choices.folder = dir.mkdir(u"out"_qs);
        source = dir.write(u"in/letter.docx"_qs, bytes);
        word.documents.insert(source, FakeDocument { { u".hidden Title of letter\r"_qs } });
    }

    RenameOutcome rename(const QString& path, int x, ResultWriter& writer)
    {
        RenameServices services { word, choices, reports, writer, PathStyle::Posix,
            CodePage::utf8() };
        return RenameFile(path, x, 0, services);
    }

    RenameOutcome rename(const QString& path, int x)
    {
        FileResultWriter writer(pump);
        return rename(path, x, writer);
    }

    TempDir dir;
    ScopedTempFolder temp;
    const QByteArray bytes = QByteArray("PK\x03\x04 document bytes \x00\x01\x02", 23);
    QString source;
    FakeWordAutomation word;
    Choices choices;
    test::RecordingErrorReporter reports;
    NoPump pump;
};

TEST_F(FileRenameTest, CopyIsByteIdenticalKeepsTimeAndModeAndLeavesNothingBehind)
{
    ::chmod(QFile::encodeName(source).constData(), 0640);
    const struct utimbuf old
    {
        1000000000, 1000000000
    };
    ::utime(QFile::encodeName(source).constData(), &old);

    const RenameOutcome outcome = rename(source, 3);

    EXPECT_TRUE(reports.lines().isEmpty());
    // The leading dot of the name would hide the copy.
    EXPECT_EQ(outcome.target, choices.folder + u"/hidden Title of.docx"_qs);
    EXPECT_EQ(readFile(outcome.target), bytes);
    EXPECT_EQ(readFile(source), bytes);
    const QFileInfo copy(outcome.target);
    EXPECT_EQ(copy.lastModified().toSecsSinceEpoch(), 1000000000);
    EXPECT_EQ(copy.permissions()
            & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther
                | QFile::WriteOther),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_TRUE(temp.entries().isEmpty());
    EXPECT_EQ(QDir(choices.folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_GE(pump.calls, 1);
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(outcome.target).constData(), &st), 0);
    EXPECT_EQ(st.st_nlink, 1u);
}

TEST_F(FileRenameTest, ScratchFolderIsPrivateWhileTheWriterWorks)
{
    FileResultWriter writer(pump);
    writer.createScratchCopy();
    const QStringList folders
        = QDir(temp.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    const QFileInfo folder(temp.path() + u'/' + folders.first());
    EXPECT_EQ(folder.permissions()
            & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther),
        QFile::Permissions());
    writer.removeScratchCopy();
}

// Where the temporary folder lies on another file system, the copy is written beside its final
// name and renamed there.
TEST_F(FileRenameTest, CopyAcrossFileSystemsIsPublishedWithoutReplacing)
{
    if (!QFileInfo(u"/dev/shm"_qs).isWritable()) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    QTemporaryDir otherFileSystem(u"/dev/shm/inkwright-test-XXXXXX"_qs);
    const QByteArray previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(otherFileSystem.path()));
    const QString taken = dir.write(u"out/hidden Title of.docx"_qs, "precious");
    const RenameOutcome outcome = rename(source, 3);
    qputenv("TMPDIR", previous);

    EXPECT_EQ(readFile(taken), QByteArray("precious"));
    EXPECT_EQ(outcome.target, choices.folder + u"/hidden Title of!.docx"_qs);
    EXPECT_EQ(readFile(outcome.target), bytes);
    EXPECT_EQ(QDir(choices.folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_TRUE(QDir(otherFileSystem.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

TEST_F(FileRenameTest, ExistingFileIsNeverReplaced)
{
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
    QString raceAt;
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

TEST_F(FileRenameTest, NameTakenDuringTheCopyCountsAsTaken)
{
    RacingWriter writer(pump);
    writer.raceAt = choices.folder + u"/hidden Title of.docx"_qs;
    const RenameOutcome outcome = rename(source, 3, writer);
    EXPECT_EQ(readFile(choices.folder + u"/hidden Title of.docx"_qs), QByteArray("racer"));
    EXPECT_EQ(outcome.target, choices.folder + u"/hidden Title of!.docx"_qs);
    EXPECT_TRUE(reports.lines().isEmpty());
}

TEST_F(FileRenameTest, DanglingSymbolicLinkAtTheNameIsNotFollowed)
{
    const QString elsewhere = dir.filePath(u"elsewhere.docx"_qs);
    QFile::link(elsewhere, choices.folder + u"/hidden Title of.docx"_qs);
    const RenameOutcome outcome = rename(source, 3);
    EXPECT_FALSE(QFile::exists(elsewhere));
    EXPECT_EQ(outcome.target, choices.folder + u"/hidden Title of!.docx"_qs);
}

TEST_F(FileRenameTest, MissingDestinationFolderGivesAReportAndNoFile)
{
    choices.folder = dir.filePath(u"missing"_qs);
    const RenameOutcome outcome = rename(source, 3);
    EXPECT_TRUE(outcome.target.isEmpty());
    EXPECT_EQ(reports.lines(), QList<int> { 316 });
    EXPECT_TRUE(temp.entries().isEmpty());
}

TEST_F(FileRenameTest, SourceThatIsNotARegularFileIsNeverReadOrCopied)
{
    const QString fifo = dir.filePath(u"in/pipe.docx"_qs);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.mkdir(u"in/folder.docx"_qs);
    for (const QString& path : { fifo, folder }) {
        reports.reports.clear();
        const RenameOutcome outcome = rename(path, 3);
        EXPECT_TRUE(outcome.target.isEmpty());
        EXPECT_TRUE(reports.lines().contains(116));
        EXPECT_TRUE(reports.lines().contains(316));
    }
    EXPECT_TRUE(temp.entries().isEmpty());
}

TEST_F(FileRenameTest, SourceWithoutExtensionKeepsItsFolderOutOfTheName)
{
    const QString plain = dir.write(u"in.v2/README"_qs, "text");
    word.documents.insert(plain, FakeDocument { { u"Read me first\r"_qs } });
    const RenameOutcome outcome = rename(plain, 2);
    EXPECT_EQ(outcome.target, choices.folder + u"/Read me"_qs);
}

} // namespace
