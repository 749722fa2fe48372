/*
 * Runs the rename command in process on in-memory standard streams with a fake reader, and checks
 * what it prints, copies, journals and returns. The cases cover usage errors, dry runs, failures,
 * lists, undo, resume, reports and terminal output. Command plugs three QBuffers into
 * CommandStreams and gives RunRenameCommand a factory that counts readers and copies one shared
 * fake. RenameCommandTest adds a temporary folder, a watched temporary folder and an
 * XDG_STATE_HOME inside the test, so NewestJournal(RunsFolder()) finds only this test's runs. A
 * last group takes away the state folder or limits file size, to show how a journal that cannot be
 * kept stops the run.
 */
#include "cli/renamecommand.h"
#include "engine/files/pathbytes.h"
#include "engine/journal/journalformat.h"
#include "engine/journal/runjournal.h"
#include "engine/journal/runsfolder.h"
#include "engine/journal/undonemark.h"
#include "tests/support/fakewordautomation.h"
#include "tests/support/tempdir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace inkwright;
using namespace inkwright::test;

namespace {

// A labelled set of arguments that the command must refuse as bad usage.
struct UsageCase
{
    const char* what;
    QStringList arguments;
};

// Lets gtest show each case by its label.
void PrintTo(const UsageCase& c, std::ostream* os)
{
    *os << c.what;
}

class BadUsageTest : public testing::TestWithParam<UsageCase>
{
};

// Runs the command on in-memory streams, each worker with its own copy of `word`.
struct Command
{
    // The one fake that every reader copies. Documents added to it before run() are what each
    // reader sees.
    FakeWordAutomation word;
    QByteArray in;
    QByteArray out;
    QByteArray err;
    // Tells the command its streams are a terminal. When true, error output gets progress lines
    // and a summary.
    bool terminal = false;
    // Standard output takes what is written; false: every write to it fails.
    bool outWritable = true;
    // Counts the readers the factory made, so a test can tell whether the command got as far as
    // reading.
    int readersMade = 0;

    int run(const QStringList& arguments)
    {
        QBuffer inBuffer(&in);
        QBuffer outBuffer(&out);
        QBuffer errBuffer(&err);
        inBuffer.open(QIODevice::ReadOnly);
        // Opening standard output read-only is how outWritable = false makes every write to it
        // fail.
        outBuffer.open(outWritable ? QIODevice::WriteOnly : QIODevice::ReadOnly);
        errBuffer.open(QIODevice::WriteOnly);
        const CommandStreams streams { inBuffer, outBuffer, errBuffer, terminal };
        // The engine asked for is ignored. Each call returns a fresh copy of word and counts it.
        return RunRenameCommand(arguments, streams, [this](WordEngine) {
            ++readersMade;
            return std::make_unique<FakeWordAutomation>(word);
        });
    }
};

TEST_P(BadUsageTest, IsRefusedWithStatusTwoAndTheUsage)
{
    Command command;
    // Each bad usage returns ExitUsage, prints the usage on error output, prints nothing on
    // standard output and makes no reader.
    EXPECT_EQ(command.run(GetParam().arguments), ExitUsage);
    EXPECT_TRUE(command.err.contains("Usage: inkwright-rename"));
    EXPECT_TRUE(command.out.isEmpty());
    EXPECT_EQ(command.readersMade, 0);
}

// A complete valid command line, so UnknownOption differs from it only by --force.
const QStringList Ok
    = { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"a.docx"_qs };

// Mode 6 is out of range, and "three" and "3e10" show that words must be a plain integer that fits
// in 32 bits. --page goes only with mode page, named five here, and mode page needs --page.
INSTANTIATE_TEST_SUITE_P(Cases, BadUsageTest,
    testing::Values(UsageCase { "NoArguments", {} },
        UsageCase { "NoMode", { u"--words"_qs, u"3"_qs, u"--beside"_qs, u"a.docx"_qs } },
        UsageCase { "ModeOutOfRange",
            { u"--mode"_qs, u"6"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"a.docx"_qs } },
        UsageCase { "WordsNotNumeric",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"three"_qs, u"--beside"_qs, u"a.docx"_qs } },
        UsageCase { "WordsBeyond32Bits",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3e10"_qs, u"--beside"_qs, u"a.docx"_qs } },
        UsageCase { "PageWithoutModeFive",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--page"_qs, u"2"_qs, u"--beside"_qs,
                u"a.docx"_qs } },
        UsageCase { "ModeFiveWithoutPage",
            { u"--mode"_qs, u"page"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"a.docx"_qs } },
        UsageCase { "BothDestinations",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"--to"_qs, u"/tmp"_qs,
                u"a.docx"_qs } },
        UsageCase {
            "NoDestination", { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"a.docx"_qs } },
        UsageCase { "NoFiles", { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs } },
        UsageCase { "UnknownOption", Ok + QStringList { u"--force"_qs } },
        UsageCase { "ToWithoutFolder",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"a.docx"_qs, u"--to"_qs } }));

