#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace inkwright {

// The rows of the file list: one full file path each, in the order they were appended,
// duplicates allowed. Positions count from 1.
class FileListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void append(const QString& path);
    // True when a row's text equals `path` exactly (case-sensitive).
    bool ListHasItem(const QString& path) const;
    int count() const { return int(m_rows.size()); }
    // The text of the row at `position` (1..count).
    QString rowText(int position) const;
    void clear();
    void removeRowAt(int row);
    // Exchanges the texts of two rows (0-based), which stay where they are.
    void swapTexts(int first, int second);

    void setColumnTitle(const QString& title);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_rows;
    QString m_title;
};

} // namespace inkwright
