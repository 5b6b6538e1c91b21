#pragma once
// Small routines several windows share: the input box, the flat control border, double-quoted
// names and the list of FTP accounts.
#include <QString>

class QComboBox;
class QWidget;

namespace modGeneral {

// The text the input box returned last. Only the box writes it: OK stores the typed text,
// Cancel (or closing the box) the empty text.
extern QString InputResult;

// Shows the modal input box and returns InputResult: the typed text on OK, "" on Cancel.
// An empty title gives the program's name; selStart places the caret (0 leaves it).
QString ShowInputDialog(const QString& prompt, const QString& title, const QString& defaultText,
                        int selStart, const QString& iconPath);

// Gives a framed control a thin flat edge instead of a sunken one; controls drawn without a
// frame are left alone.
void FlatBorder(QWidget* control);
// FlatBorder on every button, text box, list, tree, progress bar and picture of form.
void FlatBorderControls(QWidget* form);

// text between two double quotes.
QString Quote(const QString& text);
// The text between the first two double quotes of text, and rest = what follows it. With fewer than two
// quotes: "" and rest unchanged. text and rest may be the same variable.
QString SplitQuoted(const QString& text, QString& rest);

// Fills combo with the names of the accounts: the files "<name>.ftp" of the accounts folder.
void FillAccountList(QComboBox* combo);

} // namespace modGeneral