// Points $XDG_STATE_HOME at a folder of the test, so the run journals land there.
class ScopedStateHome
{
public:
    // The previous value is kept so the destructor can put it back.
    explicit ScopedStateHome(const QString& path)
        : m_previous(qgetenv("XDG_STATE_HOME"))
    {
        qputenv("XDG_STATE_HOME", QFile::encodeName(path));
    }
    // Restored when the fixture is destroyed, so later tests see the old state home.
    ~ScopedStateHome() { qputenv("XDG_STATE_HOME", m_previous); }
    ScopedStateHome(const ScopedStateHome&) = delete;
    ScopedStateHome& operator=(const ScopedStateHome&) = delete;

private:
    QByteArray m_previous;
};

class RenameCommandTest : public testing::Test
{
protected:
    int run(const QStringList& arguments) { return command.run(arguments); }

    QString document(const QString& name, const QString& text)
    {
        // Writes a small file whose bytes name it, and tells the fake what text reading that path
        // gives. The fake's text, not the file's bytes, decides the new name.
        const QString path = dir.write(u"in/"_qs + name, "bytes of " + name.toUtf8());
        command.word.documents.insert(path, FakeDocument { { text } });
        return path;
    }

    QString text(const QByteArray& bytes) const { return QString::fromUtf8(bytes); }

    QList<JournalRow> journal() const
    {
        // Reads the newest journal in this test's runs folder. With none, or one that cannot be
        // opened, it gives no rows.
        QFile file(NewestJournal(RunsFolder()));
        return file.open(QIODevice::ReadOnly) ? ParseJournal(file.readAll(), file.fileName()).rows
                                              : QList<JournalRow>();
    }

    TempDir dir;
    ScopedTempFolder temp;
    ScopedStateHome state { dir.filePath(u"state"_qs) };
    Command command;
    const QByteArray& out = command.out;
    const QByteArray& err = command.err;
};

TEST_F(RenameCommandTest, CopiesEveryFileAndPrintsOneLineEach)
{
    const QString a = document(u"a.docx"_qs, u"Quarterly report on sales\r"_qs);
    const QString b = document(u"b.odt"_qs, u"Quarterly report again\r"_qs);
    const QString outDir = dir.mkdir(u"out"_qs);
    // Two words of "Quarterly report on sales" and of "Quarterly report again" are both "Quarterly
    // report". The names do not clash because the extensions keep their own: .docx and .odt.
    EXPECT_EQ(run({ u"--mode"_qs, u"body"_qs, u"--words"_qs, u"2"_qs, u"--to"_qs, outDir, a, b }),
        ExitSuccess);
    EXPECT_EQ(text(out),
        a + u" -> "_qs + outDir + u"/Quarterly report.docx\n"_qs + b + u" -> "_qs + outDir
            + u"/Quarterly report.odt\n"_qs);
    EXPECT_TRUE(err.isEmpty());
    EXPECT_TRUE(QFile::exists(outDir + u"/Quarterly report.odt"_qs));
}

TEST_F(RenameCommandTest, DryRunReservesNamesAndWritesNothing)
{
    const QString a = document(u"a.docx"_qs, u"Same title\r"_qs);
    const QString b = document(u"b.docx"_qs, u"Same title\r"_qs);
    const QString report = dir.filePath(u"report.tsv"_qs);
    // A dry run beside the originals still reserves names in their folder, so the second "Same
    // title" gets a "!" although no file is written.
    EXPECT_EQ(run({ u"--mode"_qs, u"0"_qs, u"--words"_qs, u"2"_qs, u"--beside"_qs, u"--dry-run"_qs,
                  u"--jobs"_qs, u"2"_qs, u"--report"_qs, report, a, b }),
        ExitSuccess);
    const QString folder = dir.filePath(u"in"_qs);
    EXPECT_EQ(text(out),
        a + u" -> "_qs + folder + u"/Same title.docx\n"_qs + b + u" -> "_qs + folder
            + u"/Same title!.docx\n"_qs);
    // Only the two originals are in the folder, hidden files included.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_TRUE(temp.entries().isEmpty());
    // A dry run keeps no journal, but its report is written in journal form, and its rows carry no
    // copy facts.
    EXPECT_TRUE(NewestJournal(RunsFolder()).isEmpty());
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<JournalRow> rows = ParseJournal(file.readAll(), report).rows;
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].target, folder + u"/Same title!.docx"_qs);
    EXPECT_EQ(rows[1].status, u"renamed"_qs);
    EXPECT_EQ(rows[1].copy, std::nullopt);
}

