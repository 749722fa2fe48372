/*
 * Tests StepRunner, which runs each statement's body, catches whatever it throws, reports it under
 * the procedure's path and the statement number, counts failures and returns whether the body ran.
 * It also tests ErrorReportText, which formats one report for the message box.
 */
#include "runtime/procedures.h"
#include "runtime/steprunner.h"
#include "tests/support/recordingerrorreporter.h"

#include <gtest/gtest.h>

namespace inkwright {
namespace {

TEST(StepRunnerTest, ReportsEachFailingStatementUnderItsProcedureAndGoesOn)
{
    test::RecordingErrorReporter reporter;
    StepRunner step(reporter, Steps::CollectSubFolders::Procedure);
    bool ranAfterFailure = false;

    // A throwing body makes run return false and the runner carries on.
    EXPECT_FALSE(step.run(Statement(104), [] { throw LegacyErrors::TypeMismatch(); }));
    EXPECT_TRUE(step.run(Statement(106), [&] { ranAfterFailure = true; }));
    EXPECT_FALSE(step.run(Statement(108), [] {
        throw DocumentError(DocumentErrorCode::Encrypted, QStringLiteral("The file is encrypted"));
    }));
    // std::bad_alloc is caught too and reported as "Out of memory".
    EXPECT_FALSE(step.run(Statement(110), [] { throw std::bad_alloc(); }));

    EXPECT_TRUE(ranAfterFailure);
    // Three of the four statements failed; the successful one is not counted.
    EXPECT_EQ(step.errorCount(), 3);
    ASSERT_EQ(reporter.reports.size(), 3);
    const QString path = QStringLiteral("Marrowgate2021/08/31.AddFolder.GetSubDirectories2016");
    EXPECT_EQ(reporter.reports[0].procedure, path);
    EXPECT_EQ(reporter.reports[0].line, 104);
    EXPECT_EQ(reporter.reports[0].description, QStringLiteral("Type mismatch"));
    // documentError is set only for a DocumentError, carrying its code.
    EXPECT_FALSE(reporter.reports[0].documentError);
    EXPECT_EQ(reporter.reports[1].line, 108);
    EXPECT_EQ(reporter.reports[1].documentError, DocumentErrorCode::Encrypted);
    EXPECT_EQ(reporter.reports[2].description, QStringLiteral("Out of memory"));
}

TEST(StepRunnerTest, ReportBoxTextNamesTheProcedurePathAndLine)
{
    // Report built from the Publish statement of RenameOneFile, whose number is 316.
    const ErrorReport report { QStringLiteral("Overflow"), Steps::RenameOneFile::Procedure.path(),
        Steps::RenameOneFile::Publish.number(), {} };
    // Description, CRLF, "in <path> at line N", two CRs, then a request line naming the given
    // contact.
    EXPECT_EQ(ErrorReportText(report, QStringLiteral("help@example.com")),
        QStringLiteral("Overflow\r\nin Quillmere2021/08/31.Word1.RenameFile at line 316\r\r"
                       "Please email screenshot of this message to help@example.com"));
}

} // namespace
} // namespace inkwright
