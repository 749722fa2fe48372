/*
 * Tests RenameFile's naming, page choice, name collisions, error reports and outcomes against an
 * in-memory Windows-style file system. MemoryWriter stands in for the file writer: it keeps
 * existing files and known folders in sets, throws from publish when the scratch copy was not
 * filled or the folder is unknown, and returns false for a taken name. The fixture runs RenameFile
 * with Windows paths and the WINDOWS-1252 code page. Parameterised suites check how words become
 * names and which status each outcome carries. EventLedger shares one event list with the writer,
 * so RecordedRenameTest can check that every record comes before its name.
 */
#include "engine/rename/renamefile.h"
#include "runtime/errorreport.h"
#include "runtime/runtimeerror.h"
#include "tests/support/fakewordautomation.h"
#include "tests/support/recordingerrorreporter.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace inkwright;
using inkwright::test::FakeDocument;
using inkwright::test::FakeWordAutomation;

namespace {

// Every answer comes from a plain field read at call time, so a test may change the fields between
// two renames.
struct Choices : RenameChoices
{
    RenameMode mode = RenameMode::Body;
    bool toFolder = true;
    bool beside = false;
    // The default destination, which MemoryWriter's folder set knows.
    QString folder = u"C:\\Out"_qs;

    RenameMode renameMode() const override { return mode; }
    bool saveToFolder() const override { return toFolder; }
    bool saveBesideOriginal() const override { return beside; }
    QString destinationFolder() const override { return folder; }
};

// Keeps the files of a Windows-style folder tree in memory.
struct MemoryWriter : ResultWriter
{
    // Full paths that already exist. publish returns false for any of them, and isTaken reports
    // them unless isTakenLies is set.
    QSet<QString> existing;
    // The only folders that exist. Publishing into any other folder throws "Path not found".
    QSet<QString> folders = { u"C:\\Out"_qs, u"C:\\Docs"_qs, u"\\\\server\\share\\out"_qs };
    QStringList published;
    // Set by createScratchCopy. fillScratchCopy copies its value into `filled`, so filling without
    // a scratch copy leaves `filled` false.
    bool scratch = false;
    bool filled = false;
    // Makes fillScratchCopy throw a permission error that names the source.
    bool scratchFails = false;

    // What happened, in order: "record TARGET" by the ledger, "name TARGET" here.
    QStringList* events = nullptr;

    void createScratchCopy(const QString&) override { scratch = true; }
    void fillScratchCopy(const QString& source) override
    {
        if (scratchFails) {
            throw RunTimeError(u"Permission denied: "_qs + source);
        }
        filled = scratch;
    }
    // Returns the source path itself, so the fake looks up the document's text by the source path.
    QString documentToRead(const QString& source) const override { return source; }
    // Says every name is free, so that a taken name is found only when the copy is named.
    bool isTakenLies = false;
    bool isTaken(const QString& target) override
    {
        return !isTakenLies && existing.contains(target);
    }
    void syncScratchCopy(FileSystemSync&) override { }
    // Every copy gets the same fixed identity and keeps the target unchanged, so tests can compare
    // against {1, 42, 7, 9, "digest"}.
    std::optional<PreparedCopy> prepareCopy(const QString& target) override
    {
        return PreparedCopy { CopyIdentity { 1, 42, 7, 9, "digest" }, target };
    }
    // The event is logged before any check, so a failed attempt still shows in the list. The
    // folder is everything before the last backslash: "C:\\Out\\a.docx" gives "C:\\Out". With no
    // backslash, lastIndexOf gives -1, qMax makes it 0, and the empty folder is never known.
    bool publish(const QString& target) override
    {
        if (events) {
            *events << u"name "_qs + target;
        }
        const QString folder = target.first(qMax<qsizetype>(target.lastIndexOf(u'\\'), 0));
        if (!filled || !folders.contains(folder)) {
            throw RunTimeError(u"Path not found"_qs);
        }
        if (existing.contains(target)) {
            return false;
        }
        existing.insert(target);
        published << target;
        return true;
    }
    // Clears both flags; the file-step test expects `scratch` to be false after a failed fill.
    void removeScratchCopy() override { scratch = filled = false; }
};

class RenameFileTest : public testing::Test
{
protected:
    // The header and footer default to a lone paragraph mark, which the NameCase tests show gives
    // no words.
    void addDocument(const QString& path, QStringList pages, QString header = u"\r"_qs,
        QString footer = u"\r"_qs)
    {
        word.documents.insert(
            path, FakeDocument { std::move(pages), std::move(header), std::move(footer) });
    }

