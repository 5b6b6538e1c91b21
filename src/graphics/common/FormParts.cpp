/*
 * Creates the group boxes, buttons, option buttons and labels of the fixed forms as children of
 * the form, each placed from twip coordinates by placeInTwips. Option buttons and labels are then
 * widened to fit their captions. setCaptionColour recolours a group box title by setting a changed
 * copy of its palette, and onChosen turns toggled into a callback that runs only when an option
 * switches on.
 */
#include "graphics/common/FormParts.h"

#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace graphics {

QGroupBox* addFrame(QWidget* form, const QString& caption, int left, int top, int width,
                    int height)
{
    auto* frame = new QGroupBox(caption, form);
    platform::placeInTwips(frame, left, top, width, height);
    return frame;
}

void setCaptionColour(QGroupBox* frame, quint32 colour)
{
    QPalette palette = frame->palette();
    // colourOf resolves a plain number as itself and a system colour through the frame's own
    // palette.
    const QColor ink = platform::colourOf(colour, palette);
    // Styles draw the caption in one or the other of these.
    palette.setColor(QPalette::WindowText, ink);
    palette.setColor(QPalette::Text, ink);
    frame->setPalette(palette);
}

QPushButton* addButton(QWidget* form, const QString& name, const QString& caption,
                       const QFont& font, int left, int top, int width, int height)
{
    auto* button = new QPushButton(caption, form);
    button->setObjectName(name);
    button->setFont(font);
    platform::placeInTwips(button, left, top, width, height);
    return button;
}

QRadioButton* addOption(QWidget* form, const QString& name, const QString& caption, int left,
                        int top, int width, int height)
{
    auto* option = new QRadioButton(caption, form);
    option->setObjectName(name);
    platform::placeInTwips(option, left, top, width, height);
    // Widening comes after placing, so left, top and height stay as designed and only the width
    // can grow.
    widenToCaption(option);
    return option;
}

QLabel* addLabel(QWidget* form, const QString& caption, int left, int top, int width, int height)
{
    auto* label = new QLabel(caption, form);
    platform::placeInTwips(label, left, top, width, height);
    widenToCaption(label);
    return label;
}

void widenToCaption(QWidget* widget)
{
    const int needed = widget->sizeHint().width();
    if (needed > widget->width())
        widget->resize(needed, widget->height());
}

void onChosen(QRadioButton* option, const std::function<void()>& chosen)
{
    // The option is the connection's context, so the connection ends with it. The callback is
    // captured by value, and the off half of each toggle is dropped below.
    QObject::connect(option, &QRadioButton::toggled, option, [chosen](bool on) {
        if (on)
            chosen();
    });
}

} // namespace graphics
