#pragma once
// The rows of the Explorer page's file list: one per listed file, its name in the column
// "File" and its folder (ending in "/") in the column "Path". A row's key is its full path, ""
// for a file no path reaches (a name that is not UTF-8).
// Icons are looked up by name only when a row is first shown.
#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QStringList>

#include "quicknav/FolderListing.h"

namespace quicknav {

class FileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The role under which a row's key (folder followed by name) is read.
    static constexpr int KeyRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    void clear();
    // Appends one row per file; folder ends in "/".
    void append(const QString& folder, const QList<ListedEntry>& files);
    QString key(int row) const;
    // The file of a row as it was listed.
    const ListedEntry& entry(int row) const { return m_rows.at(row).file; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Row {
        ListedEntry file;
        QString folder;
        mutable QIcon icon;  // null until the row is first shown
    };
    QList<Row> m_rows;
};

} // namespace quicknav
