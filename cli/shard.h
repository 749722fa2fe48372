#pragma once

#include "cli/filesource.h"

#include <QString>

#include <functional>
#include <optional>

namespace inkwright {

// Shard `index` of `count` (1 <= index <= count): the documents whose path falls in it.
struct Shard
{
    int index = 1;
    int count = 1;

    bool operator==(const Shard&) const = default;
};

// Reads the value of an environment variable; nothing when it is not set.
using Environment = std::function<std::optional<QString>(const char* name)>;

// The process's environment.
std::optional<QString> ProcessEnvironment(const char* name);

// The shard of --shard's value: "K/N", or "slurm" for the task of a job array
// (SLURM_ARRAY_TASK_ID counted from SLURM_ARRAY_TASK_MIN, one shard per task of
// SLURM_ARRAY_TASK_COUNT). Nothing, with the reason in `error`, when it names none.
std::optional<Shard> ParseShard(
    const QString& text, const Environment& environment, QString& error);

// "K/N".
QString ShardText(const Shard& shard);

// The shard, 1 to `count`, of the file at `path`: a hash of the path's bytes, the same in every
// process and on every machine, so that processes over one list take each file exactly once.
int ShardOfPath(const QString& path, int count);

// The files of `files` that fall in `shard`; the others are passed over unread, as no outcome
// of this process.
class ShardFiles : public FileSource
{
public:
    ShardFiles(FileSource& files, Shard shard);
    std::optional<ListedFile> next() override;

private:
    FileSource& m_files;
    Shard m_shard;
};

} // namespace inkwright
