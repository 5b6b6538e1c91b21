#pragma once
// The main window's docking control: panels are forms hosted in QDockWidgets whose object
// name is the panel's key. Every change of a panel's visibility is reported, including the
// user closing a panel; a panel tabbed behind another still counts as shown.
#include <QObject>
#include <QString>
#include <memory>

class QDockWidget;
class QMainWindow;
class QWidget;

namespace platform {

struct DockHostPanels;

class DockHost : public QObject {
    Q_OBJECT
public:
    explicit DockHost(QObject* parent = nullptr);
    ~DockHost() override;
    void AttachToFrame(QMainWindow* frame);
    // Registers form as a panel under key and shows it. b picks the side it docks on
    // (1 top, 2 bottom, 3 left, 4 right); a and c carry no meaning here.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Emits PanelShown or PanelClosed when the panel's state differs from the one last reported.
    void sync(const QString& key);
    std::unique_ptr<DockHostPanels> m_panels;
};

} // namespace platform