    RenameOutcome rename(const QString& path, int x, int y = 0)
    {
        RenameServices services { word, choices, reports, writer, PathStyle::Windows, codePage };
        return RenameFile(path, x, y, services);
    }

    FakeWordAutomation word;
    Choices choices;
    test::RecordingErrorReporter reports;
    MemoryWriter writer;
    // A single-byte code page, so characters outside it are dropped: "Über Ωμέγα" keeps only
    // "Über".
    CodePage codePage = CodePage::named("WINDOWS-1252");
};

// `mode` is an index that RenameModeAt turns into a RenameMode; -1 selects no mode.
struct NameCase
{
    const char* what;
    int mode;
    const char16_t* body;
    const char16_t* header;
    int x;
    const char16_t* target;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.what;
}

class RenameFileNameTest : public RenameFileTest, public testing::WithParamInterface<NameCase>
{
};

TEST_P(RenameFileNameTest, NamesTheCopyAfterTheFirstWords)
{
    const NameCase& c = GetParam();
    choices.mode = RenameModeAt(c.mode);
    // The header text is passed as both header and footer, so the header mode (1) and footer mode
    // (2) cases read the same words.
    addDocument(u"C:\\Docs\\report.final.docx"_qs, { QString::fromUtf16(c.body) },
        QString::fromUtf16(c.header), QString::fromUtf16(c.header));
    const RenameOutcome outcome = rename(u"C:\\Docs\\report.final.docx"_qs, c.x);
    EXPECT_TRUE(reports.reports.isEmpty());
    EXPECT_EQ(outcome.target, QString::fromUtf16(c.target));
    EXPECT_EQ(writer.published, QStringList { QString::fromUtf16(c.target) });
}

// Traces: in "Annual  report 2020" with x = 2, the empty piece between the two spaces counts as
// the second word, so only "Annual" is left. In "Q3: Sales/Costs? Report" with x = 3,
// "Sales/Costs?" is one word, and cleaning then yields four. A fallback keeps the base name
// "report.final" with both dots.
INSTANTIATE_TEST_SUITE_P(Cases, RenameFileNameTest,
    testing::Values(NameCase { "EmptyPieceIsTheSecondWord", 0, u"Annual  report 2020\r", u"\r", 2,
                        u"C:\\Out\\Annual.docx" },
        NameCase { "ForbiddenCharactersBetweenWordsBecomeOneSpace", 0, u"Q3: Sales/Costs? Report\r",
            u"\r", 3, u"C:\\Out\\Q3 Sales Costs Report.docx" },
        NameCase { "TabBetweenWordsIsASpace", 0, u"Alpha\tBeta Gamma\r", u"\r", 2,
            u"C:\\Out\\Alpha Beta Gamma.docx" },
        NameCase { "EmptyCellsLeaveNoSpaces", 0, u"\r\a\r\aAlpha\r\aBeta\r\a", u"\r", 3,
            u"C:\\Out\\Alpha Beta.docx" },
        NameCase {
            "BulletLeavesNoLeadingSpace", 0, u"* Alpha Beta\r", u"\r", 2, u"C:\\Out\\Alpha.docx" },
        NameCase { "LineBreakAndRunsOfSpaces", 0, u"One\x0bTwo  Three\r", u"\r", 3,
            u"C:\\Out\\One Two Three.docx" },
        NameCase { "ParagraphMarkSeparatesBodyWords", 0, u"Minutes of the\rBoard\r", u"\r", 3,
            u"C:\\Out\\Minutes of the.docx" },
        NameCase { "HeaderParagraphMarkSeparatesWords", 1, u"Body\r", u"Acme\rLtd\r", 1,
            u"C:\\Out\\Acme Ltd.docx" },
        NameCase { "FooterIsReadInModeTwo", 2, u"Body\r", u"Page footer text\r", 2,
            u"C:\\Out\\Page footer.docx" },
        NameCase { "TooFewWordsFallBackToTheBaseName", 0, u"one two\r", u"\r", 3,
            u"C:\\Out\\report.final.docx" },
        NameCase { "ZeroWordsFallBack", 0, u"one two\r", u"\r", 0, u"C:\\Out\\report.final.docx" },
        NameCase { "OtherScriptsDropped", 0, u"Über Ωμέγα\r", u"\r", 2, u"C:\\Out\\Über.docx" },
        NameCase { "EmptyDocumentFallsBack", 0, u"\r", u"\r", 1, u"C:\\Out\\report.final.docx" },
        NameCase {
            "NameOfSpacesIsNoName", 0, u"??? // x\r", u"\r", 2, u"C:\\Out\\report.final.docx" },
        NameCase {
            "NameCleanedEmptyFallsBack", 0, u"??? x\r", u"\r", 1, u"C:\\Out\\report.final.docx" },
        NameCase {
            "LoneHeaderMarkFallsBack", 1, u"Body\r", u"\r", 1, u"C:\\Out\\report.final.docx" },
        NameCase { "NoModeSelectedReadsNothing", -1, u"Body text\r", u"\r", 1,
            u"C:\\Out\\report.final.docx" }));

// Mode 0 reads page 1, mode 3 page 2 and mode 4 page 3, while mode 5 goes to page y. With y = 9 in
// a three-page document, the words come from the last page. Every run must end with quit and leave
// no live instance.
TEST_F(RenameFileTest, SelectionModesGoToTheirPage)
{
    const QString path = u"C:\\Docs\\a.docx"_qs;
    addDocument(path, { u"first page\r"_qs, u"second page\r"_qs, u"third page\r"_qs });
    struct
    {
        int mode;
        int y;
        const char16_t* page;
        const char16_t* name;
    } const cases[] = {
        { 0, 0, u"goToPage 1", u"first" },
        { 3, 0, u"goToPage 2", u"second" },
        { 4, 0, u"goToPage 3", u"third" },
        { 5, 2, u"goToPage 2", u"second" },
        { 5, 9, u"goToPage 9", u"third" },
    };
    for (const auto& c : cases) {
        word.calls.clear();
        // Cleared so that a name repeated from an earlier case does not get "!".
        writer.existing.clear();
        choices.mode = RenameModeAt(c.mode);
        const RenameOutcome outcome = rename(path, 1, c.y);
        EXPECT_TRUE(word.calls.contains(QString::fromUtf16(c.page))) << c.mode;
        EXPECT_EQ(outcome.target, u"C:\\Out\\"_qs + QString::fromUtf16(c.name) + u".docx"_qs);
        EXPECT_EQ(word.calls.last(), u"quit"_qs);
        EXPECT_EQ(word.liveInstances, 0);
    }
}

TEST_F(RenameFileTest, TakenNamesGetExclamationMarksBeforeTheExtension)
{
    addDocument(u"C:\\Docs\\a.docx"_qs, { u"Invoice 42 paid\r"_qs });
    // Two taken names, so the third try carries two marks.
    writer.existing = { u"C:\\Out\\Invoice 42.docx"_qs, u"C:\\Out\\Invoice 42!.docx"_qs };
    EXPECT_EQ(rename(u"C:\\Docs\\a.docx"_qs, 2).target, u"C:\\Out\\Invoice 42!!.docx"_qs);
}

// A trailing backslash is not doubled, a UNC folder is accepted, and "beside" puts the copy in the
// source's own folder.
TEST_F(RenameFileTest, DestinationFolderForms)
{
    addDocument(u"C:\\Docs\\a.docx"_qs, { u"Title here\r"_qs });
    choices.folder = u"C:\\Out\\"_qs;
    EXPECT_EQ(rename(u"C:\\Docs\\a.docx"_qs, 1).target, u"C:\\Out\\Title.docx"_qs);
    choices.folder = u"\\\\server\\share\\out"_qs;
    EXPECT_EQ(rename(u"C:\\Docs\\a.docx"_qs, 1).target, u"\\\\server\\share\\out\\Title.docx"_qs);
    choices.toFolder = false;
    choices.beside = true;
    EXPECT_EQ(rename(u"C:\\Docs\\a.docx"_qs, 1).target, u"C:\\Docs\\Title.docx"_qs);
}

TEST_F(RenameFileTest, FallbackBesideTheSourceGetsAnExclamationMark)
{
    addDocument(u"C:\\Docs\\report.docx"_qs, { u"one two\r"_qs });
    // The fallback name beside the source is the source's own path, which exists, so it gets "!".
    writer.existing.insert(u"C:\\Docs\\report.docx"_qs);
    choices.toFolder = false;
    choices.beside = true;
    EXPECT_EQ(rename(u"C:\\Docs\\report.docx"_qs, 3).target, u"C:\\Docs\\report!.docx"_qs);
}

// A 300-character word does not fit. The first name is 7 + 242 + 5 = 254 characters. The second is
// cut one character shorter to make room for "!": 7 + 241 + 1 + 5 = 254.
TEST_F(RenameFileTest, CollisionCopyIsCutShorterToKeepTheSuffix)
{
    const QString words = QString(300, u'w');
    addDocument(u"C:\\Docs\\a.docx"_qs, { words + u" end\r"_qs });
    const QString first = rename(u"C:\\Docs\\a.docx"_qs, 1).target;
    const QString second = rename(u"C:\\Docs\\a.docx"_qs, 1).target;
    EXPECT_EQ(first.size(), 254);
    EXPECT_EQ(second.size(), 254);
    EXPECT_TRUE(second.endsWith(u"w!.docx"_qs));
}

// 300 copies of one document with a long first word: the "!" series of the words runs out of
// room, and the rest go under the document's own name with its own series.
TEST_F(RenameFileTest, CopiesThatNoLongerFitTheSeriesGoUnderTheirOwnName)
{
    addDocument(u"C:\\Docs\\memo.docx"_qs, { QString(240, u'w') + u" end\r"_qs });
    QList<RenameOutcome> outcomes;
    // The same document 300 times under one name. Before the first OwnName outcome every outcome
    // is Renamed, and the OwnName outcomes start their own series: the k-th of them carries k - 1
    // marks.
    for (int copy = 0; copy < 300; ++copy) {
        outcomes << rename(u"C:\\Docs\\memo.docx"_qs, 1);
    }
    EXPECT_TRUE(reports.reports.isEmpty());
    EXPECT_EQ(writer.published.size(), 300);
    const auto ownName = std::find_if(outcomes.cbegin(), outcomes.cend(),
        [](const RenameOutcome& o) { return o.status == RenameStatus::OwnName; });
    ASSERT_NE(ownName, outcomes.cend());
    EXPECT_EQ(ownName->target, u"C:\\Out\\memo.docx"_qs);
    EXPECT_EQ(ownName->note.toStdString(), "no free name left for " + std::string(240, 'w'));
    const qsizetype underOwnName = outcomes.cend() - ownName;
    EXPECT_GT(underOwnName, 1);
    EXPECT_EQ(outcomes.last().status, RenameStatus::OwnName);
    EXPECT_EQ(outcomes.last().target,
        u"C:\\Out\\memo"_qs + QString(underOwnName - 1, u'!') + u".docx"_qs);
    for (auto it = outcomes.cbegin(); it != ownName; ++it) {
        EXPECT_EQ(it->status, RenameStatus::Renamed);
    }
}

// A page mode whose page the document does not have takes the last page's words, and says so.
TEST_F(RenameFileTest, PageThatDoesNotExistIsNoted)
{
    addDocument(u"C:\\Docs\\a.docx"_qs, { u"Only page here\r"_qs });
    choices.mode = RenameMode::PageTwo;
    const RenameOutcome second = rename(u"C:\\Docs\\a.docx"_qs, 2);
    EXPECT_EQ(second.status, RenameStatus::Renamed);
    EXPECT_EQ(second.words, u"Only page"_qs);
    EXPECT_EQ(second.reason(), u"page 2 does not exist; words from the last page (page 1)"_qs);
    choices.mode = RenameMode::PageY;
    EXPECT_EQ(rename(u"C:\\Docs\\a.docx"_qs, 2, 999).note,
        u"page 999 does not exist; words from the last page (page 1)"_qs);
    EXPECT_EQ(rename(u"C:\\Docs\\a.docx"_qs, 2, 1).note, QString());
    addDocument(u"C:\\Docs\\b.docx"_qs, { u"First page\r"_qs, u"Second page\r"_qs });
    choices.mode = RenameMode::PageTwo;
    EXPECT_EQ(rename(u"C:\\Docs\\b.docx"_qs, 2).note, QString());
}

TEST_F(RenameFileTest, UnreadableDocumentReportsEachWordStepAndStillCopiesUnderItsBaseName)
{
    // broken.docx is not in the fake, so every word step reports. The copy goes beside the source
    // under the base name, and because that name is the source itself it gets "!".
    choices.toFolder = false;
    choices.beside = true;
    writer.existing.insert(u"C:\\Docs\\broken.docx"_qs);
    const RenameOutcome outcome = rename(u"C:\\Docs\\broken.docx"_qs, 2);
    EXPECT_EQ(reports.lines(), (QList<int> { 120, 126, 128, 130, 132 }));
    EXPECT_EQ(outcome.target, u"C:\\Docs\\broken!.docx"_qs);
    EXPECT_EQ(word.liveInstances, 0);
}

TEST_F(RenameFileTest, WordThatCannotStartFailsEveryWordStepIncludingQuit)
{
    // Word cannot start, so every step reports, quit included. The copy is still made under the
    // base name in the destination.
    word.canStart = false;
    choices.mode = RenameMode::Header;
    const RenameOutcome outcome = rename(u"C:\\Docs\\a.docx"_qs, 1);
    EXPECT_EQ(reports.lines(), (QList<int> { 118, 120, 122, 150, 152, 260 }));
    EXPECT_EQ(outcome.target, u"C:\\Out\\a.docx"_qs);
}

TEST_F(RenameFileTest, FileStepFailuresAreReportedAndLeaveNoCopy)
{
    addDocument(u"C:\\Docs\\a.docx"_qs, { u"Words here\r"_qs });

    // First failure: a folder that does not exist.
    choices.folder = u"C:\\Missing"_qs;
    EXPECT_TRUE(rename(u"C:\\Docs\\a.docx"_qs, 1).target.isEmpty());
    EXPECT_EQ(reports.lines(), QList<int> { 316 });

    reports.reports.clear();
    // Second failure: neither folder nor beside is chosen, which gives the same single report.
    choices.toFolder = false;
    EXPECT_TRUE(rename(u"C:\\Docs\\a.docx"_qs, 1).target.isEmpty());
    EXPECT_EQ(reports.lines(), QList<int> { 316 });

    reports.reports.clear();
    choices.toFolder = true;
    choices.folder = u"C:\\Out"_qs;
    // Third failure: filling the scratch copy throws. Two reports are expected, and the scratch
    // copy must be gone afterwards.
    writer.scratchFails = true;
    EXPECT_TRUE(rename(u"C:\\Docs\\a.docx"_qs, 1).target.isEmpty());
    EXPECT_EQ(reports.lines(), (QList<int> { 116, 316 }));
    EXPECT_FALSE(writer.scratch);
}

TEST_F(RenameFileTest, ErrorReportNamesTheProcedureAndLine)
{
    rename(u"C:\\Docs\\missing.docx"_qs, 1);
    ASSERT_FALSE(reports.reports.isEmpty());
    const ErrorReport& first = reports.reports.first();
    EXPECT_EQ(first.procedure, u"Quillmere2021/08/31.Word1.RenameFile"_qs);
    // ErrorReportText joins the description, a line naming the procedure and line, and a closing
    // line asking for a screenshot, using the carriage returns shown.
    EXPECT_EQ(ErrorReportText(first, u"help@example.com"_qs),
        first.description
            + u"\r\nin Quillmere2021/08/31.Word1.RenameFile at line 120\r\rPlease email "
              "screenshot of this message to help@example.com"_qs);
}

TEST_F(RenameFileTest, ChoicesAreReadWhenEachStepNeedsThem)
{
    // A window change between two files takes effect for the second.
    addDocument(u"C:\\Docs\\a.docx"_qs, { u"Alpha beta\r"_qs }, u"Header words\r"_qs);
    // The first run reads the body and writes to C:\Out. The fields change before the second run,
    // which must read the header and write to C:\Docs.
    EXPECT_EQ(rename(u"C:\\Docs\\a.docx"_qs, 1).target, u"C:\\Out\\Alpha.docx"_qs);
    choices.mode = RenameMode::Header;
    choices.folder = u"C:\\Docs"_qs;
    EXPECT_EQ(rename(u"C:\\Docs\\a.docx"_qs, 1).target, u"C:\\Docs\\Header.docx"_qs);
}

struct StatusCase
{
    const char* what;
    const char16_t* body;
    int x;
    RenameStatus status;
    const char16_t* words;
    // Defaults to empty; reason() must equal the note in every case here.
    const char16_t* note = u"";
};

void PrintTo(const StatusCase& c, std::ostream* os)
{
    *os << c.what;
}

class RenameFileStatusTest : public RenameFileTest, public testing::WithParamInterface<StatusCase>
{
};

TEST_P(RenameFileStatusTest, OutcomeTellsHowTheNameWasMade)
{
    const StatusCase& c = GetParam();
    addDocument(u"C:\\Docs\\a.docx"_qs, { QString::fromUtf16(c.body) });
    const RenameOutcome outcome = rename(u"C:\\Docs\\a.docx"_qs, c.x);
    EXPECT_EQ(outcome.source, u"C:\\Docs\\a.docx"_qs);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.words, QString::fromUtf16(c.words));
    EXPECT_EQ(outcome.note, QString::fromUtf16(c.note));
    EXPECT_EQ(outcome.reason(), QString::fromUtf16(c.note));
    EXPECT_TRUE(outcome.failures.isEmpty());
    EXPECT_TRUE(outcome.hasCopy());
}

