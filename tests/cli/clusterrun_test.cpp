// Many processes of the command line over one list, as a cluster runs them: each takes its
// shard, all write into one folder at once, and a run killed part-way is resumed.

#include "engine/journal/journalformat.h"
#include "engine/journal/runsfolder.h"
#include "tests/engine/native/ooxml/docxbuilder.h"
#include "tests/support/tempdir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

using namespace inkwright;
using inkwright::test::DocxBuilder;
using inkwright::test::TempDir;

namespace {

// Returns an empty array when the file cannot be opened, so a missing copy shows up as a digest
// mismatch rather than an exception.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hex SHA-256 of the file's bytes. The tests match copies to sources by content, since a copy's
// name is not known beforehand.
QByteArray digestOf(const QString& path)
{
    return QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha256).toHex();
}

// `count` small documents, each of its own bytes, their names repeating every `names`
// documents so that processes race for the same names; returns the list of their paths.
QString writeDocuments(const TempDir& dir, int count, int names)
{
    QByteArray list;
    const QString folder = dir.mkdir(u"in"_qs);
    for (int i = 0; i < count; ++i) {
        // The file name carries `i` in full, so every source file has its own name, e.g.
        // doc1999.docx.
        const QString path = folder + u"/doc%1.docx"_qs.arg(i);
        // Documents i and i + names share their first four words, e.g. doc0 and doc50 both begin
        // "Minutes of meeting 0". With --words=4 they ask for the same name, while "part %2" keeps
        // their bytes distinct.
        DocxBuilder(
            u"<w:p><w:r><w:t>Minutes of meeting %1 part %2</w:t></w:r></w:p>"_qs.arg(i % names).arg(
                i))
            .writeTo(path);
        // Encoded to local 8-bit and newline-separated; listed() decodes it the same way.
        list += QFile::encodeName(path) + '\n';
    }
    return dir.write(u"list.txt"_qs, list);
}

QStringList renameArguments(const QString& list, const QString& destination)
{
    // Options shared by every run; callers append sharding, reporting and --resume. --jobs=2 adds
    // concurrency inside each process on top of the concurrency between processes.
    return { u"--mode=0"_qs, u"--words=4"_qs, u"--to"_qs, destination, u"--engine=native"_qs,
        u"--jobs=2"_qs, u"--quiet"_qs, u"--files-from"_qs, list };
}

std::unique_ptr<QProcess> startRename(
    const QStringList& arguments, const QString& state, const QStringList& environment = {})
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // Points the program's state, and with it its journals, into the test folder; the resume test
    // reads them under state/inkwright/runs.
    variables.insert(u"XDG_STATE_HOME"_qs, state);
    for (const QString& variable : environment) {
        // Splits at the first '=' only, so a value may itself contain '='.
        variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    }
    process->setProcessEnvironment(variables);
    // Starts without waiting; callers must wait, which lets several processes run at once.
    process->start(QStringLiteral(INKWRIGHT_RENAME_PROGRAM), arguments);
    return process;
}

void expectFinishedWell(QProcess& process)
{
    // An ASSERT here ends only this helper, not the calling test, so later checks still run after
    // a timeout.
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
}

struct Record
{
    QString status;
    QString words;
    QString target;
    QString sha256;
};

// The records of JSON-lines reports, by source; a source reported twice fails the test.
QMap<QString, Record> recordsOf(const QStringList& reports)
{
    QMap<QString, Record> records;
    for (const QString& report : reports) {
        for (const QByteArray& line : readAll(report).split('\n')) {
            if (line.isEmpty()) {
                continue;
            }
            const QJsonObject object = QJsonDocument::fromJson(line).object();
            const QString source = object[u"source"].toString();
            // The reports of shards must partition the list, so one source in two reports fails
            // here.
            EXPECT_FALSE(records.contains(source)) << "reported twice: " << qPrintable(source);
            records.insert(source,
                { object[u"status"].toString(), object[u"words"].toString(),
                    object[u"target"].toString(), object[u"sha256"].toString() });
        }
    }
    return records;
}

