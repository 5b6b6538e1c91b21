#pragma once
// Builders for the plain controls of the graphics tools' fixed layouts. Each control is a direct
// child of the form, placed in twips on its client area; frames are drawn behind the controls
// that seem to stand in them and hold none. Build bottom to top: a control created later lies
// above one created earlier.
#include <QString>
#include <QtGlobal>
#include <functional>

class QFont;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace graphics {

QGroupBox* addFrame(QWidget* form, const QString& caption, int left, int top, int width,
                    int height);
// Draws a frame's caption in a colour number (plain or system colour) instead of window text.
void setCaptionColour(QGroupBox* frame, quint32 colour);
QPushButton* addButton(QWidget* form, const QString& name, const QString& caption,
                       const QFont& font, int left, int top, int width, int height);
// Option buttons and labels are widened when the free fonts would cut their captions.
QRadioButton* addOption(QWidget* form, const QString& name, const QString& caption, int left,
                        int top, int width, int height);
QLabel* addLabel(QWidget* form, const QString& caption, int left, int top, int width, int height);

// Runs chosen() each time the option button becomes the selected one (by a click or by code);
// choosing the option already selected runs nothing.
void onChosen(QRadioButton* option, const std::function<void()>& chosen);

// Widens a captioned control whose caption would be cut off in its designed width (the free
// fonts and the style's indicators run a few pixels wider than the forms were drawn for).
// Its place and height stay as designed.
void widenToCaption(QWidget* widget);

} // namespace graphics
