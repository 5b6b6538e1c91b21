/*
 * Builds the editor options dialog around a copy of the options passed in. A colour choice goes
 * into that copy at once and redraws its list icon. The font, numbering and display controls are
 * only read back when options() is called, which lays them over the copy. Fields with no control
 * keep the values the dialog was given.
 */
#include "platform/editor/EditorOptionsDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

namespace platform {

namespace {

namespace ec = editorcolours;

// A 16×16 list icon for a stored colour: -1 draws an empty square crossed through, and any other
// value a square filled with the colour editorcolours gives for it.
QIcon swatch(qint32 colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    if (colour == -1) {
        painter.drawRect(0, 0, 15, 15);
        painter.drawLine(0, 15, 15, 0);   // the element's default
    } else {
        painter.setBrush(ec::toColor(colour, Qt::white));
        painter.drawRect(0, 0, 15, 15);
    }
    return QIcon(pixmap);
}

QCheckBox* checkBox(const QString& caption, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setChecked(checked);
    return box;
}

} // namespace

// Colours go in the left column, font, numbering and display in the right, and OK and Cancel
// below.
EditorOptionsDialog::EditorOptionsDialog(const EditorOptions& options, QWidget* parent)
    : QDialog(parent), current(options)
{
    setWindowTitle(QStringLiteral("Editor Options"));
    auto* columns = new QHBoxLayout;

    auto* colourBox = new QGroupBox(QStringLiteral("Colours"), this);
    auto* colourLayout = new QVBoxLayout(colourBox);
    elements = new QListWidget(colourBox);
    for (int i = 0; i < ec::ElementCount; ++i)
        elements->addItem(ec::elementName(i));
    // Every item is added before any swatch is drawn, because refreshSwatch looks up its row's
    // item.
    for (int i = 0; i < ec::ElementCount; ++i)
        refreshSwatch(i);
    // With the first row selected, Colour and Default act on it without a click first; both still
    // skip a row of -1.
    elements->setCurrentRow(0);
    colourLayout->addWidget(elements);
    auto* colourButtons = new QHBoxLayout;
    auto* choose = new QPushButton(QStringLiteral("&Colour..."), colourBox);
    auto* reset = new QPushButton(QStringLiteral("&Default"), colourBox);
    colourButtons->addWidget(choose);
    colourButtons->addWidget(reset);
    colourLayout->addLayout(colourButtons);
    connect(choose, &QPushButton::clicked, this, &EditorOptionsDialog::chooseColour);
    // A double click selects its row before the signal arrives, so chooseColour acts on the
    // element clicked.
    connect(elements, &QListWidget::itemDoubleClicked, this, &EditorOptionsDialog::chooseColour);
    connect(reset, &QPushButton::clicked, this, &EditorOptionsDialog::defaultColour);
    columns->addWidget(colourBox);

    auto* right = new QVBoxLayout;
    auto* fontBox = new QGroupBox(QStringLiteral("Font"), this);
    auto* fontForm = new QFormLayout(fontBox);
    fontName = new QFontComboBox(fontBox);
    fontName->setCurrentFont(QFont(options.font.name));
    fontSize = new QSpinBox(fontBox);
    // QSpinBox clamps a stored size outside 1 to 200 into that range, and options() then returns
    // the clamped value.
    fontSize->setRange(1, 200);
    fontSize->setValue(options.font.size);
    bold = checkBox(QStringLiteral("&Bold"), options.font.bold, fontBox);
    italic = checkBox(QStringLiteral("&Italic"), options.font.italic, fontBox);
    underline = checkBox(QStringLiteral("&Underline"), options.font.underline, fontBox);
    strikethrough = checkBox(QStringLiteral("S&trikethrough"), options.font.strikethrough, fontBox);
    fontForm->addRow(QStringLiteral("&Name:"), fontName);
    fontForm->addRow(QStringLiteral("&Size:"), fontSize);
    fontForm->addRow(bold);
    fontForm->addRow(italic);
    fontForm->addRow(underline);
    fontForm->addRow(strikethrough);
    right->addWidget(fontBox);

    auto* numberBox = new QGroupBox(QStringLiteral("Line Numbering"), this);
    auto* numberForm = new QFormLayout(numberBox);
    numbering = checkBox(QStringLiteral("Show line &numbers"), options.numbering, numberBox);
    numberingStart = new QSpinBox(numberBox);
    // The full int range lets any stored start show unchanged, negative ones included.
    numberingStart->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    numberingStart->setValue(options.numberingStart);
    numberingStyle = new QComboBox(numberBox);
    numberingStyle->addItems({QStringLiteral("Decimal"), QStringLiteral("Hexadecimal"),
                              QStringLiteral("Octal"), QStringLiteral("Binary")});
    // A style maps to combo index style - 1. A style outside 1 to 4, say 7, shows Decimal, and
    // options() then returns style 1.
    numberingStyle->setCurrentIndex(options.numberingStyle >= 1 && options.numberingStyle <= 4
                                        ? options.numberingStyle - 1
                                        : 0);
    numberForm->addRow(numbering);
    numberForm->addRow(QStringLiteral("S&tart at:"), numberingStart);
    numberForm->addRow(QStringLiteral("St&yle:"), numberingStyle);
    right->addWidget(numberBox);

    auto* optionBox = new QGroupBox(QStringLiteral("Display"), this);
    auto* optionLayout = new QVBoxLayout(optionBox);
    leftMargin = checkBox(QStringLiteral("&Left margin"), options.leftMargin, optionBox);
    selectionBounds = checkBox(QStringLiteral("Selection &bounds"), options.selectionBounds, optionBox);
    lineTips = checkBox(QStringLiteral("Line &tips while scrolling"), options.lineTips, optionBox);
    optionLayout->addWidget(leftMargin);
    optionLayout->addWidget(selectionBounds);
    optionLayout->addWidget(lineTips);
    right->addWidget(optionBox);
    right->addStretch();
    columns->addLayout(right);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);
}

