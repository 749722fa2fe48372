// A resumed run skips a document only for a copy that its journals record from the same source,
// with the same settings, still standing as it was written.

#include "engine/files/pathbytes.h"
#include "engine/journal/copiedindex.h"
#include "engine/journal/copyfacts.h"
#include "engine/journal/runjournal.h"
#include "runtime/runtimeerror.h"
#include "tests/support/tempdir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace inkwright;
using inkwright::test::TempDir;

namespace {

// The settings every journal here is written with and the index is asked about; two cases change
// the journal's words or destination so that they no longer match.
const RunSettings Settings { 0, 3, 0, u"/out"_qs };

void setModified(const QString& path, qint64 seconds)
{
    const struct timespec times[2] = { { seconds, 123 }, { seconds, 123 } };
    // An ASSERT inside a void helper returns only from this helper on failure, so the calling test
    // carries on.
    ASSERT_EQ(::utimensat(AT_FDCWD, BytesOfPath(path).constData(), times, 0), 0);
}

// A source and the copy a run made of it: the same bytes and modification time.
struct CopiedSource
{
    QString source;
    QString target;
    JournalRow row;

    // The source and the copy get matching bytes and the same fixed time, and the row records the
    // copy as renamed with the words "Words".
    CopiedSource(const TempDir& dir, const QString& name, const QString& copyName)
        : source(dir.write(u"in/"_qs + name, "bytes of " + name.toUtf8()))
        , target(dir.write(u"out/"_qs + copyName, "bytes of " + name.toUtf8()))
    {
        setModified(source, 1'700'000'000);
        setModified(target, 1'700'000'000);
        // DescribeCopy runs after setModified, so the recorded identity matches the copy as it
        // stands at that moment.
        row = { source, target, u"renamed"_qs, u"Words"_qs, QString(), DescribeCopy(target) };
    }
};

// Reduces the index's answer to the copy's target path, or nullopt when nothing is found, so that
// EXPECT_EQ can compare it.
std::optional<QString> standingTarget(const CopiedIndex& index, const QString& source)
{
    const auto copy = index.standingCopy(source);
    return copy ? std::optional(copy->target) : std::nullopt;
}

TEST(CopiedIndexTest, OnlyAnUnchangedCopyOfTheUnchangedSourceWithTheSameSettingsIsFound)
{
    // Each case changes the files or the parsed journal after the copy has been recorded, and
    // `found` says whether the index must still report the copy.
    const struct
    {
        const char* name;
        std::function<void(CopiedSource&, ParsedJournal&)> change;
        bool found;
    } cases[] = {
        { "nothing changed", [](CopiedSource&, ParsedJournal&) {}, true },
        { "source rewritten",
            [](CopiedSource& c, ParsedJournal&) {
                // Appending changes the size and the content. The time is then set back, so the
                // time cannot be what marks the source as changed.
                QFile file(c.source);
                ASSERT_TRUE(file.open(QIODevice::Append));
                file.write("more");
                file.close();
                setModified(c.source, 1'700'000'000);
            },
            false },
        { "source touched",
            [](CopiedSource& c, ParsedJournal&) { setModified(c.source, 1'700'000'001); }, false },
        { "source gone", [](CopiedSource& c, ParsedJournal&) { QFile::remove(c.source); }, false },
        { "copy gone", [](CopiedSource& c, ParsedJournal&) { QFile::remove(c.target); }, false },
        { "copy replaced by a twin with the same bytes and time",
            [](CopiedSource& c, ParsedJournal&) {
                // The twin has the same bytes and time but is another file. Renaming it over the
                // target replaces the file at that name, so the index must tell files apart by
                // more than their bytes and time.
                const QString twin = c.target + u".twin"_qs;
                ASSERT_TRUE(QFile::copy(c.target, twin));
                setModified(twin, 1'700'000'000);
                ASSERT_EQ(
                    ::rename(BytesOfPath(twin).constData(), BytesOfPath(c.target).constData()), 0);
            },
            false },
        { "copy touched",
            [](CopiedSource& c, ParsedJournal&) { setModified(c.target, 1'700'000'002); }, false },
        { "another number of words", [](CopiedSource&, ParsedJournal& j) { j.settings->words = 4; },
            false },
        { "another destination",
            [](CopiedSource&, ParsedJournal& j) { j.settings->destination = u"/other"_qs; },
            false },
        { "a journal without settings",
            [](CopiedSource&, ParsedJournal& j) {
                // A version 2 journal carries no settings, so nothing can be matched against
                // Settings.
                j.version = 2;
                j.settings.reset();
            },
            false },
        { "a failed document",
            [](CopiedSource&, ParsedJournal& j) { j.rows[0].status = u"failed"_qs; }, false },
        { "a skipped document",
            [](CopiedSource&, ParsedJournal& j) { j.rows[0].status = u"skipped"_qs; }, false },
    };
    // Each case gets a fresh TempDir, so files changed in one case never reach the next.
    for (const auto& c : cases) {
        const TempDir dir;
        CopiedSource copied(dir, u"a.docx"_qs, u"Words.docx"_qs);
        // Version 3 is the journal form that carries settings.
        ParsedJournal journal { 3, Settings, { copied.row } };
        c.change(copied, journal);
        // Built from journals that are already parsed, so no journal file is read in this test.
        const CopiedIndex index = CopiedIndex::FromParsed({ journal }, Settings);
        EXPECT_EQ(standingTarget(index, copied.source),
            c.found ? std::optional(copied.target) : std::nullopt)
            << c.name;
    }
}

// A run killed between recording a copy and naming it leaves a record of a copy that never got
// its name; a "!" name found taken leaves one of a name that holds another file.
TEST(CopiedIndexTest, TheNewestCopyThatStillStandsIsFound)
{
    const TempDir dir;
    const CopiedSource older(dir, u"a.docx"_qs, u"Words.docx"_qs);
    const CopiedSource newer(dir, u"a.docx"_qs, u"Words!.docx"_qs);
    // Carries the older copy's identity but points at a path that is never written, as if a copy
    // was recorded and then never renamed to it.
    JournalRow neverNamed = older.row;
    neverNamed.target = dir.filePath(u"out/Words!!.docx"_qs);
    const ParsedJournal first { 3, Settings, { older.row } };
    const ParsedJournal second { 3, Settings, { newer.row, neverNamed } };

    // Expected: the newer copy wins while it exists, and the older one is found once the newer
    // copy is removed. The row pointing at a missing file is never chosen.
    const CopiedIndex both = CopiedIndex::FromParsed({ first, second }, Settings);
    EXPECT_EQ(standingTarget(both, older.source), newer.target);
    QFile::remove(newer.target);
    EXPECT_EQ(standingTarget(both, older.source), older.target);
    // A source with no row in any journal gives nothing.
    EXPECT_EQ(standingTarget(both, dir.filePath(u"in/unknown.docx"_qs)), std::nullopt);
}

TEST(CopiedIndexTest, ReadsTheJournalsARunWroteAndRefusesOneOthersCouldChange)
{
    const TempDir dir;
    const CopiedSource copied(dir, u"a.docx"_qs, u"Words.docx"_qs);
    const QString runs = dir.mkdir(u"runs"_qs);
    // Written to a real folder, so FromJournals reads the file that recordBeforeNaming and finish
    // leave behind.
    RunJournal journal(runs, Settings);
    RenameOutcome outcome { copied.source, copied.target, RenameStatus::Renamed, u"Words"_qs, {} };
    journal.recordBeforeNaming(outcome, *copied.row.copy);
    journal.finish();

    EXPECT_EQ(
        standingTarget(CopiedIndex::FromJournals(runs, Settings), copied.source), copied.target);
    // Making the journal readable by group and others is enough for FromJournals to throw instead
    // of reading it.
    ASSERT_EQ(::chmod(BytesOfPath(journal.path()).constData(), 0644), 0);
    EXPECT_THROW(CopiedIndex::FromJournals(runs, Settings), RunTimeError);
}

} // namespace
