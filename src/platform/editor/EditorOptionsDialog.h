#pragma once
// The editor control's own options dialog (command 224): the 31 element colours, the font,
// line numbering with its start and style, the left margin, selection bounds and line tips.
#include <QDialog>

#include "platform/editor/EditorDialogs.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QListWidget;
class QSpinBox;

namespace platform {

class EditorOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit EditorOptionsDialog(const EditorOptions& options, QWidget* parent = nullptr);
    EditorOptions options() const;

private:
    void chooseColour();
    void defaultColour();
    void refreshSwatch(int row);

    EditorOptions current;
    QListWidget* elements;
    QFontComboBox* fontName;
    QSpinBox* fontSize;
    QCheckBox *bold, *italic, *underline, *strikethrough;
    QCheckBox* numbering;
    QSpinBox* numberingStart;
    QComboBox* numberingStyle;
    QCheckBox *leftMargin, *selectionBounds, *lineTips;
};

} // namespace platform