INSTANTIATE_TEST_SUITE_P(Cases, RenameFileStatusTest,
    testing::Values(StatusCase { "WordsFound", u"Annual report 2020\r", 2, RenameStatus::Renamed,
                        u"Annual report" },
        StatusCase { "TooFewWords", u"one two\r", 3, RenameStatus::OwnName, u"" },
        StatusCase {
            "WordsThatCleanToNothing", u"??? x\r", 1, RenameStatus::OwnName, u"???", u"no words" },
        StatusCase { "NoWordsAsked", u"one two\r", 0, RenameStatus::OwnName, u"" }));

TEST_F(RenameFileTest, FailureOfAnUnreadableDocumentIsItsCauseThenTheStepsThatFollow)
{
    const QString path = u"C:\\Docs\\secret.docx"_qs;
    // The fake refuses the document as encrypted. The status is Failed, yet a target under the
    // base name is still set. There is one failure for each report, and the first holds the cause.
    word.refusedDocuments.insert(path, DocumentErrorCode::Encrypted);
    const RenameOutcome outcome = rename(path, 2);
    EXPECT_EQ(outcome.status, RenameStatus::Failed);
    EXPECT_EQ(outcome.target, u"C:\\Out\\secret.docx"_qs);
    ASSERT_EQ(outcome.failures.size(), reports.reports.size());
    const RenameFailure& cause = outcome.failures.first();
    EXPECT_EQ(cause.code, DocumentErrorCode::Encrypted);
    EXPECT_EQ(cause.procedure, u"Quillmere2021/08/31.Word1.RenameFile"_qs);
    EXPECT_EQ(cause.statement, 120);
    EXPECT_EQ(cause.description, reports.reports.first().description);
    EXPECT_EQ(cause.reason, u"encrypted"_qs);
    // FailureMessage joins the source path and the reason with ": ".
    EXPECT_EQ(FailureMessage(outcome.source, cause), u"C:\\Docs\\secret.docx: encrypted"_qs);
}