TEST_F(RenameCommandTest, EachFailedDocumentGetsOnePlainLine)
{
    const QString a = document(u"a.docx"_qs, u"Some words\r"_qs);
    const QString secret = dir.write(u"in/secret.docx"_qs, "x");
    // The fake refuses this path as encrypted. few.docx has one word where two are asked.
    command.word.refusedDocuments.insert(secret, DocumentErrorCode::Encrypted);
    const QString few = document(u"few.docx"_qs, u"one\r"_qs);
    const QString outDir = dir.mkdir(u"out"_qs);
    EXPECT_EQ(
        run({ u"--mode"_qs, u"0"_qs, u"--words"_qs, u"2"_qs, u"--to"_qs, outDir, a, secret, few }),
        ExitSomeFailed);
    // Only the encrypted file prints a line on error output. few.docx is copied under its own name
    // and says nothing there.
    EXPECT_EQ(text(err), u"inkwright-rename: "_qs + secret + u": encrypted\n"_qs);
    EXPECT_TRUE(QFile::exists(outDir + u"/secret.docx"_qs));
    EXPECT_TRUE(QFile::exists(outDir + u"/few.docx"_qs));

    const QList<JournalRow> rows = journal();
    ASSERT_EQ(rows.size(), 3);
    // Rows follow the order of the arguments, and every row carries copy facts, the failed one
    // included.
    const char16_t* statuses[] = { u"renamed", u"failed", u"own-name" };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].status, QString::fromUtf16(statuses[i]));
        EXPECT_TRUE(rows[i].copy.has_value());
    }
    EXPECT_EQ(rows[0].words, u"Some words"_qs);
    EXPECT_EQ(rows[1].reason, u"encrypted"_qs);
}

TEST_F(RenameCommandTest, MissingFolderFailsEveryFileWithoutCopy)
{
    const QString a = document(u"a.docx"_qs, u"Some words\r"_qs);
    const QString b = document(u"b.docx"_qs, u"Other words\r"_qs);
    // The folder dir/none does not exist. Each file fails with a "Cannot create" line, standard
    // output shows "(no copy)", and no plea to send email appears.
    EXPECT_EQ(run({ u"--mode"_qs, u"0"_qs, u"--words"_qs, u"1"_qs, u"--to"_qs,
                  dir.filePath(u"none"_qs), a, b }),
        ExitSomeFailed);
    const QStringList lines = text(err).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(u"inkwright-rename: "_qs + a + u": Cannot create "_qs))
        << qPrintable(lines[0]);
    EXPECT_FALSE(err.contains("Please email"));
    EXPECT_TRUE(text(out).contains(a + u" -> (no copy)"_qs));
}

TEST_F(RenameCommandTest, VerboseAddsEveryStepWithItsStatement)
{
    const QString path = dir.write(u"in/unknown.docx"_qs, "x");
    // The path is not in the fake, so reading fails. --verbose adds five lines after the failure
    // line, each giving a step and where it was.
    EXPECT_EQ(run({ u"--mode"_qs, u"0"_qs, u"--words"_qs, u"1"_qs, u"--to"_qs, dir.mkdir(u"out"_qs),
                  u"--verbose"_qs, path }),
        ExitSomeFailed);
    const QStringList lines = text(err).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + 5);
    EXPECT_TRUE(
        lines[1].contains(u"Quillmere2021/08/31.Word1.RenameFile at line 120: Cannot open"_qs))
        << qPrintable(lines[1]);
    EXPECT_TRUE(lines[2].contains(u"at line 126: Object variable"_qs));
}

TEST_F(RenameCommandTest, ControlCharactersAndBackslashesAreEscapedUnlessNullSeparated)
{
    // The name holds a newline, a backslash, a tab and the byte 0x01.
    const QString odd = document(u"a\nb\\c\td\x01.docx"_qs, u"Title\r"_qs);
    const QString outDir = dir.mkdir(u"out"_qs);
    const QStringList arguments { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"1"_qs, u"--to"_qs, outDir,
        odd };
    EXPECT_EQ(run(arguments), ExitSuccess);
    const QByteArray folder = QFile::encodeName(dir.filePath(u"in/"_qs));
    // Plain output escapes them as \n, \\, \t and \x01, so each record stays on one line.
    EXPECT_EQ(
        out, folder + "a\\nb\\\\c\\td\\x01.docx -> " + QFile::encodeName(outDir) + "/Title.docx\n");

    command.out.clear();
    // With -0 the same path is printed raw and the record ends in NUL. The target is Title!.docx
    // because the first run's Title.docx is still there.
    EXPECT_EQ(run(arguments + QStringList { u"-0"_qs }), ExitSuccess);
    EXPECT_EQ(out,
        folder + "a\nb\\c\td\x01.docx -> " + QFile::encodeName(outDir) + "/Title!.docx" + '\0');
}

