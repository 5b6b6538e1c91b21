#include "quicknav/FileIcons.h"

#include <QFileIconProvider>
#include <QHash>
#include <QMimeDatabase>

namespace quicknav {
namespace {

QIcon iconForType(const QMimeType& type)
{
    static QHash<QString, QIcon> byType;
    const auto found = byType.constFind(type.name());
    if (found != byType.cend())
        return *found;
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        icon = QFileIconProvider().icon(QAbstractFileIconProvider::File);
    byType.insert(type.name(), icon);
    return icon;
}

} // namespace

QIcon fileIcon(const QString& fileName)
{
    // MatchExtension: the name's glob patterns only, never the file's content.
    return iconForType(QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension));
}

QIcon folderIcon()
{
    static const QIcon icon = QFileIconProvider().icon(QAbstractFileIconProvider::Folder);
    return icon;
}

} // namespace quicknav
