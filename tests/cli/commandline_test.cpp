/*
 * Checks ParseRenameArguments, which turns a list of arguments into a RenameRequest, or returns an
 * empty optional and fills `error` with the reason. One test reads a mixed command line, a
 * parameterized suite runs a table of ArgumentsCase entries, and a last test checks the exact
 * wording of some refusals. The suite builds most expected requests from one default through the
 * request() helper. It compares them with RenameRequest's equality and prints them through the
 * PrintTo overload below. Relative paths are expected back as absolute paths against the current
 * directory.
 */
#include "cli/commandline.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace inkwright;

namespace inkwright {

// Placed in namespace inkwright so that gtest finds it by argument-dependent lookup when it prints
// a RenameRequest, or an optional of one, in a failed EXPECT_EQ.
void PrintTo(const RenameRequest& r, std::ostream* os)
{
    *os << "mode " << IndexOf(r.mode) << ", words " << r.words << ", page " << r.page << ", to \""
        << r.destination.toStdString() << "\", dry run " << r.dryRun << ", help " << r.help
        << ", engine " << static_cast<int>(r.engine) << ", files \""
        << r.files.join(u"\", \""_qs).toStdString() << "\", lists \""
        << r.filesFrom.join(u"\", \""_qs).toStdString() << "\", no journal " << r.noJournal
        << ", undo " << r.undo << ", quiet " << r.quiet;
}

} // namespace inkwright

