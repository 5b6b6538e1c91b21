#pragma once
// The internal browser: a browser view between a toolbar of six buttons and a status bar, in
// a child window of the main window. One window serves the whole program; closing it drops
// it with its history, and the next showing makes a fresh one.
#include <QString>
#include <QStringList>
#include <QWidget>

class QAction;
class QLabel;
class QStatusBar;
class QToolBar;

namespace platform {
class WebView;
}

class frmBrowse : public QWidget {
    Q_OBJECT
public:
    frmBrowse();
    ~frmBrowse() override;

    // The open browser window, nullptr when none exists.
    static frmBrowse* instance();
    // Makes the window when none exists, shows it when hidden and gives it the focus.
    static frmBrowse* ShowWindow();

    // Sends the browser to an address (a web address or a local path).
    void Navigate(const QString& address);
    // Shows text as a page; its scripts never run.
    void ShowText(const QString& text);

    // The toolbar's buttons, by key, in their order.
    static const QStringList& ButtonKeys();
    QAction* Button(const QString& key) const;
    void tbMain_ButtonClick(const QString& key);
    void www_StatusTextChange(const QString& text);

    QToolBar* tbMain = nullptr;
    // The browser view; nullptr when the program runs without the browser engine.
    platform::WebView* www = nullptr;
    QStatusBar* stBar = nullptr;
    // The status bar's first panel.
    QLabel* StatusPanel = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildToolbar();
    void Form_Resize();

    QWidget* m_view = nullptr;  // www, or a note that the engine is missing
};
