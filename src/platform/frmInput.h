#pragma once
// The modal input box: a prompt, a one-line text box, OK and Cancel. Created anew for every
// question. Closing it from the window manager counts as Cancel.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmInput : public QDialog {
    Q_OBJECT
public:
    explicit frmInput(QWidget* parent = nullptr);

    // Fills the box, shows it modally and returns the text on OK, "" on Cancel or close.
    // An iconPath that cannot be loaded leaves the built-in picture.
    QString ask(const QString& prompt, const QString& title, const QString& defaultText,
                int selStart, const QString& iconPath);

    QLabel* picIcon = nullptr;
    QLabel* lblInfo = nullptr;
    QLineEdit* txtInput = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void reject() override;  // Escape and the window manager's close: Cancel
    void setVisible(bool visible) override;

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();

    QString m_result;
};
