#pragma once
// The File Associations dialog: eight families of source files, each a check box. "&Cool"
// registers the families ticked since the dialog opened, writes back what a registration
// replaced for the families unticked since then, and stores every box's state in reg.ini, which
// the next opening shows.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// One family: its box's caption and its extensions, each with the description written when
// registering and the one written when restoring.
struct FileFamily {
    QString caption;
    QStringList extensions;
    QStringList registerDescriptions;
    QStringList restoreDescriptions;
};

class frmNew : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFamilies = 8;
    static const std::array<FileFamily, kFamilies>& Families();
    // The key of a family in section "regdata": its caption with blanks as "_".
    static QString StateKey(const FileFamily& family);
    // What a registration writes as the type's icon and its open command.
    static QString IconPath();
    static QString OpenCommand();

    // Loads the dialog placed over owner, its boxes set from reg.ini.
    explicit frmNew(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;
    QFrame* Picture1 = nullptr;
    std::array<QCheckBox*, kFamilies> chk{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

    void chk_Click(int index);
    void Command1_Click();  // "&Cool"
    void Command2_Click();  // "&Forget It"
    void Command3_Click();  // "&Help"

private:
    void Form_Load();
    void RegistrationPass();
    void RestorePass();
    void StatePass();

    // Box i was ticked at load; box i was ticked at load and is unticked now.
    std::array<bool, kFamilies> CheckedAtLoad{};
    std::array<bool, kFamilies> UncheckedSinceLoad{};
};
