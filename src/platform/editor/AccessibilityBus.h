#pragma once
// The desktop's accessibility bus, reached the way Qt's bridge to it reaches it, for what the
// bridge cannot say.
#include <QString>

class QAccessibleInterface;

namespace platform::accessibilitybus {

// Tells the tools on the bus of a text inserted into (or removed from) an object at an offset,
// as the bridge tells them, with the change's true length in characters. The bridge gives a
// change the length of the text its event carries: where that text is only the change's
// beginning, a tool would take it for the whole change. False, and nothing sent, where the
// program is not on the bus (no tool, or a desktop without the bus).
bool sendTextChanged(QAccessibleInterface* object, bool inserted, int offset, int length, const QString& text);

} // namespace platform::accessibilitybus
