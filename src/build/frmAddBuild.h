#pragma once
// The edit dialog of one build configuration ("Build Edit"): a "Settings" page with the
// language, extension, compiler, its options and the file name, and an "Options" page with
// three On/Off switches. "&Save" writes the file and refreshes the list it came from.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class frmBuild;

class frmAddBuild : public QDialog {
    Q_OBJECT
public:
    // list: the list dialog to refresh after a save (may be nullptr).
    explicit frmAddBuild(frmBuild* list, QWidget* parent = nullptr);

    // A new configuration: the language list filled, every other field as the dialog loads.
    void AddNew();
    // Loads the configuration strFile (a bare file name of the compile folder) into the
    // fields; strFile then holds the file's full path.
    void edit(QString& strFile);

    // The two pages and the switch pairs (item 0 "On", item 1 "Off").
    QWidget* picSettings() const { return m_picSettings; }
    QWidget* picOptions() const { return m_picOptions; }
    QRadioButton* optRun(int index) const { return m_optRun[index]; }
    QRadioButton* optInput(int index) const { return m_optInput[index]; }
    QRadioButton* optCon(int index) const { return m_optCon[index]; }

public slots:
    void TB_Click();
    void cmdOpen_Click();
    void cmdDone_Click();
    void cmdCancel_Click();

private:
    void buildSettingsPage();
    void buildOptionsPage();
    void FillLanguages();

    frmBuild* m_list = nullptr;
    QTabBar* m_TB = nullptr;
    QWidget* m_picSettings = nullptr;
    QWidget* m_picOptions = nullptr;
    QComboBox* m_cboLanguage = nullptr;
    QLineEdit* m_txtExt = nullptr;
    QLineEdit* m_txtCompiler = nullptr;
    QPushButton* m_cmdOpen = nullptr;
    QLineEdit* m_txtOptions = nullptr;
    QLineEdit* m_txtFile = nullptr;
    QRadioButton* m_optRun[2] = {};
    QRadioButton* m_optInput[2] = {};
    QRadioButton* m_optCon[2] = {};
    QPushButton* m_cmdDone = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