// A page from the recorded breaks may not be the page a layout shows: the outcome and its record
// say so, and the document is still renamed.
TEST_F(RenameFileTest, PageNotLaidOutIsToldWithTheRename)
{
    FakeDocument document { { u"First page\r"_qs, u"Second page words\r"_qs } };
    // Text saying the pages were not laid out. The outcome copies it, and reason() wraps it in
    // parentheses.
    document.pagesNotLaidOut = u"LibreOffice could not read the document."_qs;
    word.documents.insert(u"C:\\Docs\\a.docx"_qs, document);
    choices.mode = RenameMode::PageTwo;
    const RenameOutcome outcome = rename(u"C:\\Docs\\a.docx"_qs, 2);
    EXPECT_EQ(outcome.status, RenameStatus::Renamed);
    EXPECT_EQ(outcome.words, u"Second page"_qs);
    EXPECT_EQ(outcome.pageNotLaidOut, u"LibreOffice could not read the document."_qs);
    EXPECT_EQ(outcome.reason(),
        u"the page was not laid out (LibreOffice could not read the document.)"_qs);
}

TEST_F(RenameFileTest, FailureWithoutACopyHasNoTarget)
{
    addDocument(u"C:\\Docs\\a.docx"_qs, { u"Words here\r"_qs });
    // The folder alone is 263 characters, so no name fits, but the words have already been read
    // and stay in the outcome.
    choices.folder = u"C:\\"_qs + QString(260, u'f');
    const RenameOutcome outcome = rename(u"C:\\Docs\\a.docx"_qs, 1);
    EXPECT_EQ(outcome.status, RenameStatus::Failed);
    EXPECT_FALSE(outcome.hasCopy());
    EXPECT_EQ(outcome.words, u"Words"_qs);
    ASSERT_FALSE(outcome.failures.isEmpty());
    EXPECT_EQ(outcome.failures.first().code, DocumentErrorCode::NoRoomForName);
    EXPECT_EQ(outcome.failures.first().reason, u"no room for a name in the folder"_qs);
}

