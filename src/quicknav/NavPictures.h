#pragma once
// The pictures of the Quick Nav trees and lists, taken from the style so they match the
// desktop: images (1 category, 2 tag or snippet) and imgProj (1 group, 2 project, 3 form,
// 4 module, 5 class module, 6 user control, 7 related document, 8 to 11 unused, 12 folder).
#include <QIcon>
#include <QList>

namespace quicknav {

QList<QIcon> images();
QList<QIcon> imgProj();

} // namespace quicknav
