#pragma once
// Reading the tags file and project files item by item: a comma, a line end (CR LF, LF or a
// lone CR) or the end of the text closes an item. An item that begins with a double quote runs
// to the next double quote, line ends included: the quotes are dropped, commas between them
// belong to the item, and what follows the closing quote up to the item's end is dropped.
// Blanks around an unquoted item are trimmed, and an empty unquoted item (a blank line, two
// commas in a row) is no item at all; "" is an empty item.
#include <QStringList>

namespace quicknav {

QStringList readItems(const QString& text);

} // namespace quicknav