TEST(RenameOutcomeTest, StatusTextsAreStable)
{
    const struct
    {
        RenameStatus status;
        const char16_t* text;
    } cases[] = {
        { RenameStatus::Renamed, u"renamed" },
        { RenameStatus::OwnName, u"own-name" },
        { RenameStatus::Failed, u"failed" },
        { RenameStatus::Skipped, u"skipped" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StatusText(c.status), QString::fromUtf16(c.text));
        EXPECT_EQ(StatusFromText(QString::fromUtf16(c.text)), c.status);
    }
    // Parsing is case-sensitive: "Renamed" is not "renamed" and gives nullopt.
    EXPECT_EQ(StatusFromText(u"Renamed"_qs), std::nullopt);
}

TEST(RenameOutcomeTest, ReasonOfAnErrorWithoutCodeIsItsDescription)
{
    // Without a code the reason is the description. With a code it is a fixed phrase, whatever the
    // description says.
    EXPECT_EQ(PlainReason(std::nullopt, u"Cannot read a.docx: Permission denied"_qs),
        u"Cannot read a.docx: Permission denied"_qs);
    EXPECT_EQ(PlainReason(DocumentErrorCode::Empty, u"The file is empty."_qs), u"empty file"_qs);
    EXPECT_EQ(
        PlainReason(DocumentErrorCode::NotADocument, u"x"_qs), u"not a word processor document"_qs);
}

} // namespace

