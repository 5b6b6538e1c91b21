#pragma once
// The list of build configurations ("Build Settings"): one row per configuration file of the
// compile folder, and the buttons to add, edit and delete them.
#include <QDialog>
#include <functional>

class QPushButton;
class QTreeWidget;

class frmBuild : public QDialog {
    Q_OBJECT
public:
    explicit frmBuild(QWidget* parent = nullptr);

    // Shows the list modally, owned by owner.
    static void ShowModal(QWidget* owner);
    // How the two build dialogs are shown modally (exec() by default); tests act on the
    // dialog instead. An empty function restores the default.
    static void SetShowModal(std::function<void(QDialog&)> show);
    static void ShowDialog(QDialog& dialog);

    // Refills the list from the compile folder.
    void LoadBuild();
    QTreeWidget* lstMain() const { return m_lstMain; }

public slots:
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDel_Click();
    void cmdExit_Click();

private:
    // The file name of the selected row; "" when none is selected.
    QString SelectedName() const;

    QTreeWidget* m_lstMain = nullptr;
    QPushButton* m_cmdNew = nullptr;
    QPushButton* m_cmdEdit = nullptr;
    QPushButton* m_cmdDel = nullptr;
    QPushButton* m_cmdExit = nullptr;
};
