#pragma once
// The Compile and Run window: starts the batari Basic compiler's driver on a source file in
// its working folder, shows what the driver wrote to output.txt there, starts the emulator on
// the cartridge image, and keeps its six paths in qvo.ini in the compiler's working folder.
// It works on files only and knows nothing of the open documents.
#include <QMap>
#include <QString>
#include <QWidget>

class QLineEdit;
class QProgressBar;
class QPushButton;
namespace LongText {
class Box;
}

class frmCompile : public QWidget {
    Q_OBJECT
public:
    explicit frmCompile(QWidget* parent = nullptr);
    // The design client size: the window is never laid out smaller.
    QSize sizeHint() const override;

    // Starts strFilePath with the parameter string strParms in strDir. True when it started;
    // otherwise shows the message for the failure and returns false. environment is added
    // to the inherited one.
    bool Execute_Program(const QString& strFilePath, const QString& strParms, const QString& strDir,
                         const QMap<QString, QString>& environment = {});
    // Waits NbSec seconds; pending window events run meanwhile.
    void Pause(float NbSec);
    // The text of a compiler's output file, or "" after a message when it is missing or
    // unreadable. Of a file longer than the program keeps, its end, after a line saying how
    // much came before.
    QString FileText(const QString& path);
    // Puts output.txt of the compiler's working folder into the output box, as FileText reads
    // it but without its existence check. False (box unchanged) when it cannot be read.
    bool LoadBox();

public slots:
    void cmdCompile_Click();
    void cmdRun_Click();
    void cmdCmdOutput_Click();
    void cmdSave_Click();
    void cmdLoad_Click();

private:
    void buildControls();
    QString workingFile(const QString& name) const;
    // Replaces output.txt in the compiler's working folder by one empty line.
    bool ClearOutputFile();

    bool m_compiling = false;

    QLineEdit* strFilePath = nullptr;
    QLineEdit* strParms = nullptr;
    QLineEdit* strDir = nullptr;
    QLineEdit* strFilePath2 = nullptr;
    QLineEdit* strParms2 = nullptr;
    QLineEdit* strDir2 = nullptr;
    LongText::Box* txtBox = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* cmdCompile = nullptr;
    QPushButton* cmdRun = nullptr;
    QPushButton* cmdCmdOutput = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdLoad = nullptr;
};
