#pragma once
// The desktop's icon for a file, chosen from its name alone: the MIME type its name matches
// gives the icon theme's picture for that type. No file is opened or examined, so listing a
// folder of thousands of files touches the disk once, for the listing; icons are cached per type.
//
// The first look-up in the desktop's icon theme reads the theme's whole index, which costs more
// than anything else the panel shows. So the panel's pictures wait for its first frame: until
// the look-ups are allowed, a picture keeps its place and size and draws nothing; from then on
// every picture, made before or after, looks itself up when it is first drawn.
#include <QIcon>
#include <QString>
#include <functional>

namespace quicknav {

QIcon fileIcon(const QString& fileName);
QIcon folderIcon();

// A picture that resolve gives when it is first needed once the look-ups are allowed.
QIcon deferredIcon(std::function<QIcon()> resolve);
// Allows the look-ups for the rest of the run; the widgets showing pictures repaint to show them.
void allowThemeLookups();
bool themeLookupsAllowed();

} // namespace quicknav
