/*
 * Assigns documents to shards so that several processes can split one list. ParseShard turns
 * --shard's value, either "K/N" or the job array variables read through an Environment, into a
 * Shard. ShardFiles then passes on from its FileSource only the files whose path hashes to that
 * shard. The hash depends only on the path's bytes, so processes given the same count agree on
 * each file's shard.
 */
#include "cli/shard.h"

#include "engine/files/pathbytes.h"

#include <cstdlib>

namespace inkwright {

namespace {

std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

std::optional<Shard> validShard(std::optional<int> index, std::optional<int> count)
{
    // "0/3", "4/3" and "2/0" fail here; "2/3" becomes shard 2 of 3.
    if (!index || !count || *count < 1 || *index < 1 || *index > *count) {
        return std::nullopt;
    }
    return Shard { *index, *count };
}

std::optional<Shard> slurmShard(const Environment& environment, QString& error)
{
    const char* names[]
        = { "SLURM_ARRAY_TASK_ID", "SLURM_ARRAY_TASK_MIN", "SLURM_ARRAY_TASK_COUNT" };
    std::optional<int> values[3];
    for (int i = 0; i < 3; ++i) {
        const auto text = environment(names[i]);
        // The first variable that is not set ends the search and is the one named in the error.
        if (!text) {
            error = QStringLiteral("--shard slurm needs %1, which is not set: "
                                   "run it as a task of a job array (sbatch --array)")
                        .arg(QLatin1String(names[i]));
            return std::nullopt;
        }
        values[i] = wholeNumber(*text);
    }
    const auto id = values[0];
    const auto first = values[1];
    const auto shard
        = validShard(id && first ? std::optional(*id - *first + 1) : std::nullopt, values[2]);
    if (!shard) {
        error = QStringLiteral("--shard slurm: SLURM_ARRAY_TASK_ID %1 from SLURM_ARRAY_TASK_MIN "
                               "%2 is no task of SLURM_ARRAY_TASK_COUNT %3 (an array with a "
                               "step or gaps cannot be sharded this way: give --shard K/N)")
                    .arg(*environment(names[0]), *environment(names[1]), *environment(names[2]));
    }
    return shard;
}

// FNV-1a over the bytes, then the finaliser of SplitMix64, so that paths that differ only at
// their end still spread over the shards.
quint64 pathHash(const QByteArray& bytes)
{
    quint64 hash = 14695981039346656037ull;
    for (const char byte : bytes) {
        hash = (hash ^ quint8(byte)) * 1099511628211ull;
    }
    hash = (hash ^ (hash >> 30)) * 0xbf58476d1ce4e5b9ull;
    hash = (hash ^ (hash >> 27)) * 0x94d049bb133111ebull;
    return hash ^ (hash >> 31);
}

} // namespace

std::optional<QString> ProcessEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional(QString::fromLocal8Bit(value)) : std::nullopt;
}

std::optional<Shard> ParseShard(const QString& text, const Environment& environment, QString& error)
{
    if (text == u"slurm") {
        return slurmShard(environment, error);
    }
    const QStringList parts = text.split(u'/');
    // Anything but exactly one slash, such as "1/2/3" or an empty value, is refused.
    const auto shard = parts.size() == 2 ? validShard(wholeNumber(parts[0]), wholeNumber(parts[1]))
                                         : std::nullopt;
    if (!shard) {
        error
            = QStringLiteral("--shard takes K/N with 1 <= K <= N, or slurm, not \"%1\"").arg(text);
    }
    return shard;
}

QString ShardText(const Shard& shard)
{
    return QStringLiteral("%1/%2").arg(shard.index).arg(shard.count);
}

int ShardOfPath(const QString& path, int count)
{
    // The remainder, 0 to count - 1, is shifted up by one: with count 4, a remainder of 0 is shard
    // 1 and a remainder of 3 is shard 4.
    return int(pathHash(BytesOfPath(path)) % quint64(count)) + 1;
}

ShardFiles::ShardFiles(FileSource& files, Shard shard)
    : m_files(files)
    , m_shard(shard)
{ }

std::optional<ListedFile> ShardFiles::next()
{
    // Files of other shards are taken from the source and dropped; nullopt comes only once the
    // source itself has no more.
    while (auto file = m_files.next()) {
        if (ShardOfPath(file->path, m_shard.count) == m_shard.index) {
            return file;
        }
    }
    return std::nullopt;
}

} // namespace inkwright
