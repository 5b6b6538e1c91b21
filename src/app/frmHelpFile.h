#pragma once
// The help window: an icon standing for our batari Basic command reference (a double click
// opens it in the web browser), two notes, and an Exit button that only hides the window.
// One window serves the whole program: made at the first General Help, then hidden and shown.
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The reference document shown as an icon with its file name under it, as a packaged file.
class HelpDocumentIcon : public QWidget {
    Q_OBJECT
public:
    HelpDocumentIcon(const QString& path, QWidget* parent);
    QString path() const { return m_path; }

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString m_path;
};

class frmHelpFile : public QWidget {
    Q_OBJECT
public:
    frmHelpFile();
    ~frmHelpFile() override;

    // The open help window, nullptr when none exists.
    static frmHelpFile* instance();
    // Shows the one help window, making it when none exists, and brings it forward.
    static frmHelpFile* ShowWindow();

    void Command1_Click();
    void OLE1_DblClick();

    HelpDocumentIcon* OLE1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};
