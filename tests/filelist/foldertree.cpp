/*
 * Builds small folder trees inside a temporary folder for file-list tests and takes them apart
 * again. The constructor passes each entry to add, which makes a folder with mkpath when the path
 * ends in "/" and otherwise writes an empty file through the temporary folder. The symlink, fifo,
 * addUndecodable and chmod calls make special entries with POSIX calls and throw through Check
 * when a call fails. chmod and addUndecodable record what they touched, newest first, so the
 * destructor can restore permissions and remove raw-byte entries before the temporary folder
 * deletes itself.
 */
#include "tests/filelist/foldertree.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace inkwright::test {

namespace {

// Turns a failed setup step into std::runtime_error("cannot " + what), so a test stops at the step
// that went wrong instead of failing later on a tree it did not expect.
void Check(bool ok, const QString& what)
{
    if (!ok) {
        throw std::runtime_error("cannot " + what.toStdString());
    }
}

} // namespace

FolderTree::FolderTree(const QStringList& entries)
{
    for (const QString& entry : entries) {
        add(entry);
    }
}

FolderTree::~FolderTree()
{
    // The destructor body runs before m_dir is destroyed, so every chmod'ed path gets owner read,
    // write and enter rights back (0700) in time for the temporary folder to be removed.
    for (const QString& relative : std::as_const(m_restricted)) {
        ::chmod(QFile::encodeName(path(relative)).constData(), 0700);
    }
    // Each entry is either a folder or a file, so one of rmdir and unlink fails on it; both
    // results are ignored.
    for (const QByteArray& entry : std::as_const(m_undecodable)) {
        ::rmdir(entry.constData());
        ::unlink(entry.constData());
    }
}

QString FolderTree::path(const QString& relative) const
{
    // An empty relative path gives the root itself, which walk tests use as the prefix to strip.
    return relative.isEmpty() ? m_dir.path() : m_dir.filePath(relative);
}

QStringList FolderTree::paths(const QStringList& relatives) const
{
    QStringList result;
    for (const QString& relative : relatives) {
        result << path(relative);
    }
    return result;
}

void FolderTree::add(const QString& relative) const
{
    // A trailing "/" marks a folder; mkpath also makes any missing parent folders, so "a/b/d/"
    // creates a, a/b and a/b/d.
    if (relative.endsWith(u'/')) {
        Check(QDir().mkpath(path(relative)), QStringLiteral("make ") + relative);
    } else {
        m_dir.write(relative, {});
    }
}

void FolderTree::addUndecodable(const QString& folder, const QByteArray& name, bool isFolder)
{
    // The raw name bytes are appended to the encoded folder path unchanged, so the entry never
    // passes through a QString that could alter them; for folder "a" the result is "<root>/a/"
    // followed by the bytes.
    const QByteArray entry = QFile::encodeName(path(folder)) + '/' + name;
    // If open fails it returns -1, close(-1) then returns -1 as well, and Check throws just as it
    // does for a failed mkdir.
    const int made = isFolder ? ::mkdir(entry.constData(), 0700)
                              : ::close(::open(entry.constData(), O_CREAT | O_WRONLY, 0600));
    Check(made == 0, QStringLiteral("make an undecodable entry in ") + folder);
    // This is reached only after Check succeeds, so only entries that exist are queued for
    // removal.
    m_undecodable.prepend(entry);
}

void FolderTree::symlink(const QString& target, const QString& relative) const
{
    Check(QFile::link(target, path(relative)), QStringLiteral("link ") + relative);
}

void FolderTree::fifo(const QString& relative) const
{
    Check(::mkfifo(QFile::encodeName(path(relative)).constData(), 0600) == 0,
        QStringLiteral("make the FIFO ") + relative);
}

void FolderTree::chmod(const QString& relative, int mode)
{
    Check(::chmod(QFile::encodeName(path(relative)).constData(), mode_t(mode)) == 0,
        QStringLiteral("chmod ") + relative);
    // Recorded only after a successful chmod, so the destructor only restores paths whose mode
    // this object changed.
    m_restricted.prepend(relative);
}

QStringList FolderTree::listingOrder(const QString& folder) const
{
    // Hidden and system entries are included and no sorting is asked for, so the names come back
    // in the raw order the file system gives, which the walk tests use as their expected sibling
    // order.
    const auto all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    return QDir(path(folder)).entryList(all, QDir::Unsorted);
}

} // namespace inkwright::test