TEST_F(RenameCommandTest, FilesFromStandardInputOneALineOrNulSeparated)
{
    const QString a = document(u"a.docx"_qs, u"Alpha\r"_qs);
    const QString b = document(u"b\nc.docx"_qs, u"Beta\r"_qs);
    const QString outDir = dir.mkdir(u"out"_qs);
    // Two NUL-terminated paths on standard input, one with a newline in its name, read with
    // --null.
    command.in = QFile::encodeName(a) + '\0' + QFile::encodeName(b) + '\0';
    EXPECT_EQ(run({ u"--mode"_qs, u"0"_qs, u"--words"_qs, u"1"_qs, u"--to"_qs, outDir,
                  u"--files-from"_qs, u"-"_qs, u"--null"_qs }),
        ExitSuccess);
    EXPECT_TRUE(QFile::exists(outDir + u"/Alpha.docx"_qs));
    EXPECT_TRUE(QFile::exists(outDir + u"/Beta.docx"_qs));

    // A list with an empty line after its path gives one record only. The name Alpha!.docx shows
    // that the copy from the run above still holds Alpha.docx.
    const QString list = dir.write(u"list.txt"_qs, QFile::encodeName(a) + "\n\n");
    command.out.clear();
    EXPECT_EQ(run({ u"--mode"_qs, u"0"_qs, u"--words"_qs, u"1"_qs, u"--to"_qs, outDir,
                  u"--files-from="_qs + list }),
        ExitSuccess);
    EXPECT_EQ(text(out), a + u" -> "_qs + outDir + u"/Alpha!.docx\n"_qs);
}

