#pragma once
// The plain controls of the program's fixed-layout dialogs, each named and placed as its form
// lays it out. Labels are always plain text: a caption or path may hold "<" or "&".
#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace platform {

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QRect& geometry);
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry);
// A label at a point, as large as its text.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QPoint& at);

} // namespace platform
