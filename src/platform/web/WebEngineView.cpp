/*
 * Wraps a QWebEngineView in the program's WebView and installs its own Page, whose navigation hook
 * sets the script switch for each main-frame page from ScriptsAllowedFor. showText loads html as a
 * base64 data address, or from a numbered file in a temporary folder kept for the view's life when
 * the address would be too long. The engine's title, load and link-hover signals are passed on as
 * the view's own signals. m_loadStatus keeps the last load state so that leaving a link can show
 * it again.
 */
#include "platform/web/WebEngineView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace platform::web {
namespace {

// The engine refuses addresses longer than 2 MB; a text page larger than this is written to
// a file instead.
constexpr qsizetype kLongestTextAddress = 2 * 1000 * 1000;

} // namespace

// Sets the script switch for each page before it loads, whether it is reached by address,
// link, reload or history.
class WebEngineView::Page : public QWebEnginePage {
public:
    Page(WebEngineView* owner) : QWebEnginePage(owner), m_owner(owner) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        // Only main-frame requests set the switch; a subframe runs under the setting its page
        // received.
        if (isMainFrame)
            settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, m_owner->ScriptsAllowedFor(url));
        // Every request is accepted: this override only sets the switch and never blocks a page.
        return true;
    }

private:
    WebEngineView* m_owner;
};

WebEngineView::WebEngineView(QWidget* parent) : WebView(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QWebEngineView(this);
    // The page is set before the connections below, which attach to m_view->page() and so must see
    // this Page.
    m_view->setPage(new Page(this));
    layout->addWidget(m_view);
    // Focus given to the wrapper passes to the engine's view, so keys reach the page.
    setFocusProxy(m_view);

    QWebEnginePage* page = m_view->page();
    connect(page, &QWebEnginePage::titleChanged, this, &WebView::titleChanged);
    connect(page, &QWebEnginePage::loadStarted, this,
            [this] { ReportLoadStatus(QStringLiteral("Opening page...")); });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        ReportLoadStatus(ok ? QStringLiteral("Done") : QStringLiteral("The page could not be loaded."));
        emit loadFinished(ok);
    });
    // A link under the mouse shows its address; leaving it brings the loading state back.
    connect(page, &QWebEnginePage::linkHovered, this, [this](const QString& link) {
        emit statusTextChanged(link.isEmpty() ? m_loadStatus : link);
    });
}

WebEngineView::~WebEngineView() = default;

void WebEngineView::ReportLoadStatus(const QString& text)
{
    m_loadStatus = text;
    emit statusTextChanged(text);
}

bool WebEngineView::ScriptsAllowedFor(const QUrl& url) const
{
    if (url.scheme() == QLatin1String("data"))
        return false;
    // A page from WriteTextPage lies directly in the temporary folder, so comparing folders keeps
    // its scripts off when the history brings it back, although it is not a data address.
    if (m_textPages && url.isLocalFile()
        && QFileInfo(url.toLocalFile()).absolutePath() == QDir(m_textPages->path()).absolutePath())
        return false;
    return m_scripts;
}

void WebEngineView::navigate(const QUrl& url)
{
    m_view->load(url);
}

void WebEngineView::showText(const QString& html)
{
    const QByteArray utf8 = html.toUtf8();
    QUrl page(QStringLiteral("data:text/html;charset=UTF-8;base64,")
              + QString::fromLatin1(utf8.toBase64()));
    // Base64 makes the text a third larger, so UTF-8 text of roughly 1.5 MB or more passes the 2
    // MB limit and goes to a file.
    if (page.toEncoded().size() > kLongestTextAddress)
        page = WriteTextPage(utf8);
    // Page sets the switch again when the request arrives, and for a data address or a text-page
    // file it also gives false.
    m_view->page()->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    m_view->load(page);
}

QUrl WebEngineView::WriteTextPage(const QByteArray& utf8)
{
    if (!m_textPages)
        m_textPages = std::make_unique<QTemporaryDir>();
    // Each text page gets a new name (page1.html, page2.html, ...), so a later text never
    // overwrites a page still in the history.
    const QString path = m_textPages->filePath(QStringLiteral("page%1.html").arg(++m_textPageCount));
    QFile file(path);
    // When the file cannot be opened nothing is written, but the file's address is still returned
    // and loaded.
    if (file.open(QIODevice::WriteOnly)) {
        // The byte-order mark makes the engine read the page as UTF-8.
        file.write("\xEF\xBB\xBF");
        file.write(utf8);
    }
    return QUrl::fromLocalFile(path);
}

void WebEngineView::stop() { m_view->stop(); }
void WebEngineView::refresh() { m_view->reload(); }
void WebEngineView::back() { m_view->back(); }
void WebEngineView::forward() { m_view->forward(); }

void WebEngineView::setJavaScriptEnabled(bool enabled)
{
    m_scripts = enabled;
    // The new setting goes through ScriptsAllowedFor, so a text page shown now stays without
    // scripts even when scripts are turned on.
    m_view->page()->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled,
                                             ScriptsAllowedFor(url()));
}

QUrl WebEngineView::url() const { return m_view->url(); }

} // namespace platform::web
