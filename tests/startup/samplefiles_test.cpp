/*
 * Tests SampleFiles, which records the names of the files in a program's sample folder into a
 * settings store in scrambled form, then appends those recorded paths to a path list, asks a
 * yes/no question and opens the folder on Yes. The fixture builds a temporary program folder with
 * three sample documents, one of them hidden, and a sub-folder whose file is never recorded. Each
 * test builds fresh SampleFiles objects over one shared settings store, pump, dialog script,
 * launcher and list, so one object can reach what another recorded only through that store. Load
 * appends nothing until record has run.
 */
#include "platform/qtsettingsstore.h"
#include "runtime/codepage.h"
#include "startup/pathlist.h"
#include "startup/samplefiles.h"
#include "tests/support/platformfakes.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempdir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace inkwright {
namespace {

// Keeps appended paths in order so a test can compare both what load added and the order it used;
// hasItem lets load see rows already present.
class RowList : public PathList
{
public:
    QStringList rows;

    bool hasItem(const QString& path) const override { return rows.contains(path); }
    void append(const QString& path) override { rows << path; }
};

// A program folder with a sample folder of three documents (one hidden) and a sub-folder.
class SampleFilesTest : public testing::Test
{
protected:
    SampleFilesTest()
    {
        for (const char* name : { "b-notes.doc", "a-letter.docx", ".hidden.odt" }) {
            program.write(QStringLiteral("Samples/") + QLatin1String(name), "sample");
        }
        program.write(QStringLiteral("Samples/folder/inner.docx"), "not a sample");
    }

    // Native separators, because recorded and loaded paths are compared against this form.
    QString samplePath(const char* name) const
    {
        return QDir::toNativeSeparators(
            program.filePath(QStringLiteral("Samples/") + QLatin1String(name)));
    }
    // Sorted by name, not by creation order: the files are written as b-notes, a-letter, .hidden,
    // and the dotted name sorts first.
    QStringList allSamples() const
    {
        return { samplePath(".hidden.odt"), samplePath("a-letter.docx"),
            samplePath("b-notes.doc") };
    }
    // The folder is derived from any program folder, so a test can point at a moved or missing
    // one.
    SampleFiles samplesIn(const QString& programFolder)
    {
        return SampleFiles(
            programFolder + QStringLiteral("/Samples"), settings, pump, CodePage::utf8());
    }
    SampleFiles samples() { return samplesIn(program.path()); }

    // The list is a fixture member, so its rows build up across calls in one test.
    QStringList load(SampleFiles sampleFiles)
    {
        sampleFiles.load(list, dialogs, launcher);
        return list.rows;
    }

    test::TempDir program;
    test::MemorySettingsStore settings;
    test::ScriptedEventPump pump;
    test::ScriptedDialogs dialogs;
    test::RecordingLauncher launcher;
    RowList list;
};

TEST_F(SampleFilesTest, FirstStartRecordsEveryFileScrambled)
{
    EXPECT_FALSE(samples().isRecorded());

    samples().record();

    EXPECT_TRUE(samples().isRecorded());
    const QString stored = settings.values.value(QStringLiteral("Snapshot"));
    const QString plain = allSamples().join(u'|');
    // One stored character per UTF-8 byte of the '|'-joined list, yet the text differs from it.
    EXPECT_EQ(stored.size(), plain.toUtf8().size());
    EXPECT_NE(stored, plain);
    EXPECT_EQ(load(samples()), allSamples());
}

// An empty folder and a folder that does not exist both record an empty value, which isRecorded
// does not count, so a second record writes it again.
TEST_F(SampleFilesTest, AnEmptyOrMissingFolderRecordsEmptyTextSoTheNextCheckRecordsAgain)
{
    test::TempDir emptyProgram;
    emptyProgram.mkdir(QStringLiteral("Samples"));

    for (const QString& folder :
        { emptyProgram.path(), emptyProgram.filePath(QStringLiteral("gone")) }) {
        settings.writes.clear();
        samplesIn(folder).record();
        EXPECT_FALSE(samplesIn(folder).isRecorded());
        samplesIn(folder).record();
        EXPECT_EQ(settings.writes, QStringList(2, QStringLiteral("Snapshot=")));
    }
}

TEST_F(SampleFilesTest, LoadAppendsTheSamplesThenAsksAndOpensTheFolderOnYes)
{
    samples().record();
    // This path is already listed, so load skips it and appends only the other two, in recorded
    // order.
    list.rows << samplePath("a-letter.docx");
    dialogs.answers = { MessageAnswer::Yes };

    EXPECT_EQ(load(samples()),
        QStringList(
            { samplePath("a-letter.docx"), samplePath(".hidden.odt"), samplePath("b-notes.doc") }));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf16(SampleFolderQuestion));
    EXPECT_TRUE(dialogs.shown[0].title.isEmpty());
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::None);
    // The folder handed to the launcher keeps a forward slash, not native separators.
    EXPECT_EQ(launcher.opened, QStringList { program.path() + QStringLiteral("/Samples") });
}

// The second load finds every recorded path already listed; with no scripted Yes, nothing is
// opened either time.
TEST_F(SampleFilesTest, ASecondClickAddsNothingAndAsksAgain)
{
    samples().record();
    load(samples());

    EXPECT_EQ(load(samples()), allSamples());
    EXPECT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(launcher.opened.isEmpty());
}

// The recorded paths point into the old location, so none exists and none is appended, but the
// folder opened is the one under the current location.
TEST_F(SampleFilesTest, AMovedProgramFolderAddsNothingButOpensTheCurrentSampleFolder)
{
    samples().record();
    const QString moved = program.path() + QStringLiteral("-moved");
    ASSERT_TRUE(QDir().rename(program.path(), moved));
    dialogs.answers = { MessageAnswer::Yes };

    EXPECT_TRUE(load(samplesIn(moved)).isEmpty());
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(launcher.opened, QStringList { moved + QStringLiteral("/Samples") });
    // Moves the folder back so the fixture's temporary path names an existing folder again.
    ASSERT_TRUE(QDir().rename(moved, program.path()));
}

// A recorded file that has been removed is skipped, and a file created after recording was never
// recorded, so only two rows load.
TEST_F(SampleFilesTest, ARemovedSampleIsSkippedAndALaterFileNeverLoads)
{
    samples().record();
    ASSERT_TRUE(QFile::remove(samplePath("b-notes.doc")));
    program.write(QStringLiteral("Samples/c-copy.docx"), "written by a run");

    EXPECT_EQ(
        load(samples()), QStringList({ samplePath(".hidden.odt"), samplePath("a-letter.docx") }));
}

TEST_F(SampleFilesTest, NoRecordedListAddsNothingButStillAsks)
{
    EXPECT_TRUE(load(samples()).isEmpty());
    EXPECT_EQ(dialogs.shown.size(), 1);
}

TEST_F(SampleFilesTest, TheScrambledListSurvivesTheSettingsFile)
{
    {
        // The real store and the system code page; the first store is destroyed before a second is
        // opened, so the value must survive through the settings file itself.
        QtSettingsStore store;
        SampleFiles(program.filePath(QStringLiteral("Samples")), store, pump, CodePage::system())
            .record();
    }
    QtSettingsStore reopened;
    SampleFiles(program.filePath(QStringLiteral("Samples")), reopened, pump, CodePage::system())
        .load(list, dialogs, launcher);

    EXPECT_EQ(list.rows, allSamples());
    // Clears the persistent value so a later run does not begin with a recorded list.
    reopened.setValue(QStringLiteral("Snapshot"), QString());
}

} // namespace
} // namespace inkwright