QString withoutSuffix(const QString& target)
{
    // Drops every '!' from the file name, so targets of sharded and whole runs compare equal when
    // they differ only by those characters.
    return QFileInfo(target).fileName().remove(u'!');
}

// The names of the files in `folder`, sorted.
QStringList namesIn(const QString& folder)
{
    // Hidden is included so dot-files left in the folder are counted too.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

// Every copy in `folder` holds the bytes of one document of `sources`, and each document has
// exactly one copy.
void expectEachDocumentCopiedOnce(const QString& folder, const QStringList& sources)
{
    QMap<QByteArray, int> copies;
    for (const QString& name : namesIn(folder)) {
        ++copies[digestOf(folder + u'/' + name)];
    }
    // Sources all have different bytes, so an extra file with unknown content raises the count of
    // distinct digests and fails here, while a source copied twice fails below with a count of 2.
    ASSERT_EQ(copies.size(), sources.size());
    for (const QString& source : sources) {
        EXPECT_EQ(copies.value(digestOf(source)), 1) << qPrintable(source);
    }
}

QStringList listed(const QString& list)
{
    QStringList sources;
    for (const QByteArray& line : readAll(list).split('\n')) {
        if (!line.isEmpty()) {
            sources << QFile::decodeName(line);
        }
    }
    return sources;
}

constexpr int ClusterDocuments = 2000;
constexpr int Shards = 4;

// Both routes of a copy must hold when processes race for names: the nameless file linked
// without replacing, and where a file system refuses nameless files (NFS), the temporary file
// renamed without replacing.
TEST(ClusterRunTest, FourShardsAtOnceCopyEveryDocumentOnceAsOneRunWould)
{
    const TempDir dir;
    // 2000 documents whose first four words repeat every 50, so about 40 documents compete for
    // each name.
    const QString list = writeDocuments(dir, ClusterDocuments, 50);
    const QStringList sources = listed(list);
    const QString state = dir.filePath(u"state"_qs);

    const QString whole = dir.mkdir(u"whole"_qs);
    // A single unsharded run into its own folder gives the names and records that the shards must
    // reproduce.
    auto single = startRename(renameArguments(list, whole)
            + QStringList { u"--report"_qs, dir.filePath(u"whole.jsonl"_qs),
                u"--report-format=jsonl"_qs },
        state);
    expectFinishedWell(*single);
    const QMap<QString, Record> wholeRun = recordsOf({ dir.filePath(u"whole.jsonl"_qs) });
    ASSERT_EQ(wholeRun.size(), ClusterDocuments);

    const struct
    {
        const char* route;
        QStringList environment;
    } routes[] = {
        { "nameless files", {} },
        { "no nameless files",
            { u"LD_PRELOAD=" INKWRIGHT_COPYPATH_SHIM ""_qs, u"INKWRIGHT_SHIM_NO_TMPFILE=1"_qs } },
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.route);
        const QString shared = dir.mkdir(QString::fromLatin1(route.route));
        std::vector<std::unique_ptr<QProcess>> processes;
        QStringList reports;
        for (int shard = 1; shard <= Shards; ++shard) {
            // The report sits beside the shared folder rather than inside it, so namesIn(shared)
            // counts only copies.
            reports << shared + u".shard%1.jsonl"_qs.arg(shard);
            // All four processes are started before any is waited on, so they write into `shared`
            // at the same time.
            processes.push_back(startRename(renameArguments(list, shared)
                    + QStringList { u"--shard=%1/%2"_qs.arg(shard).arg(Shards), u"--report"_qs,
                        reports.last(), u"--report-format=jsonl"_qs },
                state, route.environment));
        }
        for (auto& process : processes) {
            expectFinishedWell(*process);
        }

        expectEachDocumentCopiedOnce(shared, sources);
        const QMap<QString, Record> shards = recordsOf(reports);
        // QMap keys are sorted, so this checks that the shards together reported exactly the
        // sources of the whole run.
        ASSERT_EQ(shards.keys(), wholeRun.keys());
        QSet<QString> targets;
        for (const QString& source : sources) {
            const Record& mine = shards[source];
            const Record& theirs = wholeRun[source];
            EXPECT_EQ(mine.status, theirs.status) << qPrintable(source);
            EXPECT_EQ(mine.words, theirs.words) << qPrintable(source);
            EXPECT_EQ(withoutSuffix(mine.target), withoutSuffix(theirs.target));
            EXPECT_EQ(mine.sha256, digestOf(source).constData()) << qPrintable(source);
            // The reported sha256 must be the source's, and the file at the reported target must
            // hold those bytes.
            EXPECT_EQ(digestOf(mine.target), digestOf(source)) << qPrintable(mine.target);
            targets.insert(mine.target);
        }
        // 2000 distinct targets means no two sources were reported onto one file.
        EXPECT_EQ(targets.size(), ClusterDocuments);
        // The final names must not depend on which process won a race.
        EXPECT_EQ(namesIn(shared), namesIn(whole));
    }
}

