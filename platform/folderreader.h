#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace inkwright {

// File attributes in the values the program's rules are written in. On POSIX: read-only when
// the owner cannot write, hidden when the name starts with ".", system for the desktop's trash
// folders (which also count as hidden, like the recycle bin they stand for), archive for every
// regular file, reparse point for a symbolic link.
namespace FileAttribute {
inline constexpr int ReadOnly = 1;
inline constexpr int Hidden = 2;
inline constexpr int System = 4;
inline constexpr int Directory = 16;
inline constexpr int Archive = 32;
inline constexpr int ReparsePoint = 1024;
} // namespace FileAttribute

// What a path names, symbolic links followed.
enum class PathKind { Missing, Folder, RegularFile, Other };

struct PathStatus
{
    PathKind kind = PathKind::Missing;
    int attributes = 0;
};

// Which folder a listing read, whatever path led there.
struct FolderIdentity
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    friend bool operator==(const FolderIdentity&, const FolderIdentity&) = default;
};

struct FolderEntry
{
    QString name;
    // False when the system's bytes for the name are no valid text, so `name` leads elsewhere.
    bool nameIsExact = true;
};

enum class ListingFailure { None, AccessDenied, NotFound, Other };

struct FolderListing
{
    FolderIdentity identity;
    // The entries of the kind asked for, in the order the system returns them. After a failure
    // part-way through: those read before it.
    std::vector<FolderEntry> entries;
    ListingFailure failure = ListingFailure::None;
};

// The file system as the folder walk and the file lister see it.
class FolderReader
{
public:
    virtual ~FolderReader() = default;

    // The entries of `folder` that are of `kind` (symbolic links followed).
    virtual FolderListing list(const QString& folder, PathKind kind) const = 0;
    virtual PathStatus status(const QString& path) const = 0;
};

} // namespace inkwright