TEST_F(RenameCommandTest, NameThatIsNotUtf8IsRefusedAndNoOtherFileIsCopied)
{
    // The name that a lossy reading of caf\xE9.docx would give.
    document(u"caf\uFFFD.docx"_qs, u"Wrong file\r"_qs);
    // The file is made with open(2) so that its name keeps the raw byte 0xE9, which on its own is
    // not UTF-8.
    const QByteArray rawBytes = QFile::encodeName(dir.filePath(u"in/"_qs)) + "caf\xE9.docx";
    const int fd = ::open(rawBytes.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // PathFromBytes gives a string that still stands for those exact bytes, so the command is
    // handed the real name.
    const QString raw = PathFromBytes(rawBytes);
    const QString outDir = dir.mkdir(u"out"_qs);
    const QString after = document(u"after.docx"_qs, u"After\r"_qs);
    EXPECT_EQ(
        run({ u"--mode"_qs, u"0"_qs, u"--words"_qs, u"1"_qs, u"--to"_qs, outDir, raw, after }),
        ExitSomeFailed);
    // The raw name is refused with its byte escaped. The "Wrong file" a lossy decoding would have
    // reached is never copied, while the file after it is.
    EXPECT_EQ(QDir(outDir).entryList(QDir::Files), QStringList { u"After.docx"_qs });
    EXPECT_EQ(err,
        "inkwright-rename: " + QFile::encodeName(dir.filePath(u"in/"_qs))
            + "caf\\xe9.docx: the name is not valid UTF-8; the file was left alone\n");
    EXPECT_TRUE(out.startsWith(
        QFile::encodeName(dir.filePath(u"in/"_qs)) + "caf\\xe9.docx -> (no copy)\n"));
}

TEST_F(RenameCommandTest, ParallelRunGivesTheNamesOfTheSequentialRun)
{
    QStringList files;
    // Forty documents: every third one (i = 0, 3, ..., 39) is "Same title", 14 in all. The rest
    // are "Title" followed by i % 5.
    for (int i = 0; i < 40; ++i) {
        files << document(u"doc%1.docx"_qs.arg(i, 2, 10, QChar(u'0')),
            i % 3 == 0 ? u"Same title\r"_qs : u"Title %1\r"_qs.arg(i % 5));
    }
    const auto namesWith = [&](const QString& jobs) {
        const QString outDir = dir.mkdir(u"out"_qs + jobs);
        command.out.clear();
        EXPECT_EQ(run(QStringList { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"2"_qs, u"--to"_qs,
                          outDir, u"--jobs"_qs, jobs }
                      + files),
            ExitSuccess);
        // The output folder differs per job count, so it is replaced by OUT before the texts are
        // compared.
        return text(out).replace(outDir, u"OUT"_qs);
    };
    const QString sequential = namesWith(u"1"_qs);
    // The fourteenth "Same title" gets 13 "!". "Title 1" goes to i = 1, 11, 16, 26 and 31, so the
    // fifth of these gets four.
    EXPECT_TRUE(sequential.contains(u"OUT/Same title!!!!!!!!!!!!!.docx"_qs));
    EXPECT_TRUE(sequential.contains(u"OUT/Title 1!!!!.docx"_qs));
    for (const char16_t* jobs : { u"2", u"3", u"8" }) {
        EXPECT_EQ(namesWith(QString::fromUtf16(jobs)), sequential)
            << QString::fromUtf16(jobs).toStdString();
    }
}

TEST_F(RenameCommandTest, UndoRemovesTheCopiesOfTheNewestRun)
{
    const QString a = document(u"a.docx"_qs, u"Alpha\r"_qs);
    const QString b = document(u"b.docx"_qs, u"Beta\r"_qs);
    const QString c = document(u"c.docx"_qs, u"Gamma\r"_qs);
    const QString outDir = dir.mkdir(u"out"_qs);
    ASSERT_EQ(run({ u"--mode"_qs, u"0"_qs, u"--words"_qs, u"1"_qs, u"--to"_qs, outDir, a, b, c }),
        ExitSuccess);
    // Beta's copy is deleted and Gamma's grows, so undo finds one copy gone and one that no longer
    // matches its journal row.
    QFile::remove(outDir + u"/Beta.docx"_qs);
    QFile changed(outDir + u"/Gamma.docx"_qs);
    ASSERT_TRUE(changed.open(QIODevice::Append));
    changed.write("more");
    changed.close();

    command.out.clear();
    // Undo removes Alpha, reports Beta as gone, keeps Gamma with its reason on error output and
    // returns ExitSomeFailed. The originals are untouched, and the journal is still marked as
    // undone.
    EXPECT_EQ(run({ u"--undo"_qs }), ExitSomeFailed);
    EXPECT_EQ(text(out),
        u"removed "_qs + outDir + u"/Alpha.docx\ngone "_qs + outDir + u"/Beta.docx\n"_qs);
    EXPECT_EQ(text(err), u"kept "_qs + outDir + u"/Gamma.docx: its size changed\n"_qs);
    EXPECT_TRUE(QFile::exists(changed.fileName()));
    EXPECT_TRUE(QFile::exists(a) && QFile::exists(b) && QFile::exists(c));
    EXPECT_TRUE(IsUndone(NewestJournal(RunsFolder()))) << "the window does not offer it again";

    // Once Gamma is removed too, undoing that journal by its path again finds every copy gone and
    // succeeds.
    QFile::remove(changed.fileName());
    command.out.clear();
    command.err.clear();
    EXPECT_EQ(run({ u"--undo"_qs, NewestJournal(RunsFolder()) }), ExitSuccess);
    EXPECT_EQ(text(out),
        u"gone "_qs + outDir + u"/Alpha.docx\ngone "_qs + outDir + u"/Beta.docx\ngone "_qs + outDir
            + u"/Gamma.docx\n"_qs);
}

TEST_F(RenameCommandTest, ResumeSkipsWhatWasCopiedAndRefusesAJournalOthersCouldChange)
{
    const QString a = document(u"a.docx"_qs, u"Alpha\r"_qs);
    const QString b = document(u"b.docx"_qs, u"Beta\r"_qs);
    const QString outDir = dir.mkdir(u"out"_qs);
    // A first run copies only a, and leaves a journal that holds it.
    ASSERT_EQ(run({ u"--mode=0"_qs, u"--words=1"_qs, u"--to"_qs, outDir, a }), ExitSuccess);
    const QString journal = NewestJournal(RunsFolder());

    command.out.clear();
    // The folder is given with a trailing slash, yet resume must still match the journal's target
    // outDir/Alpha.docx and skip it.
    const QStringList resumed { u"--mode=0"_qs, u"--words=1"_qs, u"--to"_qs, outDir + u'/',
        u"--resume"_qs, u"--report=-"_qs, a, b };
    EXPECT_EQ(run(resumed), ExitSuccess) << err.constData();
    const QList<JournalRow> report = ParseJournal(out, u"report"_qs).rows;
    ASSERT_EQ(report.size(), 2);
    EXPECT_EQ(report[0].status, u"skipped"_qs);
    EXPECT_EQ(report[0].target, outDir + u"/Alpha.docx"_qs);
    EXPECT_EQ(report[0].reason, u"already copied as "_qs + outDir + u"/Alpha.docx"_qs);
    EXPECT_EQ(report[1].status, u"renamed"_qs);
    EXPECT_EQ(
        QDir(outDir).entryList(QDir::Files), QStringList({ u"Alpha.docx"_qs, u"Beta.docx"_qs }));

    // With these permissions on the journal, resume refuses it. The run fails with a message
    // naming the runs folder and makes no further copy.
    ASSERT_TRUE(
        QFile::setPermissions(journal, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    command.out.clear();
    EXPECT_EQ(run(resumed), ExitSomeFailed);
    EXPECT_TRUE(text(err).contains(u"; --resume reads every journal in "_qs + RunsFolder()))
        << err.constData();
    EXPECT_EQ(QDir(outDir).entryList(QDir::Files).size(), 2);
}

TEST_F(RenameCommandTest, TerminalShowsProgressAndSummaryUnlessQuiet)
{
    const QString a = document(u"a.docx"_qs, u"Alpha beta\r"_qs);
    const QString b = document(u"b.docx"_qs, u"Alpha\r"_qs);
    // c is not in the fake, so opening it fails.
    const QString c = dir.write(u"in/c.docx"_qs, "x");
    const QString outDir = dir.mkdir(u"out"_qs);
    // As a terminal, error output gets progress lines, each rewritten in place with a carriage
    // return and erase-line, and then a summary.
    command.terminal = true;
    EXPECT_EQ(run({ u"--mode"_qs, u"0"_qs, u"--words"_qs, u"2"_qs, u"--to"_qs, outDir, a, b, c }),
        ExitSomeFailed);
    EXPECT_TRUE(err.contains("\r\x1b[K3 / 3")) << err.constData();
    // a gives two words, b has one word where two are asked and keeps its own name, and c fails:
    // one of each.
    EXPECT_TRUE(err.endsWith("\r\x1b[K3 documents: 1 renamed, 1 under their own names, 1 failed\n"))
        << err.constData();
    EXPECT_EQ(out.count('\n'), 3);

    command.out.clear();
    command.err.clear();
    // -q drops the records, the progress and the summary, leaving only the failure line.
    EXPECT_EQ(
        run({ u"--mode"_qs, u"0"_qs, u"--words"_qs, u"2"_qs, u"--to"_qs, outDir, u"-q"_qs, a, c }),
        ExitSomeFailed);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(err,
        "inkwright-rename: " + QFile::encodeName(c) + ": Cannot open " + QFile::encodeName(c)
            + ".\n");
}

TEST_F(RenameCommandTest, ReportNamingAFileThatExistsIsRefusedBeforeAnyWork)
{
    const QString a = document(u"a.docx"_qs, u"Alpha\r"_qs);
    const QString b = document(u"b.docx"_qs, u"Beta\r"_qs);
    const QString outDir = dir.mkdir(u"out"_qs);
    // --report takes a as its file, so the report would overwrite an existing document. The
    // command refuses before any work: a keeps its bytes, the output folder stays empty, and there
    // is no journal and no reader.
    EXPECT_EQ(run({ u"--mode"_qs, u"0"_qs, u"--words"_qs, u"1"_qs, u"--to"_qs, outDir,
                  u"--report"_qs, a, b }),
        ExitUsage);
    EXPECT_EQ(
        text(err), u"inkwright-rename: "_qs + a + u" exists: a report never replaces a file\n"_qs);
    QFile source(a);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(source.readAll(), "bytes of a.docx");
    EXPECT_TRUE(QDir(outDir).isEmpty());
    EXPECT_TRUE(NewestJournal(RunsFolder()).isEmpty());
    EXPECT_EQ(command.readersMade, 0);
}

TEST_F(RenameCommandTest, ReportOnStandardOutputTakesThePlaceOfTheRecords)
{
    const QString a = document(u"a.docx"_qs, u"Alpha\r"_qs);
    const QString outDir = dir.mkdir(u"out"_qs);
    // "-" sends the journal-form report to standard output in place of the plain records.
    EXPECT_EQ(run({ u"--mode"_qs, u"0"_qs, u"--words"_qs, u"1"_qs, u"--to"_qs, outDir,
                  u"--report"_qs, u"-"_qs, a }),
        ExitSuccess);
    const QList<JournalRow> rows = ParseJournal(out, u"report"_qs).rows;
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].target, outDir + u"/Alpha.docx"_qs);
    EXPECT_TRUE(rows[0].copy.has_value());
}

TEST_F(RenameCommandTest, ReportThatCannotBeWrittenFailsTheRunThatGoesOn)
{
    const QString a = document(u"a.docx"_qs, u"Alpha\r"_qs);
    const QString b = document(u"b.docx"_qs, u"Beta\r"_qs);
    const QString outDir = dir.mkdir(u"out"_qs);
    // Every write to standard output fails. Error output gets a single line saying the report
    // cannot be written, yet both copies are made and the run returns ExitSomeFailed.
    command.outWritable = false;
    EXPECT_EQ(run({ u"--mode"_qs, u"0"_qs, u"--words"_qs, u"1"_qs, u"--to"_qs, outDir,
                  u"--report=-"_qs, a, b }),
        ExitSomeFailed);
    EXPECT_TRUE(err.startsWith("inkwright-rename: cannot write the report standard output"))
        << err.constData();
    EXPECT_EQ(err.count('\n'), 1) << err.constData();
    EXPECT_EQ(
        QDir(outDir).entryList(QDir::Files), QStringList({ u"Alpha.docx"_qs, u"Beta.docx"_qs }));
}

TEST_F(RenameCommandTest, ListsAreReadInTheirOrderAfterTheFiles)
{
    const QString a = document(u"a.docx"_qs, u"Alpha\r"_qs);
    const QString b = document(u"b.docx"_qs, u"Beta\r"_qs);
    const QString c = document(u"c.docx"_qs, u"Gamma\r"_qs);
    // Files named on the command line come first, then each list in the order given: list.txt,
    // then standard input. That gives a, c, b.
    const QString list = dir.write(u"list.txt"_qs, QFile::encodeName(c) + '\n');
    command.in = QFile::encodeName(b) + '\n';
    const QString outDir = dir.mkdir(u"out"_qs);
    EXPECT_EQ(run({ u"--mode"_qs, u"0"_qs, u"--words"_qs, u"1"_qs, u"--to"_qs, outDir,
                  u"--files-from"_qs, list, u"--files-from"_qs, u"-"_qs, a }),
        ExitSuccess);
    EXPECT_EQ(text(out),
        a + u" -> "_qs + outDir + u"/Alpha.docx\n"_qs + c + u" -> "_qs + outDir
            + u"/Gamma.docx\n"_qs + b + u" -> "_qs + outDir + u"/Beta.docx\n"_qs);
}

// "DIR/b\0c.docx" read up to its NUL would name DIR/b, another file.
TEST_F(RenameCommandTest, NulInsideALineIsRefusedWithTheLineAndNoOtherFileIsCopied)
{
    const QString b = document(u"b"_qs, u"Wrong file\r"_qs);
    const QString a = document(u"a.docx"_qs, u"Alpha\r"_qs);
    const QString list = dir.write(u"list.txt"_qs,
        QFile::encodeName(a) + "\n\n" + QFile::encodeName(b) + QByteArray("\0c.docx\n", 8));
    const QString outDir = dir.mkdir(u"out"_qs);
    EXPECT_EQ(run({ u"--mode"_qs, u"0"_qs, u"--words"_qs, u"1"_qs, u"--to"_qs, outDir,
                  u"--files-from"_qs, list }),
        ExitSomeFailed);
    EXPECT_EQ(QDir(outDir).entryList(QDir::Files), QStringList { u"Alpha.docx"_qs });
    // The whole line is refused, its NUL shown as \x00, and the empty line is counted in the line
    // number. b, the name the line would have been cut to, is not copied.
    EXPECT_EQ(text(err),
        u"inkwright-rename: "_qs + b + u"\\x00c.docx: line 3 of the list "_qs + list
            + u" holds a NUL character, which no path holds (a NUL-separated list needs -0); "
              "the file was left alone\n"_qs);
    EXPECT_TRUE(text(out).endsWith(b + u"\\x00c.docx -> (no copy)\n"_qs)) << out.constData();
}

TEST_F(RenameCommandTest, ListWithALineLongerThanAnyPathStopsTheRunThere)
{
    const QString a = document(u"a.docx"_qs, u"Alpha\r"_qs);
    // The second line has 5000 bytes, past the 4096-byte limit. a is copied, then the run stops
    // with one error line even with two jobs.
    const QString list
        = dir.write(u"list.txt"_qs, QFile::encodeName(a) + '\n' + QByteArray(5000, 'x') + '\n');
    const QString outDir = dir.mkdir(u"out"_qs);
    EXPECT_EQ(run({ u"--mode"_qs, u"0"_qs, u"--words"_qs, u"1"_qs, u"--to"_qs, outDir,
                  u"--jobs=2"_qs, u"--files-from"_qs, list }),
        ExitSomeFailed);
    EXPECT_EQ(QDir(outDir).entryList(QDir::Files), QStringList { u"Alpha.docx"_qs });
    EXPECT_EQ(text(err),
        u"inkwright-rename: line 2 of the list "_qs + list
            + u" runs longer than 4096 bytes, longer than any path: it is not a list of paths; "
              "the run stopped there\n"_qs);
}

TEST_F(RenameCommandTest, ReasonWithAControlCharacterStaysOnItsLine)
{
    // A file the fake does not know, with a newline and ESC in its name. The "Cannot open" reason
    // repeats the name escaped, so the message stays on one line.
    const QString odd = dir.write(u"in/odd\nname\x1b.docx"_qs, "not known to the reader");
    EXPECT_EQ(run({ u"--mode"_qs, u"0"_qs, u"--words"_qs, u"1"_qs, u"--to"_qs, dir.mkdir(u"out"_qs),
                  odd }),
        ExitSomeFailed);
    const QByteArray escaped = QFile::encodeName(dir.filePath(u"in/"_qs)) + "odd\\nname\\x1b.docx";
    EXPECT_EQ(err, "inkwright-rename: " + escaped + ": Cannot open " + escaped + ".\n");
}

TEST_F(RenameCommandTest, DryRunSummarySaysWhatWouldBeRenamed)
{
    const QString a = document(u"a.docx"_qs, u"Alpha\r"_qs);
    command.terminal = true;
    EXPECT_EQ(
        run({ u"--mode"_qs, u"0"_qs, u"--words"_qs, u"1"_qs, u"--beside"_qs, u"--dry-run"_qs, a }),
        ExitSuccess);
    // In a dry run the summary says "would be renamed", and for one file it says "document" in the
    // singular.
    EXPECT_TRUE(err.endsWith("1 document: 1 would be renamed, 0 under their own names, 0 failed\n"))
        << err.constData();
}

TEST_F(RenameCommandTest, VersionNamesTheProgram)
{
    EXPECT_EQ(run({ u"--version"_qs }), ExitSuccess);
    // The version goes to standard output and begins with the program's name.
    EXPECT_TRUE(out.startsWith("inkwright-rename "));
}

TEST_F(RenameCommandTest, HelpDocumentsEveryOption)
{
    EXPECT_EQ(run({ u"--help"_qs }), ExitSuccess);
    // The help text on standard output must name each option and the exit statuses, and mention
    // -print0.
    for (const char* option : { "--mode", "--words", "--page", "--to", "--beside", "--dry-run",
             "--files-from", "--null", "--report", "--jobs", "--quiet", "--verbose", "--no-journal",
             "--undo", "--version", "Exit status", "-print0" }) {
        EXPECT_TRUE(out.contains(option)) << option;
    }
}

} // namespace

