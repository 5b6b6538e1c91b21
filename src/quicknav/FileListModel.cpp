/*
 * Keeps its rows in one list that grows in batches, one batch per folder. Appends send insert
 * notifications, while clear resets the whole model. data gives column 0 the name and its icon,
 * column 1 the folder, and KeyRole the full path through key. Each icon is stored in the mutable
 * Row::icon the first time its row is drawn.
 */
#include "quicknav/FileListModel.h"

#include "quicknav/FileIcons.h"

namespace quicknav {

void FileListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void FileListModel::append(const QString& folder, const QList<ListedEntry>& files)
{
    if (files.isEmpty())
        return;
    // The inserted range covers the new rows only: with 10 rows and 3 files, rows 10 to 12.
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + files.size() - 1));
    m_rows.reserve(m_rows.size() + files.size());
    for (const ListedEntry& file : files)
        m_rows.append(Row{file, folder, QIcon()});
    endInsertRows();
}

QString FileListModel::key(int row) const
{
    // An out-of-range row and a row whose name no path reaches both give "", so callers test for
    // empty before opening.
    if (row < 0 || row >= m_rows.size() || !m_rows[row].file.named)
        return QString();
    return m_rows[row].folder + m_rows[row].file.name;
}

int FileListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int FileListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const Row& row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? row.file.name : row.folder;
    case Qt::DecorationRole:
        if (index.column() != 0)
            return QVariant();
        // A null icon means it has not been looked up yet; a deferred icon from fileIcon is not
        // null, so it is stored once like any other.
        if (row.icon.isNull())
            row.icon = fileIcon(row.file.name);
        return row.icon;
    case KeyRole:
        return key(index.row());
    default:
        return QVariant();
    }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return section == 0 ? QStringLiteral("File") : QStringLiteral("Path");
}

} // namespace quicknav
