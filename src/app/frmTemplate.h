#pragma once
// The Template Editor: stores a named piece of text with a language name as a template file
// "<name>.tmp" in the templates folder (the language line, CR LF, then the text).
#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class EditorControl;
}

class frmTemplate : public QDialog {
    Q_OBJECT
public:
    // The file name of a template: its name less every "/" and "\", then ".tmp".
    static QString TemplateFileName(const QString& name);
    // The eight fixed entries of the language list, which are also the Language menu's first
    // items; "Text" stands for plain text.
    static QStringList FixedLanguages();

    // Loads the dialog: the language list and the stored editor settings.
    explicit frmTemplate(QWidget* owner = nullptr);

    QLabel* Label2 = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* cboLang = nullptr;
    QLabel* Label1 = nullptr;
    platform::EditorControl* rt = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    // The fixed entries, then the custom languages in their order; "Text" chosen.
    void FillLanguages();
    void cboLang_Click();
    // Writes the template file, then empties the text and the name for the next template. A
    // file that cannot be written is reported, and the text and the name stay as they were.
    void cmdSave_Click();
    void cmdClose_Click();

private:
    void Form_Load();
};