void EditorOptionsDialog::refreshSwatch(int row)
{
    // Row and element index are the same number, since the items were added in element order.
    elements->item(row)->setIcon(swatch(current.colours[size_t(row)]));
}

void EditorOptionsDialog::chooseColour()
{
    const int row = elements->currentRow();
    if (row < 0)
        return;
    // The picker opens on the element's present colour, titled with its name.
    const QColor chosen = QColorDialog::getColor(
        ec::toColor(current.colours[size_t(row)], Qt::white), this, elements->item(row)->text());
    // The colour is invalid when the picker is cancelled, and the stored value then stays as it
    // was.
    if (!chosen.isValid())
        return;
    current.colours[size_t(row)] = ec::fromColor(chosen);
    refreshSwatch(row);
}

void EditorOptionsDialog::defaultColour()
{
    const int row = elements->currentRow();
    if (row < 0)
        return;
    // -1 puts the element back to its default, drawn as the crossed swatch.
    current.colours[size_t(row)] = -1;
    refreshSwatch(row);
}

EditorOptions EditorOptionsDialog::options() const
{
    // Starting from `current` carries the colours chosen in this dialog into the result.
    EditorOptions o = current;
    o.font.name = fontName->currentFont().family();
    o.font.size = fontSize->value();
    o.font.bold = bold->isChecked();
    o.font.italic = italic->isChecked();
    o.font.underline = underline->isChecked();
    o.font.strikethrough = strikethrough->isChecked();
    o.numbering = numbering->isChecked();
    o.numberingStart = numberingStart->value();
    // The combo index is mapped back to a style: Decimal at index 0 is style 1, and Binary at
    // index 3 is style 4.
    o.numberingStyle = numberingStyle->currentIndex() + 1;
    o.leftMargin = leftMargin->isChecked();
    o.selectionBounds = selectionBounds->isChecked();
    o.lineTips = lineTips->isChecked();
    return o;
}

} // namespace platform
