#include "platform/editor/EditorColours.h"

#include <QApplication>
#include <QPalette>

namespace platform::editorcolours {

namespace {

const char* const kNames[ElementCount] = {
    "window", "left", "bookmark", "bookmarkbk", "text", "textbk", "number", "numberbk",
    "keyword", "keywordbk", "operator", "operatorbk", "scope", "scopebk", "comment",
    "commentbk", "string", "stringbk", "tagtxt", "tagtxtbk", "tagent", "tagentbk", "tagele",
    "tagelebk", "tagattrib", "tagattribbk", "linenum", "linenumbk", "divider", "vdivider",
    "highlight"};

QColor systemColour(int index)
{
    const QPalette palette = QApplication::palette();
    switch (index) {
    case 0x05: return palette.color(QPalette::Base);             // window background
    case 0x06: return palette.color(QPalette::Shadow);           // window frame
    case 0x08: return palette.color(QPalette::Text);             // window text
    case 0x0D: return palette.color(QPalette::Highlight);
    case 0x0E: return palette.color(QPalette::HighlightedText);
    case 0x0F: return palette.color(QPalette::Button);           // button face
    case 0x10: return palette.color(QPalette::Dark);             // button shadow
    case 0x11: return palette.color(QPalette::Disabled, QPalette::Text);
    case 0x12: return palette.color(QPalette::ButtonText);
    case 0x14: return palette.color(QPalette::Light);            // button highlight
    case 0x17: return palette.color(QPalette::ToolTipText);
    case 0x18: return palette.color(QPalette::ToolTipBase);
    default: return palette.color(QPalette::Window);
    }
}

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
    const quint32 bits = quint32(colour);
    if ((bits & 0xFFFFFF00u) == 0x80000000u)
        return systemColour(int(bits & 0xFF));
    if (colour < 0)
        return fallback;
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

qint32 fromColor(const QColor& colour)
{
    return qint32(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

} // namespace platform::editorcolours
