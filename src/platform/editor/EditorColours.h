#pragma once
// The 31 display elements whose colours the editor control exposes by index, their names as
// the settings store writes them, and the conversion of &HBBGGRR& numbers to drawable colours.
#include <QColor>
#include <QString>
#include <array>

namespace platform::editorcolours {

constexpr int ElementCount = 31;

enum Element {
    Window = 0, Left, Bookmark, BookmarkBk, Text, TextBk, Number, NumberBk, Keyword, KeywordBk,
    Operator, OperatorBk, Scope, ScopeBk, Comment, CommentBk, String, StringBk, TagText,
    TagTextBk, TagEntity, TagEntityBk, TagElement, TagElementBk, TagAttribute, TagAttributeBk,
    LineNumber, LineNumberBk, Divider, VDivider, Highlight
};

// "window", "left", "bookmark", ... in index order.
QString elementName(int index);
// The colours a control starts with (the settings store's defaults).
std::array<qint32, ElementCount> defaultColours();

// A &HBBGGRR& number as a colour; &H800000nn& system colours map to the palette. -1 (or any
// other negative number that is no system colour) gives `fallback`.
QColor toColor(qint32 colour, const QColor& fallback);
// A colour as &HBBGGRR&.
qint32 fromColor(const QColor& colour);

} // namespace platform::editorcolours
