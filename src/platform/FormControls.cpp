/*
 * Creates named buttons and plain-text labels as children of a form. Buttons are placed by a fixed
 * rectangle; labels are placed either by a rectangle or at a point, sized to their text.
 */
#include "platform/FormControls.h"

#include <QLabel>
#include <QPushButton>

namespace platform {

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

namespace {
QLabel* plainLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry)
{
    QLabel* label = plainLabel(parent, name, text);
    label->setGeometry(geometry);
    return label;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QPoint& at)
{
    QLabel* label = plainLabel(parent, name, text);
    label->move(at);
    // Runs after move so the label keeps its position and only its size changes to fit the text; a
    // longer text gives a wider label.
    label->adjustSize();
    return label;
}

} // namespace platform
