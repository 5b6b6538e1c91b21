#pragma once
class QWidget;

namespace graphics {

// Widens a captioned control whose caption would be cut off in its designed width (the free
// fonts and the style's indicators run a few pixels wider than the forms were drawn for).
// Its place and height stay as designed.
void widenToCaption(QWidget* widget);

} // namespace graphics
