/*
 * A one-column list model of file paths, with an outcome per row shown as an icon and a tooltip.
 * Parallel lists hold each row's path and its file key (device and inode). A count per key lets
 * append refuse a file that is already listed under any path, counting it in m_alreadyListed
 * instead. Outcomes are keyed by zero-based row, while setOutcome and rowText take one-based
 * positions. Appending and swapping drop all outcomes, while removing a row shifts the outcomes
 * below it.
 */
#include "filelist/filelistmodel.h"

#include <QFile>

#include <sys/stat.h>

namespace inkwright {

void FileListModel::setOutcome(int position, const RowOutcome& outcome)
{
    // Positions are one-based; a position outside the list is ignored.
    const int row = position - 1;
    if (row < 0 || row >= count()) {
        return;
    }
    m_outcomes.insert(row, outcome);
    Q_EMIT dataChanged(index(row), index(row), { Qt::DecorationRole, Qt::ToolTipRole });
}

void FileListModel::setOutcomeIcon(RowOutcome::Kind kind, const QIcon& icon)
{
    m_icons.insert(kind, icon);
}

void FileListModel::forgetOutcomes()
{
    // With no outcomes there is nothing to repaint, so no signal is emitted.
    if (m_outcomes.isEmpty()) {
        return;
    }
    m_outcomes.clear();
    Q_EMIT dataChanged(index(0), index(count() - 1), { Qt::DecorationRole, Qt::ToolTipRole });
}

FileListModel::FileKey FileListModel::keyOf(const QString& path)
{
    struct stat status
    {
    };
    // A path that stat cannot read gets no key and is never taken for a duplicate.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return std::nullopt;
    }
    // Device and inode name the file itself, so two paths to one file share a key.
    return std::pair<quint64, quint64>(status.st_dev, status.st_ino);
}

void FileListModel::append(const QString& path)
{
    const FileKey key = keyOf(path);
    // value() gives 0 for a key not yet listed.
    if (key && m_listed.value(*key) > 0) {
        ++m_alreadyListed;
        return;
    }
    // Any outcomes from an earlier run are cleared before the row is added.
    forgetOutcomes();
    const int row = count();
    beginInsertRows({}, row, row);
    m_rows.append(path);
    m_keys.append(key);
    if (key) {
        ++m_listed[*key];
    }
    endInsertRows();
}

bool FileListModel::ListHasItem(const QString& path) const
{
    // This compares path text case-sensitively, unlike append, which compares files.
    return m_rows.contains(path, Qt::CaseSensitive);
}

QString FileListModel::rowText(int position) const
{
    return m_rows.at(position - 1);
}

void FileListModel::clear()
{
    beginResetModel();
    m_outcomes.clear();
    m_rows.clear();
    m_keys.clear();
    m_listed.clear();
    endResetModel();
}

// The other rows keep their outcomes, those below moving up with their rows.
void FileListModel::removeRowAt(int row)
{
    QHash<int, RowOutcome> kept;
    for (auto it = m_outcomes.cbegin(); it != m_outcomes.cend(); ++it) {
        if (it.key() != row) {
            // Keys above the removed row move up one; e.g. with outcomes on rows 2 and 5, removing
            // row 3 leaves them on rows 2 and 4.
            kept.insert(it.key() > row ? it.key() - 1 : it.key(), it.value());
        }
    }
    m_outcomes = std::move(kept);
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    // The key's count drops, and the entry goes at zero so that a later append of the same file is
    // accepted.
    if (const FileKey key = m_keys.takeAt(row); key && --m_listed[*key] == 0) {
        m_listed.remove(*key);
    }
    endRemoveRows();
}

void FileListModel::swapTexts(int first, int second)
{
    // Outcomes belong to positions, so they are dropped before the texts change places.
    forgetOutcomes();
    m_rows.swapItemsAt(first, second);
    m_keys.swapItemsAt(first, second);
    Q_EMIT dataChanged(index(first), index(first), { Qt::DisplayRole });
    Q_EMIT dataChanged(index(second), index(second), { Qt::DisplayRole });
}

void FileListModel::setColumnTitle(const QString& title)
{
    m_title = title;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, 0);
}

int FileListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    const auto outcome = m_outcomes.constFind(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return m_rows.at(index.row());
    case Qt::ToolTipRole:
        if (outcome != m_outcomes.cend() && !outcome->note.isEmpty()) {
            return m_rows.at(index.row()) + u'\n' + outcome->note;
        }
        return m_rows.at(index.row());
    case Qt::DecorationRole:
        if (outcome != m_outcomes.cend()) {
            // A kind with no icon set gives an empty QIcon.
            return m_icons.value(outcome->kind);
        }
        return {};
    default:
        return {};
    }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section != 0) {
        return {};
    }
    return m_title;
}

} // namespace inkwright