// Waits until the newest journal in `runs` holds `records` records.
bool awaitRecords(const QString& runs, QProcess& process, int records)
{
    // At most 20000 polls of 500 microseconds each, about 10 seconds of sleep in total.
    for (int wait = 0; wait < 20000; ++wait) {
        const QString journal = NewestJournal(runs);
        // Counts newlines in the newest journal; for 40 records it needs at least 44 of them.
        if (!journal.isEmpty() && readAll(journal).count('\n') > records + 3) {
            return true;
        }
        // A run that ended before reaching the count cannot be killed part-way, so the caller
        // fails with that reason.
        if (process.state() == QProcess::NotRunning) {
            return false;
        }
        QThread::usleep(500);
    }
    return false;
}

TEST(ClusterRunTest, AResumedRunEndsWithTheCopiesOfAnUninterruptedOneAndCopiesNothingTwice)
{
    constexpr int Documents = 400;
    const TempDir dir;
    // 400 documents, with shared leading words every 20.
    const QString list = writeDocuments(dir, Documents, 20);
    const QStringList sources = listed(list);
    const QString state = dir.filePath(u"state"_qs);
    const QString runs = state + u"/inkwright/runs"_qs;
    const QString out = dir.mkdir(u"out"_qs);

    auto killed = startRename(renameArguments(list, out), state);
    // Waits until enough progress is journaled for a kill to land mid-run.
    ASSERT_TRUE(awaitRecords(runs, *killed, 40)) << "the run ended before it could be killed";
    ::kill(pid_t(killed->processId()), SIGKILL);
    ASSERT_TRUE(killed->waitForFinished());
    const qsizetype copiedBefore = namesIn(out).size();
    // At least one document must be left uncopied, or the resume has nothing to do.
    ASSERT_LT(copiedBefore, Documents);

    const QString report = dir.filePath(u"resumed.jsonl"_qs);
    // Same destination and same state folder, so --resume finds the killed run's journal.
    auto resumed = startRename(renameArguments(list, out)
            + QStringList { u"--resume"_qs, u"--report"_qs, report, u"--report-format=jsonl"_qs },
        state);
    expectFinishedWell(*resumed);

    const QString uninterrupted = dir.mkdir(u"uninterrupted"_qs);
    // The reference shares the state folder but writes elsewhere. It runs after the resume, so it
    // cannot affect what the resume found.
    auto reference = startRename(renameArguments(list, uninterrupted), state);
    expectFinishedWell(*reference);

    expectEachDocumentCopiedOnce(out, sources);
    EXPECT_EQ(namesIn(out), namesIn(uninterrupted));
    const QMap<QString, Record> records = recordsOf({ report });
    ASSERT_EQ(records.size(), Documents);
    qsizetype skipped = 0;
    for (const Record& record : records) {
        if (record.status == u"skipped") {
            ++skipped;
            // A skipped document's target must already hold the bytes the record names.
            EXPECT_EQ(digestOf(record.target), record.sha256.toLatin1())
                << qPrintable(record.target);
        }
    }
    // Every copy made before the kill is recognized and skipped, and no other document is reported
    // skipped.
    EXPECT_EQ(skipped, copiedBefore);
}

} // namespace
