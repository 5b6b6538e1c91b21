#include "quicknav/NavPictures.h"

#include <QApplication>
#include <QStyle>

#include "quicknav/FileIcons.h"

namespace quicknav {
namespace {

// The style's pictures come from the desktop's icon theme: looked up as they are first drawn,
// which on the hidden pages is never.
QIcon standard(QStyle::StandardPixmap which)
{
    return deferredIcon([which] { return QApplication::style()->standardIcon(which); });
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
