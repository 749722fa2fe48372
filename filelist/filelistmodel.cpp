#include "filelist/filelistmodel.h"

namespace inkwright {

void FileListModel::append(const QString& path)
{
    const int row = count();
    beginInsertRows({}, row, row);
    m_rows.append(path);
    endInsertRows();
}

bool FileListModel::ListHasItem(const QString& path) const
{
    return m_rows.contains(path, Qt::CaseSensitive);
}

QString FileListModel::rowText(int position) const
{
    return m_rows.at(position - 1);
}

void FileListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void FileListModel::removeRowAt(int row)
{
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

void FileListModel::swapTexts(int first, int second)
{
    m_rows.swapItemsAt(first, second);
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
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count()) {
        return {};
    }
    return m_rows.at(index.row());
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section != 0) {
        return {};
    }
    return m_title;
}

} // namespace inkwright
