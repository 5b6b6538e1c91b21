#include "quicknav/NavPictures.h"

#include <QApplication>
#include <QStyle>

namespace quicknav {
namespace {

QIcon standard(QStyle::StandardPixmap which)
{
    return QApplication::style()->standardIcon(which);
}

} // namespace

QList<QIcon> images()
{
    return {standard(QStyle::SP_DirIcon), standard(QStyle::SP_FileIcon)};
}

QList<QIcon> imgProj()
{
    const QIcon file = standard(QStyle::SP_FileIcon);
    return {standard(QStyle::SP_DirHomeIcon),  standard(QStyle::SP_ComputerIcon),
            standard(QStyle::SP_FileDialogDetailedView), file,
            file,                              standard(QStyle::SP_FileDialogListView),
            standard(QStyle::SP_FileLinkIcon), file,
            file,                              file,
            file,                              standard(QStyle::SP_DirIcon)};
}

} // namespace quicknav
