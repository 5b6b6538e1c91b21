/*
 * Maps a Windows font family name to a free substitute through a case-insensitive table lookup.
 * windowsFont then builds a QFont from that family with the given point size and weight.
 */
#include "platform/FontTable.h"

namespace platform {

QString substituteFontFamily(const QString& windowsName)
{
    struct Substitute {
        const char* windows;
        const char* free;
    };
    static const Substitute table[] = {
        {"MS Sans Serif", "Liberation Sans"}, {"Tahoma", "Liberation Sans"},
        {"Small Fonts", "Liberation Sans"},   {"Verdana", "DejaVu Sans"},
        {"Courier New", "Liberation Mono"},
    };
    for (const auto& entry : table) {
        // The comparison ignores letter case, so "tahoma" also becomes Liberation Sans; a name
        // outside the table, such as "Arial", comes back exactly as given.
        if (windowsName.compare(QLatin1String(entry.windows), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(entry.free);
    }
    return windowsName;
}

QFont windowsFont(const QString& windowsName, double pointSize, bool bold)
{
    QFont font(substituteFontFamily(windowsName));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace platform
