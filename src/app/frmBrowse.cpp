/*
 * Keeps a single internal browser window in s_window and builds it on demand in ShowWindow. The
 * window holds a toolbar whose buttons are made from kButtons and routed by key to
 * tbMain_ButtonClick, a view that is the platform web view or a note when none could be created,
 * and a status bar echoing the view's status text. Form_Resize lays the three out by hand on each
 * resize. When an MDI area is set the window lives in a sub-window deleted on close; otherwise it
 * shows as a top-level window.
 */
#include "app/frmBrowse.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "app/ToolWindows.h"
#include "app/WebAddresses.h"
#include "platform/Steps.h"
#include "platform/Twips.h"
#include "platform/WebView.h"

using platform::twips;

namespace {

// QPointer turns null once the window is deleted; closeEvent also clears it as soon as a close is
// accepted.
QPointer<frmBrowse> s_window;

struct ButtonSpec {
    const char* key;
    const char* tooltip;
    QStyle::StandardPixmap picture;
};

// This order is the toolbar's order and ButtonKeys' order; each key is both the action's object
// name and the value tbMain_ButtonClick compares against.
constexpr ButtonSpec kButtons[] = {
    {"back", "Back", QStyle::SP_ArrowBack},
    {"for", "Forward", QStyle::SP_ArrowForward},
    {"stop", "Stop", QStyle::SP_BrowserStop},
    {"reload", "Refresh", QStyle::SP_BrowserReload},
    {"home", "Home", QStyle::SP_DirHomeIcon},
    {"search", "&Search", QStyle::SP_FileDialogContentsView},
};

QUrl addressToUrl(const QString& address)
{
    return QUrl::fromUserInput(address, QString(), QUrl::AssumeLocalFile);
}

} // namespace

frmBrowse::frmBrowse()
{
    setObjectName(QStringLiteral("frmBrowse"));
    // The widget deletes itself once closed, so s_window must not keep pointing at it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Internal Browser"));
    setWindowIcon(QApplication::windowIcon());

    BuildToolbar();

    www = platform::createWebView(this);
    // createWebView may return nullptr: each use of www checks it, while m_view is always set, so
    // layout and focus need no check.
    if (www) {
        www->setObjectName(QStringLiteral("www"));
        connect(www, &platform::WebView::statusTextChanged, this, &frmBrowse::www_StatusTextChange);
        m_view = www;
    } else {
        auto* note = new QLabel(QStringLiteral("This build of Quenvo has no browser engine."), this);
        note->setObjectName(QStringLiteral("www"));
        note->setAlignment(Qt::AlignCenter);
        m_view = note;
    }

    stBar = new QStatusBar(this);
    stBar->setObjectName(QStringLiteral("stBar"));
    stBar->setSizeGripEnabled(false);
    StatusPanel = new QLabel(stBar);
    StatusPanel->setObjectName(QStringLiteral("stBar_1"));
    // Plain text, so status strings coming from pages are never read as rich text.
    StatusPanel->setTextFormat(Qt::PlainText);
    stBar->addWidget(StatusPanel, 1);

    resize(twips(8472), twips(4872));
}

frmBrowse::~frmBrowse()
{
    if (s_window == this)
        s_window = nullptr;
}

void frmBrowse::BuildToolbar()
{
    tbMain = new QToolBar(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setMovable(false);
    for (const ButtonSpec& spec : kButtons) {
        const QString key = QString::fromLatin1(spec.key);
        QAction* button = tbMain->addAction(style()->standardIcon(spec.picture), QString());
        button->setObjectName(key);
        button->setToolTip(QString::fromLatin1(spec.tooltip));
        // The key is captured by value, so each action reports its own key.
        connect(button, &QAction::triggered, this, [this, key] { tbMain_ButtonClick(key); });
    }
}

const QStringList& frmBrowse::ButtonKeys()
{
    // Built once on first call from kButtons, so it can be asked for when no window exists.
    static const QStringList keys = [] {
        QStringList out;
        for (const ButtonSpec& spec : kButtons)
            out << QString::fromLatin1(spec.key);
        return out;
    }();
    return keys;
}

QAction* frmBrowse::Button(const QString& key) const
{
    // addAction parents each action to tbMain, so a direct-child lookup by object name finds it;
    // an unknown key gives nullptr.
    return tbMain->findChild<QAction*>(key, Qt::FindDirectChildrenOnly);
}

frmBrowse* frmBrowse::instance() { return s_window; }

frmBrowse* frmBrowse::ShowWindow()
{
    QMdiArea* area = ToolWindows::mdiArea();
    // Created only when none exists; without an MDI area the window stays parentless and is shown
    // top-level below.
    if (!s_window) {
        s_window = new frmBrowse;
        if (area) {
            auto* sub = new QMdiSubWindow;
            // Closing the sub-window deletes it and the frmBrowse it holds.
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->setWidget(s_window);
            sub->setWindowTitle(s_window->windowTitle());
            sub->setWindowIcon(s_window->windowIcon());
            area->addSubWindow(sub);
            sub->resize(twips(8472), twips(4872));
        }
    }
    // Decides by the window's actual parent rather than by the area, so a window made before any
    // area was set is still shown top-level.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(s_window->parentWidget())) {
        if (sub->isHidden() || sub->isMinimized())
            sub->showNormal();
        if (area)
            area->setActiveSubWindow(sub);
    } else {
        s_window->showNormal();
        s_window->raise();
        s_window->activateWindow();
    }
    // Focus goes to the view or to the note, whichever m_view holds.
    s_window->m_view->setFocus();
    return s_window;
}

void frmBrowse::Navigate(const QString& address)
{
    if (www)
        www->navigate(addressToUrl(address));
}

void frmBrowse::ShowText(const QString& text)
{
    if (www)
        www->showText(text);
}

void frmBrowse::tbMain_ButtonClick(const QString& key)
{
    // Without a browser engine every button does nothing.
    if (!www)
        return;
    // A failing action (nothing to go back to, say) is skipped.
    runStep([&] {
        // Home and Search read their address at each click, so a changed setting takes effect
        // without reopening the window; a key matching no branch does nothing.
        if (key == QLatin1String("back"))
            www->back();
        else if (key == QLatin1String("for"))
            www->forward();
        else if (key == QLatin1String("stop"))
            www->stop();
        else if (key == QLatin1String("reload"))
            www->refresh();
        else if (key == QLatin1String("home"))
            Navigate(WebAddresses::Address(WebAddresses::Site::Home));
        else if (key == QLatin1String("search"))
            Navigate(WebAddresses::Address(WebAddresses::Site::Search));
    });
}

void frmBrowse::www_StatusTextChange(const QString& text)
{
    StatusPanel->setText(text);
}

void frmBrowse::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmBrowse::Form_Resize()
{
    // Example: a 30-pixel toolbar and a 20-pixel status bar in a 400-pixel window leave the view
    // from y 30 with height 350.
    const int toolbarHeight = tbMain->sizeHint().height();
    const int statusHeight = stBar->sizeHint().height();
    tbMain->setGeometry(0, 0, width(), toolbarHeight);
    stBar->setGeometry(0, height() - statusHeight, width(), statusHeight);
    // Smaller than its two bars, the window keeps the view at no height rather than a
    // negative one.
    m_view->setGeometry(0, toolbarHeight, width(), qMax(0, height() - statusHeight - toolbarHeight));
}

void frmBrowse::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // A close another handler ignored leaves the window registered, so ShowWindow keeps reusing
    // it.
    if (event->isAccepted() && s_window == this)
        s_window = nullptr;
}

#include "moc_frmBrowse.cpp"
