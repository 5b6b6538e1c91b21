#include "platform/DockHost.h"

#include <QDockWidget>
#include <QEvent>
#include <QHash>
#include <QMainWindow>
#include <QPointer>

namespace platform {

// A panel counts as shown while its dock is not explicitly hidden. That covers a panel tabbed
// behind another and a frame that is minimised or not shown yet, which QDockWidget's own
// visibility signal reports as hidden.
namespace {
bool dockShown(const QDockWidget* dock) { return !dock->isHidden(); }

Qt::DockWidgetArea areaFor(int side)
{
    switch (side) {
    case 1: return Qt::TopDockWidgetArea;
    case 2: return Qt::BottomDockWidgetArea;
    case 4: return Qt::RightDockWidgetArea;
    default: return Qt::LeftDockWidgetArea;
    }
}
} // namespace

struct DockHostPanels {
    struct Panel {
        QPointer<QDockWidget> dock;
        bool shown = false;
    };
    QPointer<QMainWindow> frame;
    QHash<QString, Panel> byKey;
};

DockHost::DockHost(QObject* parent) : QObject(parent), m_panels(std::make_unique<DockHostPanels>()) {}

DockHost::~DockHost() = default;

void DockHost::AttachToFrame(QMainWindow* frame) { m_panels->frame = frame; }

void DockHost::AddPanel(QWidget* form, int a, int b, const QString& key, int c)
{
    Q_UNUSED(a);
    Q_UNUSED(c);
    if (!form || !m_panels->frame || m_panels->byKey.contains(key))
        return;
    auto* dock = new QDockWidget(form->windowTitle().isEmpty() ? key : form->windowTitle(),
                                 m_panels->frame);
    dock->setObjectName(key);
    dock->setWidget(form);
    form->show();
    dock->installEventFilter(this);
    m_panels->frame->addDockWidget(areaFor(b), dock);
    m_panels->byKey.insert(key, {dock, false});
    sync(key);
}

void DockHost::CompletePanelSetup()
{
    QMainWindow* frame = m_panels->frame;
    if (!frame)
        return;
    // Start with the side panels a quarter of the frame wide and the others a quarter high.
    QList<QDockWidget*> sideDocks, flatDocks;
    QList<int> sideSizes, flatSizes;
    for (const auto& panel : std::as_const(m_panels->byKey)) {
        if (!panel.dock)
            continue;
        const Qt::DockWidgetArea area = frame->dockWidgetArea(panel.dock);
        const bool side = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
        (side ? sideDocks : flatDocks) << panel.dock;
        (side ? sideSizes : flatSizes) << (side ? frame->width() : frame->height()) / 4;
    }
    frame->resizeDocks(sideDocks, sideSizes, Qt::Horizontal);
    frame->resizeDocks(flatDocks, flatSizes, Qt::Vertical);
}

void DockHost::HidePanel(const QString& key)
{
    if (QDockWidget* dock = dockFor(key)) {
        dock->hide();
        sync(key);
    }
}

void DockHost::HidePanel(QWidget* form)
{
    for (auto it = m_panels->byKey.cbegin(); it != m_panels->byKey.cend(); ++it) {
        if (it->dock && it->dock->widget() == form) {
            HidePanel(it.key());
            return;
        }
    }
}

void DockHost::ShowPanel(const QString& key)
{
    if (QDockWidget* dock = dockFor(key)) {
        dock->show();
        // A panel tabbed behind another comes to the front.
        dock->raise();
        sync(key);
    }
}

bool DockHost::IsPanelShown(const QString& key) const
{
    const auto it = m_panels->byKey.constFind(key);
    return it != m_panels->byKey.cend() && it->dock && it->shown;
}

QDockWidget* DockHost::dockFor(const QString& key) const
{
    const auto it = m_panels->byKey.constFind(key);
    return it == m_panels->byKey.cend() ? nullptr : it->dock.data();
}

bool DockHost::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        // Checked once the event loop turns: docking and floating hide a panel and show it
        // again at once, which is no change the user sees.
        if (auto* dock = qobject_cast<QDockWidget*>(watched)) {
            QMetaObject::invokeMethod(
                this, [this, key = dock->objectName()] { sync(key); }, Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void DockHost::sync(const QString& key)
{
    auto it = m_panels->byKey.find(key);
    if (it == m_panels->byKey.end() || !it->dock)
        return;
    const bool shown = dockShown(it->dock);
    if (shown == it->shown)
        return;
    it->shown = shown;
    if (shown)
        emit PanelShown(key);
    else
        emit PanelClosed(key);
}

} // namespace platform

// The meta-object code compiled with its class, so a program links only the classes it uses.
#include "moc_DockHost.cpp"
