#pragma once
// Windows font names the program's forms use, mapped to metric-close free fonts.
#include <QFont>
#include <QString>

namespace platform {

// "MS Sans Serif", "Tahoma", "Small Fonts" -> Liberation Sans; "Verdana" -> DejaVu Sans;
// "Courier New" -> Liberation Mono; any other name is returned unchanged.
QString substituteFontFamily(const QString& windowsName);
QFont windowsFont(const QString& windowsName, double pointSize, bool bold = false);

} // namespace platform
