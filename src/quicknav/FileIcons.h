#pragma once
// The desktop's icon for a file, chosen from its name alone: the MIME type its name matches
// gives the icon theme's picture for that type. No file is opened or examined, so listing a
// folder of thousands of files touches the disk once, for the listing; icons are cached per type.
#include <QIcon>
#include <QString>

namespace quicknav {

QIcon fileIcon(const QString& fileName);
QIcon folderIcon();

} // namespace quicknav
