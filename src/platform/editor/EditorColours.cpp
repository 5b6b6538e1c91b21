/*
 * Names the control's colour elements as the settings store writes them, gives their starting
 * colours, and converts between stored colour numbers and QColor through the system-colour
 * helpers, which resolve system colours against the application palette.
 */
#include "platform/editor/EditorColours.h"

#include <QApplication>
#include <QPalette>

#include "platform/SystemColours.h"

namespace platform::editorcolours {

namespace {

// Indexed by Element, so its order has to match the enum's order.
const char* const kNames[ElementCount] = {
    "window", "left", "bookmark", "bookmarkbk", "text", "textbk", "number", "numberbk",
    "keyword", "keywordbk", "operator", "operatorbk", "scope", "scopebk", "comment",
    "commentbk", "string", "stringbk", "tagtxt", "tagtxtbk", "tagent", "tagentbk", "tagele",
    "tagelebk", "tagattrib", "tagattribbk", "linenum", "linenumbk", "divider", "vdivider",
    "highlight"};

} // namespace

QString elementName(int index)
{
    if (index < 0 || index >= ElementCount)
        return {};
    return QString::fromLatin1(kNames[index]);
}

std::array<qint32, ElementCount> defaultColours()
{
    std::array<qint32, ElementCount> c;
    // Elements not set below stay -1, which makes toColor use the caller's fallback for them.
    c.fill(-1);
    c[Left] = 14473948;
    c[Text] = 0;
    c[Number] = 0;
    c[Keyword] = 16711680;
    c[Operator] = 255;
    c[Scope] = 16711680;
    c[Comment] = 32896;
    c[String] = 8388736;
    c[TagText] = 0;
    c[TagEntity] = 255;
    c[TagElement] = 128;
    c[TagAttribute] = 16711680;
    c[LineNumber] = 0;
    c[LineNumberBk] = 14473948;
    c[VDivider] = 8421504;
    c[Highlight] = 65535;
    return c;
}

QColor toColor(qint32 colour, const QColor& fallback)
{
    const auto number = quint32(colour);
    // A negative number is either -1 or a system colour; only a system colour goes on to colourOf.
    if (colour < 0 && !isSystemColour(number))
        return fallback;
    return colourOf(number, QApplication::palette());
}

qint32 fromColor(const QColor& colour)
{
    return qint32(colourNumber(colour));
}

} // namespace platform::editorcolours
