// Processes over one list share it out by shard: each takes exactly its documents, the same on
// every machine, and a shard is only ever taken from the environment when asked for.

#include "cli/commandline.h"
#include "cli/shard.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace inkwright;

namespace {

// These arguments parse on their own with no shard. The shard cases add "--shard" and a value, so
// any refusal comes from that value.
const QStringList RenameArguments { u"--mode=0"_qs, u"--words=3"_qs, u"--to=/out"_qs,
    u"a.docx"_qs };

// Turns a fixed map into the parser's environment lookup. A name that is not in the map gives
// nullopt. When read is given, each name asked for is added to it.
Environment environmentOf(QMap<QString, QString> variables, QStringList* read = nullptr)
{
    // The map is captured by copy but read through a pointer, so the list passed as read must
    // outlive the lookup.
    return [variables, read](const char* name) -> std::optional<QString> {
        if (read) {
            *read << QString::fromLatin1(name);
        }
        const auto value = variables.find(QString::fromLatin1(name));
        return value == variables.end() ? std::nullopt : std::optional(*value);
    };
}

// Task ID 12 with MIN 10 is place 12 - 10 = 2 counted from zero, which makes it shard 3 of 4.
const QMap<QString, QString> ArrayTask { { u"SLURM_ARRAY_TASK_ID"_qs, u"12"_qs },
    { u"SLURM_ARRAY_TASK_MIN"_qs, u"10"_qs }, { u"SLURM_ARRAY_TASK_COUNT"_qs, u"4"_qs } };

TEST(ShardTest, ParsesAShardOrSaysWhyNot)
{
    // An empty error means the value is accepted. The bounds 1/1 and 8/8 pass, but 0/8 and 9/8 do
    // not. In the last case, ID 14 from MIN 10 is place 4, which is not below COUNT 4, so it is
    // refused.
    const struct
    {
        QString value;
        QMap<QString, QString> environment;
        std::optional<Shard> shard;
        const char* error;
    } cases[] = {
        { u"1/1"_qs, {}, Shard { 1, 1 }, "" },
        { u"3/8"_qs, {}, Shard { 3, 8 }, "" },
        { u"8/8"_qs, {}, Shard { 8, 8 }, "" },
        { u"0/8"_qs, {}, std::nullopt,
            "--shard takes K/N with 1 <= K <= N, or slurm, not \"0/8\"" },
        { u"9/8"_qs, {}, std::nullopt,
            "--shard takes K/N with 1 <= K <= N, or slurm, not \"9/8\"" },
        { u"3"_qs, {}, std::nullopt, "--shard takes K/N with 1 <= K <= N, or slurm, not \"3\"" },
        { u"1/0"_qs, {}, std::nullopt,
            "--shard takes K/N with 1 <= K <= N, or slurm, not \"1/0\"" },
        { u"a/b"_qs, {}, std::nullopt,
            "--shard takes K/N with 1 <= K <= N, or slurm, not \"a/b\"" },
        { u"slurm"_qs, ArrayTask, Shard { 3, 4 }, "" },
        { u"slurm"_qs, {}, std::nullopt,
            "--shard slurm needs SLURM_ARRAY_TASK_ID, which is not set: run it as a task of a "
            "job array (sbatch --array)" },
        { u"slurm"_qs,
            { { u"SLURM_ARRAY_TASK_ID"_qs, u"14"_qs }, { u"SLURM_ARRAY_TASK_MIN"_qs, u"10"_qs },
                { u"SLURM_ARRAY_TASK_COUNT"_qs, u"4"_qs } },
            std::nullopt,
            "--shard slurm: SLURM_ARRAY_TASK_ID 14 from SLURM_ARRAY_TASK_MIN 10 is no task of "
            "SLURM_ARRAY_TASK_COUNT 4 (an array with a step or gaps cannot be sharded this way: "
            "give --shard K/N)" },
    };
    for (const auto& c : cases) {
        QString error;
        const auto request
            = ParseRenameArguments(RenameArguments + QStringList { u"--shard"_qs, c.value }, error,
                environmentOf(c.environment));
        // A refused value leaves no request, so its shard is compared as nullopt.
        EXPECT_EQ(request ? request->shard : std::nullopt, c.shard) << qPrintable(c.value);
        EXPECT_EQ(error.toStdString(), c.error);
    }
}

// ArrayTask is a complete task, yet without --shard no variable may be asked for.
TEST(ShardTest, TheEnvironmentIsNotReadUnlessAskedTo)
{
    QStringList read;
    QString error;
    const auto request
        = ParseRenameArguments(RenameArguments, error, environmentOf(ArrayTask, &read));
    ASSERT_TRUE(request) << qPrintable(error);
    EXPECT_EQ(request->shard, std::nullopt);
    EXPECT_TRUE(read.isEmpty()) << qPrintable(read.join(u' '));
}

// Other builds and other machines must put a path in the same shard: the values are those of
// the hash docs/scale.md gives (computed there by its few lines of Python), which a cluster
// relies on when the processes of one list run different builds or other tools.
TEST(ShardTest, APathFallsInTheSameShardEverywhereAndShardsAreEven)
{
    EXPECT_EQ(ShardOfPath(u"/data/a.docx"_qs, 8), ShardOfPath(u"/data/a.docx"_qs, 8));
    // These pins are taken at 1000 shards, and one of them covers a non-ASCII path.
    const int pinned[] = { ShardOfPath(u"/data/a.docx"_qs, 1000),
        ShardOfPath(u"/data/b.docx"_qs, 1000), ShardOfPath(u"/data/\u00fc.docx"_qs, 1000) };
    EXPECT_EQ(pinned[0], 596);
    EXPECT_EQ(pinned[1], 866);
    EXPECT_EQ(pinned[2], 416);

    QList<int> counts(4, 0);
    constexpr int Paths = 20000;
    for (int i = 0; i < Paths; ++i) {
        // Shards are numbered from 1, so one is subtracted to index the counters.
        ++counts[ShardOfPath(u"/scans/2024/doc%1.docx"_qs.arg(i), 4) - 1];
    }
    for (const int count : counts) {
        // Each shard must get 20000 / 4 = 5000 paths, give or take 20000 / 40 = 500.
        EXPECT_NEAR(count, Paths / 4, Paths / 40);
    }
}

TEST(ShardTest, OptionsOfARunAreRefusedWithUndoAndTheReportFormatNeedsAReport)
{
    // The undo cases carry no rename arguments, so only the pairing of options is refused.
    const struct
    {
        QStringList arguments;
        const char* error;
    } cases[] = {
        { { u"--undo"_qs, u"--shard=1/2"_qs }, "--shard does not go with --undo" },
        { { u"--undo"_qs, u"--resume"_qs }, "--resume does not go with --undo" },
        { RenameArguments + QStringList { u"--report-format=jsonl"_qs },
            "--report-format goes only with --report" },
        { RenameArguments + QStringList { u"--report=r"_qs, u"--report-format=json"_qs },
            "--report-format takes tsv or jsonl, not \"json\"" },
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(ParseRenameArguments(c.arguments, error));
        EXPECT_EQ(error.toStdString(), c.error);
    }
}

} // namespace
