#pragma once
// The fonts the graphics tools' forms were designed with.
#include <QFont>

namespace graphics {

QFont formFont();         // the forms' own font, used by every control without one of its own
QFont commandFont();      // the large buttons: 7.8 pt bold
QFont smallCommandFont(); // the small "Clear" buttons of the code boxes: 6.6 pt
QFont codeFont();         // the code boxes: "Courier New" 7.8 pt

} // namespace graphics
