#include "cli/renamecommand.h"
#include "tests/support/fakewordautomation.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace inkwright;
using namespace inkwright::test;

namespace {

struct UsageCase
{
    const char* what;
    QStringList arguments;
};

void PrintTo(const UsageCase& c, std::ostream* os)
{
    *os << c.what;
}

class BadUsageTest : public testing::TestWithParam<UsageCase>
{
};

TEST_P(BadUsageTest, IsRefusedWithStatusTwoAndTheUsage)
{
    FakeWordAutomation word;
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    EXPECT_EQ(RunRenameCommand(GetParam().arguments, outStream, errStream, word), ExitUsage);
    EXPECT_TRUE(err.contains(u"Usage: inkwright-rename"_qs));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(word.calls.isEmpty());
}

const QStringList Ok
    = { u"--mode"_qs, u"0"_qs, u"--words"_qs, u"3"_qs, u"--beside"_qs, u"a.docx"_qs };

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

class RenameCommandTest : public testing::Test
{
protected:
    int run(QStringList arguments)
    {
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        return RunRenameCommand(arguments, outStream, errStream, word);
    }

    QString document(const QString& name, const QString& text)
    {
        const QString path = dir.write(u"in/"_qs + name, "bytes of " + name.toUtf8());
        word.documents.insert(path, FakeDocument { { text } });
        return path;
    }

    TempDir dir;
    ScopedTempFolder temp;
    FakeWordAutomation word;
    QString out;
    QString err;
};

TEST_F(RenameCommandTest, CopiesEveryFileAndPrintsOneLineEach)
{
    const QString a = document(u"a.docx"_qs, u"Quarterly report on sales\r"_qs);
    const QString b = document(u"b.odt"_qs, u"Quarterly report again\r"_qs);
    const QString outDir = dir.mkdir(u"out"_qs);
    EXPECT_EQ(run({ u"--mode"_qs, u"body"_qs, u"--words"_qs, u"2"_qs, u"--to"_qs, outDir, a, b }),
        ExitSuccess);
    EXPECT_EQ(out,
        a + u" -> "_qs + outDir + u"/Quarterly report.docx\n"_qs + b + u" -> "_qs + outDir
            + u"/Quarterly report.odt\n"_qs);
    EXPECT_TRUE(err.isEmpty());
    EXPECT_TRUE(QFile::exists(outDir + u"/Quarterly report.odt"_qs));
}

TEST_F(RenameCommandTest, DryRunReservesNamesAndWritesNothing)
{
    const QString a = document(u"a.docx"_qs, u"Same title\r"_qs);
    const QString b = document(u"b.docx"_qs, u"Same title\r"_qs);
    EXPECT_EQ(run({ u"--mode"_qs, u"0"_qs, u"--words"_qs, u"2"_qs, u"--beside"_qs, u"--dry-run"_qs,
                  a, b }),
        ExitSuccess);
    const QString folder = dir.filePath(u"in"_qs);
    EXPECT_EQ(out,
        a + u" -> "_qs + folder + u"/Same title.docx\n"_qs + b + u" -> "_qs + folder
            + u"/Same title!.docx\n"_qs);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_TRUE(temp.entries().isEmpty());
}

TEST_F(RenameCommandTest, MissingFolderGivesEachFileItsReportOnOneLine)
{
    const QString a = document(u"a.docx"_qs, u"Some words\r"_qs);
    const QString b = document(u"b.docx"_qs, u"Other words\r"_qs);
    EXPECT_EQ(run({ u"--mode"_qs, u"0"_qs, u"--words"_qs, u"1"_qs, u"--to"_qs,
                  dir.filePath(u"none"_qs), a, b }),
        ExitSomeFailed);
    const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    for (const QString& line : lines) {
        EXPECT_TRUE(line.contains(
            u" | in Quillmere2021/08/31.Word1.RenameFile at line 316 |  | Please email"_qs))
            << qPrintable(line);
        EXPECT_FALSE(line.contains(u'\r'));
    }
    EXPECT_TRUE(out.contains(a + u" -> (no copy)"_qs));
}

TEST_F(RenameCommandTest, UnreadableDocumentStillCopiesButFails)
{
    const QString path = dir.write(u"in/unknown.docx"_qs, "x");
    EXPECT_EQ(run({ u"--mode"_qs, u"0"_qs, u"--words"_qs, u"1"_qs, u"--to"_qs, dir.mkdir(u"out"_qs),
                  path }),
        ExitSomeFailed);
    EXPECT_TRUE(QFile::exists(dir.filePath(u"out/unknown.docx"_qs)));
    EXPECT_TRUE(err.contains(u"at line 120"_qs));
}

TEST_F(RenameCommandTest, HelpDocumentsEveryOption)
{
    EXPECT_EQ(run({ u"--help"_qs }), ExitSuccess);
    for (const char16_t* option :
        { u"--mode", u"--words", u"--page", u"--to", u"--beside", u"--dry-run", u"Exit status" }) {
        EXPECT_TRUE(out.contains(QString::fromUtf16(option)))
            << QString::fromUtf16(option).toStdString();
    }
}

} // namespace