namespace {

TEST_F(RenameCommandTest, NoCopyIsMadeWithoutAJournalUnlessNoJournalIsAsked)
{
    const QString a = document(u"a.docx"_qs, u"Alpha\r"_qs);
    const QString outDir = dir.mkdir(u"out"_qs);
    // A plain file where the state folder should be leaves no room for the runs folder. Without
    // --no-journal, the file is not copied.
    dir.write(u"state"_qs, "a file where the state folder should be");
    const QStringList arguments { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"1"_qs, u"--to"_qs, outDir,
        a };

    EXPECT_EQ(run(arguments), ExitSomeFailed);
    EXPECT_TRUE(
        text(err).contains(u"no run journal can be kept (--no-journal runs without one)"_qs))
        << err.constData();
    EXPECT_TRUE(QDir(outDir).isEmpty());

    // With --no-journal the same run copies the file and succeeds.
    EXPECT_EQ(run(QStringList { u"--no-journal"_qs } + arguments), ExitSuccess);
    EXPECT_TRUE(QFile::exists(outDir + u"/Alpha.docx"_qs));
}

TEST_F(RenameCommandTest, AJournalThatCannotBeWrittenStopsTheRunBeforeItsNextCopy)
{
    const QStringList files { document(u"a.docx"_qs, u"Alpha\r"_qs),
        document(u"b.docx"_qs, u"Beta\r"_qs), document(u"c.docx"_qs, u"Gamma\r"_qs) };
    const QString outDir = dir.mkdir(u"out"_qs);
    int exit = 0;
    {
        // Room for the journal's header and first record, not for a second.
        struct rlimit previous
        {
        };
        ::getrlimit(RLIMIT_FSIZE, &previous);
        // With SIGXFSZ ignored, a write past the limit fails instead of killing the test process.
        // The old handler is put back afterwards.
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = previous;
        // The soft file-size limit is the journal header plus 250 bytes, which by the comment
        // above is room for one record and not two.
        small.rlim_cur = JournalHeader().size() + 250;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        exit = run(QStringList { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"1"_qs, u"--to"_qs, outDir }
            + files);
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, handler);
    }
    EXPECT_EQ(exit, ExitSomeFailed);
    // Only a's copy and its one journal row exist. The run stopped before c, which appears nowhere
    // in the output.
    EXPECT_EQ(QDir(outDir).entryList(QDir::Files), QStringList { u"Alpha.docx"_qs });
    EXPECT_EQ(journal().size(), 1);
    EXPECT_TRUE(text(err).contains(u"; the run stopped there"_qs)) << err.constData();
    EXPECT_FALSE(text(out + err).contains(files[2])) << "the run went on to " << out.constData();
}

} // namespace
