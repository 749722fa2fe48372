#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>
#include <QStringList>

#include <optional>
#include <utility>

namespace inkwright {

// What a run made of one row, shown beside its path until the list changes.
struct RowOutcome
{
    // RenamedWithNote: renamed, though not quite as asked (the page asked for does not exist, or
    // was not laid out).
    enum class Kind { Working, Renamed, RenamedWithNote, OwnName, Failed };
    Kind kind = Kind::Working;
    // The line under the path in the row's tooltip: the new name or the reason.
    QString note;
};

// The rows of the file list: one full file path each, in the order they were appended, each
// file once (by device and inode; a path that names no file is taken as it is). Positions count
// from 1. Each row's tooltip is its full path.
class FileListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Shows `outcome` on the row at `position`; a row added or moved forgets every outcome, a row
    // removed only its own.
    void setOutcome(int position, const RowOutcome& outcome);
    void setOutcomeIcon(RowOutcome::Kind kind, const QIcon& icon);

    // Appends `path` unless the very file is listed already, which alreadyListed() counts.
    void append(const QString& path);
    // The files append() left out since the last resetAlreadyListed().
    int alreadyListed() const { return m_alreadyListed; }
    void resetAlreadyListed() { m_alreadyListed = 0; }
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
    // A file's device and inode; nothing for a path that names no file.
    using FileKey = std::optional<std::pair<quint64, quint64>>;
    static FileKey keyOf(const QString& path);
    void forgetOutcomes();

    QStringList m_rows;
    QList<FileKey> m_keys; // by row
    QHash<std::pair<quint64, quint64>, int> m_listed; // rows of each file
    int m_alreadyListed = 0;
    QString m_title;
    QHash<int, RowOutcome> m_outcomes; // by row
    QHash<RowOutcome::Kind, QIcon> m_icons;
};

} // namespace inkwright