namespace {

// Resolves against the working directory at the time of the call, the same directory the parser is
// expected to resolve against.
QString absolute(const QString& path)
{
    return QDir::current().absoluteFilePath(path);
}

// "PAGE" in capitals still selects PageY, and " 2.5 " is read despite its spaces. The fractions
// fit round-half-to-even: 2.5 gives 2 and 3.5 gives 4, as 0.5 gives 0 and 0.51 gives 1 in the
// table below. The "--" makes "--odd.docx" a file, not an option.
TEST(ParseRenameArgumentsTest, ReadsNamesNumbersAndRelativePaths)
{
    QString error;
    const auto request = ParseRenameArguments(
        { u"--mode"_qs, u"PAGE"_qs, u"--words"_qs, u" 2.5 "_qs, u"--page"_qs, u"3.5"_qs, u"--to"_qs,
            u"out"_qs, u"--dry-run"_qs, u"--"_qs, u"--odd.docx"_qs },
        error);
    ASSERT_TRUE(request) << qPrintable(error);
    EXPECT_EQ(request->mode, RenameMode::PageY);
    EXPECT_EQ(request->words, 2);
    EXPECT_EQ(request->page, 4);
    EXPECT_TRUE(request->dryRun);
    EXPECT_EQ(request->destination, absolute(u"out"_qs));
    EXPECT_EQ(request->files, QStringList { absolute(u"--odd.docx"_qs) });
}

// The request that `--mode 0 --words 3 --beside a.docx` makes, changed by `change`.
template<typename Change> RenameRequest request(Change change)
{
    // The default RenameRequest supplies mode 0 and the beside destination; only words and the one
    // file are set here before `change` runs.
    RenameRequest request;
    request.words = 3;
    request.files = { absolute(u"a.docx"_qs) };
    change(request);
    return request;
}

// The request with nothing changed; EmptyFolderWithBeside expects it, so an empty --to with
// --beside is the same as no --to at all.
const RenameRequest Plain = request([](RenameRequest&) {});

// Only help is set. HelpSkipsTheRequiredOptions expects exactly this even though it passes --words
// 3, so a help request keeps no other values.
const RenameRequest Help = [] {
    RenameRequest request;
    request.help = true;
    return request;
}();

// Arguments that QCommandLineParser could read otherwise than the hand-written parser it
// replaced did; each gives the request, or (nothing) a usage error. Of these, only "--name=value"
// and compacted short options ("-hh") were usage errors before.
struct ArgumentsCase
{
    // Printed in place of the whole case, so each instance reads by its name in test output.
    const char* what;
    QStringList arguments;
    // std::nullopt means the arguments must be refused with a usage error.
    std::optional<RenameRequest> expected;
};

// Lets gtest name each parameter by `what` instead of dumping its bytes.
void PrintTo(const ArgumentsCase& c, std::ostream* os)
{
    *os << c.what;
}

class ArgumentsTest : public testing::TestWithParam<ArgumentsCase>
{
};

// Besides the request itself, the error must be empty exactly when a request comes back, so a
// refusal always explains itself and a success leaves no message.
TEST_P(ArgumentsTest, GiveTheRequestOrAUsageError)
{
    QString error;
    const auto request = ParseRenameArguments(GetParam().arguments, error);
    EXPECT_EQ(request, GetParam().expected) << qPrintable(error);
    EXPECT_EQ(error.isEmpty(), request.has_value()) << qPrintable(error);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArgumentsTest,
    testing::Values(ArgumentsCase { "ValuesAfterEquals",
                        { u"--mode=page"_qs, u"--words=3"_qs, u"--page=2"_qs, u"--to=out"_qs,
                            u"--engine=native"_qs, u"a.docx"_qs },
                        request([](RenameRequest& r) {
                            // Every option takes its value after '=' as well as in the next
                            // argument, and the name "page" selects the same mode as "PAGE" above.
                            r.mode = RenameMode::PageY;
                            r.page = 2;
                            r.destination = absolute(u"out"_qs);
                            r.engine = WordEngine::Native;
                        }) },
        ArgumentsCase { "OptionsAfterAndBetweenFiles",
            { u"a.docx"_qs, u"--mode"_qs, u"0"_qs, u"b.docx"_qs, u"--words"_qs, u"3"_qs,
                u"--beside"_qs },
            request([](RenameRequest& r) { r.files << absolute(u"b.docx"_qs); }) },
        ArgumentsCase { "RepeatedValue",
            { u"--mode"_qs, u"4"_qs, u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs,
                u"a.docx"_qs },
            std::nullopt },
        ArgumentsCase { "RepeatedFlag",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"--dry-run"_qs,
                u"--dry-run"_qs, u"a.docx"_qs },
            std::nullopt },
        ArgumentsCase { "RepeatedUnderTwoNames",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"-q"_qs,
                u"--quiet"_qs, u"a.docx"_qs },
            std::nullopt },
        ArgumentsCase { "ListsReadInTheirOrder",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"--files-from"_qs,
                u"b.txt"_qs, u"--files-from=-"_qs, u"--files-from"_qs, u"a.txt"_qs, u"a.docx"_qs },
            request([](RenameRequest& r) {
                // Lists keep their command-line order. "-" stays as given while the other names
                // become absolute, and the positional a.docx stays in files.
                r.filesFrom = { absolute(u"b.txt"_qs), u"-"_qs, absolute(u"a.txt"_qs) };
            }) },
        ArgumentsCase { "ListWithoutAName",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"--files-from="_qs },
            std::nullopt },
        ArgumentsCase { "NoWords",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"0"_qs, u"--beside"_qs, u"a.docx"_qs },
            std::nullopt },
        ArgumentsCase { "WordsRoundingToNone",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"0.5"_qs, u"--beside"_qs, u"a.docx"_qs },
            std::nullopt },
        ArgumentsCase { "NegativeWords",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"-2"_qs, u"--beside"_qs, u"a.docx"_qs },
            std::nullopt },
        ArgumentsCase { "OneWord",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"0.51"_qs, u"--beside"_qs, u"a.docx"_qs },
            request([](RenameRequest& r) { r.words = 1; }) },
        ArgumentsCase { "NoJournal",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"--no-journal"_qs,
                u"a.docx"_qs },
            request([](RenameRequest& r) { r.noJournal = true; }) },
        ArgumentsCase { "ValueThatStartsWithADash",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--to"_qs, u"--beside"_qs,
                u"a.docx"_qs },
            request([](RenameRequest& r) { r.destination = absolute(u"--beside"_qs); }) },
        ArgumentsCase { "SingleDashIsAFile",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"-"_qs },
            request([](RenameRequest& r) { r.files = { absolute(u"-"_qs) }; }) },
        ArgumentsCase { "EverythingAfterDoubleDashIsAFile",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"--"_qs, u"a.docx"_qs,
                u"--help"_qs, u"--"_qs, u"-h"_qs },
            request([](RenameRequest& r) {
                // After the first "--", even a second "--", "--help" and "-h" are file names.
                r.files << absolute(u"--help"_qs) << absolute(u"--"_qs) << absolute(u"-h"_qs);
            }) },
        ArgumentsCase { "EngineInAnyCase",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"--engine"_qs,
                u"LibreOffice"_qs, u"a.docx"_qs },
            request([](RenameRequest& r) { r.engine = WordEngine::LibreOffice; }) },
        ArgumentsCase { "EmptyFolderWithBeside",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--to"_qs, u""_qs, u"--beside"_qs,
                u"a.docx"_qs },
            Plain },
        ArgumentsCase { "ShortHelp", { u"-h"_qs }, Help },
        ArgumentsCase {
            "HelpSkipsTheRequiredOptions", { u"--words"_qs, u"3"_qs, u"--help"_qs }, Help },
        ArgumentsCase {
            "HelpWithAMalformedValue", { u"--help"_qs, u"--mode"_qs, u"9"_qs }, std::nullopt },
        ArgumentsCase { "HelpWithAnUnknownOption", { u"--help"_qs, u"--force"_qs }, std::nullopt },
        ArgumentsCase { "AbbreviatedOption",
            { u"--mo"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"a.docx"_qs },
            std::nullopt },
        ArgumentsCase { "SingleDashLongOption",
            { u"-mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"a.docx"_qs },
            std::nullopt },
        ArgumentsCase { "CompactedShortOptions", { u"-hq"_qs },
            [] {
                // Short flags may be compacted, so "-hq" sets both help and quiet; "-hh" is
                // refused in the next case as a repetition.
                RenameRequest r;
                r.help = true;
                r.quiet = true;
                return r;
            }() },
        ArgumentsCase { "CompactedRepetition", { u"-hh"_qs }, std::nullopt },
        ArgumentsCase { "OptionInCapitals",
            { u"--MODE"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"a.docx"_qs },
            std::nullopt },
        ArgumentsCase { "FlagWithAValue",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside=yes"_qs, u"a.docx"_qs },
            std::nullopt },
        ArgumentsCase { "EmptyValueAfterEquals",
            { u"--mode="_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"a.docx"_qs }, std::nullopt },
        ArgumentsCase { "MalformedValueOverriddenLater",
            { u"--mode"_qs, u"9"_qs, u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs,
                u"a.docx"_qs },
            std::nullopt },
        ArgumentsCase { "UnknownEngine",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"--engine"_qs,
                u"word"_qs, u"a.docx"_qs },
            std::nullopt },
        ArgumentsCase { "EmptyFolderAlone",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--to"_qs, u""_qs, u"a.docx"_qs },
            std::nullopt },
        ArgumentsCase { "ListsReportsJobsAndOutput",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"--files-from"_qs,
                u"-"_qs, u"-0"_qs, u"--jobs=3"_qs, u"--report"_qs, u"r.tsv"_qs, u"-q"_qs,
                u"--verbose"_qs },
            request([](RenameRequest& r) {
                // With only --files-from and no positional file, files ends up empty. "-0" sets
                // nullSeparated, and "-q" and "--verbose" are accepted together.
                r.files.clear();
                r.filesFrom = QStringList { u"-"_qs };
                r.nullSeparated = true;
                r.jobs = 3;
                r.report = absolute(u"r.tsv"_qs);
                r.quiet = true;
                r.verbose = true;
            }) },
        ArgumentsCase { "UndoOfAJournal", { u"--undo"_qs, u"run.tsv"_qs },
            [] {
                // --undo takes a single positional journal, made absolute; a second journal is
                // refused in the next case.
                RenameRequest r;
                r.undo = true;
                r.journal = absolute(u"run.tsv"_qs);
                return r;
            }() },
        ArgumentsCase {
            "UndoOfTwoJournals", { u"--undo"_qs, u"a.tsv"_qs, u"b.tsv"_qs }, std::nullopt },
        ArgumentsCase { "UndoWithNullAndQuiet", { u"--undo"_qs, u"-0q"_qs },
            [] {
                // Undo without a journal name is accepted, with "-0q" compacting null separation
                // and quiet.
                RenameRequest r;
                r.undo = true;
                r.nullSeparated = true;
                r.quiet = true;
                return r;
            }() },
        ArgumentsCase { "UndoWithAMode", { u"--undo"_qs, u"--mode"_qs, u"0"_qs }, std::nullopt },
        ArgumentsCase { "UndoWithADryRun", { u"--dry-run"_qs, u"--undo"_qs }, std::nullopt },
        ArgumentsCase { "UndoWithJobs", { u"--undo"_qs, u"--jobs=2"_qs }, std::nullopt },
        ArgumentsCase {
            "UndoWithAReport", { u"--undo"_qs, u"--report"_qs, u"r.tsv"_qs }, std::nullopt },
        ArgumentsCase { "UndoWithoutJournal", { u"--undo"_qs, u"--no-journal"_qs }, std::nullopt },
        ArgumentsCase { "NoJobs",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"--jobs"_qs, u"0"_qs,
                u"a.docx"_qs },
            std::nullopt },
        ArgumentsCase { "Version", { u"--version"_qs },
            [] {
                // --version alone gives a request with only version set; no mode or words are
                // required.
                RenameRequest r;
                r.version = true;
                return r;
            }() },
        ArgumentsCase { "ModeAtTheEnd",
            { u"--words"_qs, u"3"_qs, u"--beside"_qs, u"a.docx"_qs, u"--mode"_qs },
            std::nullopt }));

// `error` must equal the message word for word.
struct ExplanationCase
{
    QStringList arguments;
    const char* error;
};

// Each refusal says what it refuses.
TEST(ParseRenameArgumentsTest, ExplainsWhatItRefuses)
{
    // The third case repeats an option under its short "-0" and long "--null" names, and the
    // message names the long one.
    const ExplanationCase cases[] = {
        { { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"three"_qs, u"--beside"_qs, u"a.docx"_qs },
            "--words takes a number of at least 1 within the 32-bit range, not \"three\"" },
        { { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"0"_qs, u"--beside"_qs, u"a.docx"_qs },
            "--words takes a number of at least 1 within the 32-bit range, not \"0\"" },
        { { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"-0"_qs, u"--null"_qs,
              u"a.docx"_qs },
            "--null is given twice" },
        { { u"--undo"_qs, u"--beside"_qs }, "--beside does not go with --undo" },
    };
    // Each case must both be refused and give exactly the expected text.
    for (const ExplanationCase& c : cases) {
        QString error;
        EXPECT_FALSE(ParseRenameArguments(c.arguments, error));
        EXPECT_EQ(error.toStdString(), c.error);
    }
}

} // namespace