// Keeps what it is told in the shared list of events; refuses to record once `full` is set.
struct EventLedger : CopyLedger
{
    // Refers to a list owned by the caller, which must outlive the ledger.
    QStringList& events;
    bool full = false;
    QList<CopyIdentity> identities;

    explicit EventLedger(QStringList& shared)
        : events(shared)
    { }
    // When `full` is set, throws before logging, so a refused record leaves no event and no
    // identity.
    void recordBeforeNaming(const RenameOutcome& outcome, const CopyIdentity& identity) override
    {
        if (full) {
            throw RunTimeError(u"No space left on device"_qs);
        }
        events << u"record "_qs + outcome.target + u' ' + StatusText(outcome.status);
        identities << identity;
    }
};

class RecordedRenameTest : public RenameFileTest
{
protected:
    // Points the writer's events at the same list as the ledger. x is fixed at 2 and the ledger
    // goes into the services.
    RenameOutcome renameRecorded(const QString& path)
    {
        writer.events = &events;
        RenameServices services { word, choices, reports, writer, PathStyle::Windows, codePage,
            &ledger };
        return RenameFile(path, 2, 0, services);
    }

    QStringList events;
    // Declared after `events`, and members are initialised in declaration order, so the list
    // exists before the ledger binds to it.
    EventLedger ledger { events };
};

