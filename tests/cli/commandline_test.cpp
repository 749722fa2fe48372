#include "cli/commandline.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace inkwright;

namespace inkwright {

void PrintTo(const RenameRequest& r, std::ostream* os)
{
    *os << "mode " << IndexOf(r.mode) << ", words " << r.words << ", page " << r.page << ", to \""
        << r.destination.toStdString() << "\", dry run " << r.dryRun << ", help " << r.help
        << ", engine " << static_cast<int>(r.engine) << ", files \""
        << r.files.join(u"\", \""_qs).toStdString() << '"';
}

} // namespace inkwright

namespace {

QString absolute(const QString& path)
{
    return QDir::current().absoluteFilePath(path);
}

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
    RenameRequest request;
    request.words = 3;
    request.files = { absolute(u"a.docx"_qs) };
    change(request);
    return request;
}

const RenameRequest Plain = request([](RenameRequest&) {});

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
    const char* what;
    QStringList arguments;
    std::optional<RenameRequest> expected;
};

void PrintTo(const ArgumentsCase& c, std::ostream* os)
{
    *os << c.what;
}

class ArgumentsTest : public testing::TestWithParam<ArgumentsCase>
{
};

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
                            r.mode = RenameMode::PageY;
                            r.page = 2;
                            r.destination = absolute(u"out"_qs);
                            r.engine = WordEngine::Native;
                        }) },
        ArgumentsCase { "OptionsAfterAndBetweenFiles",
            { u"a.docx"_qs, u"--mode"_qs, u"0"_qs, u"b.docx"_qs, u"--words"_qs, u"3"_qs,
                u"--beside"_qs },
            request([](RenameRequest& r) { r.files << absolute(u"b.docx"_qs); }) },
        ArgumentsCase { "RepeatedOptionsKeepTheLastValue",
            { u"--mode"_qs, u"4"_qs, u"--mode"_qs, u"0"_qs, u"--words"_qs, u"9"_qs, u"--words"_qs,
                u"3"_qs, u"--to"_qs, u"x"_qs, u"--to"_qs, u"y"_qs, u"--dry-run"_qs, u"--dry-run"_qs,
                u"a.docx"_qs },
            request([](RenameRequest& r) {
                r.destination = absolute(u"y"_qs);
                r.dryRun = true;
            }) },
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
        ArgumentsCase { "CompactedShortOptions", { u"-hh"_qs }, Help },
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
                r.files.clear();
                r.filesFrom = u"-"_qs;
                r.nullSeparated = true;
                r.jobs = 3;
                r.report = absolute(u"r.tsv"_qs);
                r.quiet = true;
                r.verbose = true;
            }) },
        ArgumentsCase { "UndoOfAJournal", { u"--undo"_qs, u"run.tsv"_qs },
            [] {
                RenameRequest r;
                r.undo = true;
                r.journal = absolute(u"run.tsv"_qs);
                return r;
            }() },
        ArgumentsCase {
            "UndoOfTwoJournals", { u"--undo"_qs, u"a.tsv"_qs, u"b.tsv"_qs }, std::nullopt },
        ArgumentsCase { "NoJobs",
            { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"--jobs"_qs, u"0"_qs,
                u"a.docx"_qs },
            std::nullopt },
        ArgumentsCase { "Version", { u"--version"_qs },
            [] {
                RenameRequest r;
                r.version = true;
                return r;
            }() },
        ArgumentsCase { "ModeAtTheEnd",
            { u"--words"_qs, u"3"_qs, u"--beside"_qs, u"a.docx"_qs, u"--mode"_qs },
            std::nullopt }));

TEST(ParseRenameArgumentsTest, ExplainsAMalformedValue)
{
    QString error;
    EXPECT_FALSE(ParseRenameArguments(
        { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"three"_qs, u"--beside"_qs, u"a.docx"_qs },
        error));
    EXPECT_EQ(error.toStdString(), "--words takes a number within the 32-bit range, not \"three\"");
}

} // namespace
