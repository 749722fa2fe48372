#pragma once

#include "tests/support/tempdir.h"

#include <QStringList>

namespace inkwright::test {

// A folder tree in a private temporary folder, built from relative paths: "a/b/" makes a
// folder, anything else an empty file (its folders included). Removed with everything in it,
// permissions restored first, when the object ends.
class FolderTree
{
public:
    explicit FolderTree(const QStringList& entries = {});
    ~FolderTree();
    FolderTree(const FolderTree&) = delete;
    FolderTree& operator=(const FolderTree&) = delete;

    // The full path of `relative`; the tree's root for an empty text.
    QString path(const QString& relative = {}) const;
    // The full paths of `relatives`.
    QStringList paths(const QStringList& relatives) const;

    void add(const QString& relative) const;
    // Makes the entry `name` (bytes that are no valid text) in `folder`: a folder when
    // `isFolder`, else an empty file.
    void addUndecodable(const QString& folder, const QByteArray& name, bool isFolder);
    void symlink(const QString& target, const QString& relative) const;
    void fifo(const QString& relative) const;
    void chmod(const QString& relative, int mode);
    // The names of `folder`'s entries in the order the file system lists them.
    QStringList listingOrder(const QString& folder) const;

private:
    TempDir m_dir;
    QStringList m_restricted;
    // Removed by hand: the temporary folder cannot name them.
    QList<QByteArray> m_undecodable;
};

} // namespace inkwright::test
