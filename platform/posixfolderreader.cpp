/*
 * Lists folders with open, fdopendir and readdir, keeping only entries of the requested kind. It
 * also maps lstat and stat results onto the program's attribute bits. Each listing records the
 * folder's device and inode, and errno values are translated into ListingFailure values. A folder
 * counts as trash when it is named ".Trash-" followed by digits, or when it has the same device
 * and inode as the user's trash folder.
 */
#include "platform/posixfolderreader.h"

#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace inkwright {

namespace {

PathKind KindOf(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return PathKind::Folder;
    }
    return S_ISREG(mode) ? PathKind::RegularFile : PathKind::Other;
}

FolderIdentity IdentityOf(const struct stat& st)
{
    return { std::uint64_t(st.st_dev), std::uint64_t(st.st_ino) };
}

ListingFailure FailureOf(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return ListingFailure::AccessDenied;
    case ENOENT:
    case ENOTDIR:
        return ListingFailure::NotFound;
    default:
        return ListingFailure::Other;
    }
}

// The kind an entry's type says, asking the system only for links and unknown types.
PathKind EntryKind(int folderFd, const dirent& entry)
{
    // DT_DIR and DT_REG are trusted as given. Links and unknown types are resolved with fstatat
    // relative to the folder descriptor, following links (flags 0), so a dangling link counts as
    // Other.
    switch (entry.d_type) {
    case DT_DIR:
        return PathKind::Folder;
    case DT_REG:
        return PathKind::RegularFile;
    case DT_LNK:
    case DT_UNKNOWN: {
        struct stat st
        {
        };
        return ::fstatat(folderFd, entry.d_name, &st, 0) == 0 ? KindOf(st.st_mode)
                                                              : PathKind::Other;
    }
    default:
        return PathKind::Other;
    }
}

bool IsAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
}

// decodeName uses the local file-name encoding. The name is exact when it is pure ASCII or when
// encoding it back gives the same bytes.
FolderEntry EntryOf(const dirent& entry)
{
    const QByteArray bytes(entry.d_name);
    const QString name = QFile::decodeName(bytes);
    return { name, IsAscii(bytes) || QFile::encodeName(name) == bytes };
}

bool IsDotOrDotDot(const char* name)
{
    // Matches only "." and ".."; names such as ".x" or "..." pass through.
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// Strips trailing slashes before taking the last component, so "/a/b//" gives "b"; a path with no
// slash is returned whole.
QStringView LastName(QStringView path)
{
    while (path.endsWith(u'/')) {
        path.chop(1);
    }
    return path.sliced(path.lastIndexOf(u'/') + 1);
}

bool IsHiddenName(QStringView name)
{
    return name.startsWith(u'.') && name != u"." && name != u"..";
}

// ".Trash-1000" is true, while ".Trash-" and ".Trash-a1" are false.
bool IsPerVolumeTrashName(QStringView name)
{
    static constexpr QStringView prefix = u".Trash-";
    if (!name.startsWith(prefix) || name.size() == prefix.size()) {
        return false;
    }
    const QStringView uid = name.sliced(prefix.size());
    return std::all_of(uid.begin(), uid.end(), [](QChar c) { return c.isDigit(); });
}

struct DirCloser
{
    void operator()(DIR* dir) const { ::closedir(dir); }
};

} // namespace

PosixFolderReader::PosixFolderReader(QString userTrash)
    : m_userTrash(std::move(userTrash))
{ }

QString PosixFolderReader::UserTrashFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Trash");
}

const PosixFolderReader& PosixFolderReader::local()
{
    // One shared reader per process, built on first use with the default trash folder.
    static const PosixFolderReader reader;
    return reader;
}

FolderListing PosixFolderReader::list(const QString& folder, PathKind kind) const
{
    FolderListing listing;
    // O_DIRECTORY makes a path that is not a folder fail with ENOTDIR, which FailureOf maps to
    // NotFound.
    const int fd
        = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        listing.failure = FailureOf(errno);
        return listing;
    }
    // Once fdopendir succeeds, the DIR owns fd and closedir closes it. If it fails, fd is still
    // open and is closed by hand below.
    const std::unique_ptr<DIR, DirCloser> dir(::fdopendir(fd));
    struct stat st
    {
    };
    // fstat uses the same descriptor, so the identity is that of the folder actually opened, even
    // when the path went through a link.
    if (!dir || ::fstat(fd, &st) != 0) {
        listing.failure = FailureOf(errno);
        if (!dir) {
            ::close(fd);
        }
        return listing;
    }
    listing.identity = IdentityOf(st);
    for (;;) {
        // readdir returns null both at the end and on an error, so errno is cleared first and only
        // a nonzero value counts as a failure. Entries read before the failure are kept.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) {
            listing.failure = errno == 0 ? ListingFailure::None : FailureOf(errno);
            return listing;
        }
        if (!IsDotOrDotDot(entry->d_name) && EntryKind(fd, *entry) == kind) {
            listing.entries.push_back(EntryOf(*entry));
        }
    }
}

PathStatus PosixFolderReader::status(const QString& path) const
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st
    {
    };
    // lstat comes first so a link is noticed before it is followed. An empty path or a missing one
    // gives Missing with no attributes.
    if (path.isEmpty() || ::lstat(name.constData(), &st) != 0) {
        return {};
    }
    int attributes = 0;
    if (S_ISLNK(st.st_mode)) {
        attributes |= FileAttribute::ReparsePoint;
        // The link is then followed with stat. A dangling link gives Other, with ReparsePoint as
        // its only attribute.
        if (::stat(name.constData(), &st) != 0) {
            return { PathKind::Other, attributes };
        }
    }
    const PathKind kind = KindOf(st.st_mode);
    const QStringView last = LastName(path);
    if (kind == PathKind::Folder) {
        attributes |= FileAttribute::Directory;
        // Trash identity is compared using the followed stat, so a link to the trash folder is
        // also marked.
        if (isTrashFolder(last, IdentityOf(st))) {
            attributes |= FileAttribute::System | FileAttribute::Hidden;
        }
    } else if (kind == PathKind::RegularFile) {
        attributes |= FileAttribute::Archive;
    }
    // Only the owner's write bit counts; for example, mode 0555 is ReadOnly even for root.
    if ((st.st_mode & S_IWUSR) == 0) {
        attributes |= FileAttribute::ReadOnly;
    }
    // A dot name is hidden whatever its kind, in addition to the Hidden bit a trash folder already
    // gets.
    if (IsHiddenName(last)) {
        attributes |= FileAttribute::Hidden;
    }
    return { kind, attributes };
}

bool PosixFolderReader::isTrashFolder(QStringView name, const FolderIdentity& identity) const
{
    if (IsPerVolumeTrashName(name)) {
        return true;
    }
    struct stat st
    {
    };
    // Stats the user trash folder on each call. Empty m_userTrash means only per-volume names
    // count.
    return !m_userTrash.isEmpty() && ::stat(QFile::encodeName(m_userTrash).constData(), &st) == 0
        && IdentityOf(st) == identity;
}

} // namespace inkwright
