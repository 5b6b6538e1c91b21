#pragma once
// The main window's docking control: panels are forms hosted in QDockWidgets whose object
// name is the panel's key. Every change of a panel's visibility is reported, including the
// user closing a panel; a panel tabbed behind another still counts as shown.
#include <QObject>
#include <QString>

class QDockWidget;
class QMainWindow;
class QWidget;

namespace platform {

class DockHost : public QObject {
    Q_OBJECT
public:
    explicit DockHost(QObject* parent = nullptr);
    void AttachToFrame(QMainWindow* frame);
    // The numbers are layout hints with no fixed meaning here.
    void AddPanel(QWidget* form, int a, int b, const QString& key, int c);
    void CompletePanelSetup();
    void HidePanel(const QString& key);
    void HidePanel(QWidget* form);
    void ShowPanel(const QString& key);
    bool IsPanelShown(const QString& key) const;
    QDockWidget* dockFor(const QString& key) const;
signals:
    void PanelShown(const QString& panelName);
    void PanelClosed(const QString& panelName);
};

} // namespace platform