TEST_F(RecordedRenameTest, EveryNameTriedIsRecordedBeforeItIsGiven)
{
    addDocument(u"C:\\Docs\\a.docx"_qs, { u"Annual report\r"_qs });
    writer.existing.insert(u"C:\\Out\\Annual report.docx"_qs);
    // The taken name is hidden from isTaken, so the clash shows up only in publish. Each try must
    // then be recorded before it is named.
    writer.isTakenLies = true;

    const RenameOutcome outcome = renameRecorded(u"C:\\Docs\\a.docx"_qs);

    EXPECT_EQ(outcome.target, u"C:\\Out\\Annual report!.docx"_qs);
    EXPECT_EQ(events,
        QStringList({ u"record C:\\Out\\Annual report.docx renamed"_qs,
            u"name C:\\Out\\Annual report.docx"_qs,
            u"record C:\\Out\\Annual report!.docx renamed"_qs,
            u"name C:\\Out\\Annual report!.docx"_qs }));
    EXPECT_EQ(ledger.identities.value(0), (CopyIdentity { 1, 42, 7, 9, "digest" }));
}

TEST_F(RecordedRenameTest, CopyThatCannotBeRecordedIsNeverNamed)
{
    addDocument(u"C:\\Docs\\a.docx"_qs, { u"Annual report\r"_qs });
    // A ledger that refuses to record: nothing may be named, the outcome is Failed without a copy,
    // and one report is made.
    ledger.full = true;

    const RenameOutcome outcome = renameRecorded(u"C:\\Docs\\a.docx"_qs);

    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(writer.published.isEmpty());
    EXPECT_FALSE(outcome.hasCopy());
    EXPECT_EQ(outcome.status, RenameStatus::Failed);
    EXPECT_EQ(reports.lines(), QList<int> { 316 });
}
