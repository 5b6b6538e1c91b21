// The internal browser window and the web-link commands, over a recording browser view.
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "app/WebAddresses.h"
#include "app/frmBrowse.h"
#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "platform/WebView.h"
#include "support/MainWindowFixture.h"

namespace {

// Records what the window asks of its view.
class RecordingView : public platform::WebView {
public:
    // Every construction counts. init resets the count, so each test sees how many views its
    // window made.
    explicit RecordingView(QWidget* parent) : WebView(parent) { ++created; }
    void navigate(const QUrl& url) override
    {
        calls << "navigate " + url.toString();
        // The address is kept so that url() returns the last one navigated to, which the
        // local-file test reads back.
        m_url = url;
    }
    void showText(const QString& html) override { calls << "text " + html; }
    void stop() override { calls << "stop"; }
    void refresh() override { calls << "refresh"; }
    void back() override { calls << "back"; }
    void forward() override { calls << "forward"; }
    void setJavaScriptEnabled(bool enabled) override { calls << QString("scripts %1").arg(enabled); }
    QUrl url() const override { return m_url; }

    // This emits the view's statusTextChanged signal, letting a test drive the browser's status
    // panel without a real engine.
    void reportStatus(const QString& text) { emit statusTextChanged(text); }

    QStringList calls;
    static inline int created = 0;

private:
    QUrl m_url;
};

// The cast holds because the factory installed in init builds only RecordingView objects. It is
// not used where www is null.
RecordingView* viewOf(frmBrowse* browser) { return static_cast<RecordingView*>(browser->www); }

// Browser windows are gathered from among all MDI sub-windows. qobject_cast gives null for any
// other kind of window, so documents are skipped.
QList<frmBrowse*> browsersIn(QMdiArea* area)
{
    QList<frmBrowse*> out;
    for (QMdiSubWindow* sub : area->subWindowList()) {
        if (auto* b = qobject_cast<frmBrowse*>(sub->widget()))
            out << b;
    }
    return out;
}

} // namespace

class tst_web_browser : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        RecordingView::created = 0;
        // Every view the browser window creates goes through this factory, so every request it
        // makes is recorded.
        platform::setWebViewFactory([](QWidget* parent) { return new RecordingView(parent); });
    }
    // The factory is cleared after each test, so the next test starts from the state it sets
    // itself.
    void cleanup() { platform::setWebViewFactory(nullptr); }

    // Two showings leave one window, focused, sent to the second address.
    void showInBrowserTwice()
    {
        MainWindowFixture f;
        f.loadEmpty();
        frmMain::ShowInBrowser("https://example.org/one");
        frmMain::ShowInBrowser("https://example.org/two");
        const QList<frmBrowse*> browsers = browsersIn(f.frame().mdiArea());
        QCOMPARE(browsers.size(), 1);
        frmBrowse* browser = browsers.first();
        QCOMPARE(browser, frmBrowse::instance());
        // A single view created shows that the second showing reused the window instead of
        // building a new one.
        QCOMPARE(RecordingView::created, 1);
        QCOMPARE(viewOf(browser)->calls,
                 QStringList({"navigate https://example.org/one", "navigate https://example.org/two"}));
        auto* sub = qobject_cast<QMdiSubWindow*>(browser->parentWidget());
        QCOMPARE(f.frame().mdiArea()->activeSubWindow(), sub);
        // The browser opens as an ordinary sub-window, not maximised the way tool windows are.
        QVERIFY(!sub->isMaximized());
        QCOMPARE(sub->windowTitle(), QString("Internal Browser"));
        QCOMPARE(browser->objectName(), QString("frmBrowse"));
    }

    // A local path goes to the view as a file address.
    void localPathIsAFileAddress()
    {
        MainWindowFixture f;
        f.loadEmpty();
        const QString page = f.writeFile("page.html", "<p>local</p>");
        frmMain::ShowInBrowser(page);
        // QUrl::fromLocalFile turns the path into a file: address, and the view must receive
        // exactly that rather than the bare path.
        QCOMPARE(frmBrowse::instance()->www->url(), QUrl::fromLocalFile(page));
    }

    // "Show File in Browser" hands the document's text, unchanged, to the view as a page.
    void showFileInBrowser_data()
    {
        QTest::addColumn<QByteArray>("contents");
        // CRLF line ends and a script tag must reach the view as they are, with no line-end
        // conversion or escaping.
        QTest::newRow("markup") << QByteArray("<h1>Title</h1>\r\n<script>alert(1)</script>");
        // An empty document still opens the browser and hands over an empty page, recorded as
        // "text " with nothing after it.
        QTest::newRow("empty document") << QByteArray();
    }
    void showFileInBrowser()
    {
        QFETCH(QByteArray, contents);
        MainWindowFixture f;
        f.load(f.writeFile("page.bas", contents));
        f.frame().inbrowser_Click();
        QVERIFY(frmBrowse::instance());
        // The expected page is the file's bytes decoded as UTF-8, and it must be the only call the
        // view received.
        QCOMPARE(viewOf(frmBrowse::instance())->calls, QStringList{"text " + QString::fromUtf8(contents)});
    }

    void showFileInBrowserWithoutDocument()
    {
        MainWindowFixture f;
        f.loadEmpty();
        f.frame().inbrowser_Click();
        // With no document loaded, the command creates neither a window nor a view, as the zero
        // count confirms.
        QVERIFY(!frmBrowse::instance());
        QVERIFY(browsersIn(f.frame().mdiArea()).isEmpty());
        QCOMPARE(RecordingView::created, 0);
    }

    // Each button's tooltip and action on the view.
    void buttons_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("call");
        // Expected addresses are taken from WebAddresses, so the rows follow whatever the defaults
        // are.
        const QString home = WebAddresses::DefaultAddress(WebAddresses::Site::Home);
        const QString search = WebAddresses::DefaultAddress(WebAddresses::Site::Search);
        QTest::newRow("back") << "back" << "Back" << "back";
        QTest::newRow("for") << "for" << "Forward" << "forward";
        QTest::newRow("stop") << "stop" << "Stop" << "stop";
        QTest::newRow("reload") << "reload" << "Refresh" << "refresh";
        // Passing the address through QUrl and back gives the same form the recording view logs,
        // so the strings match exactly.
        QTest::newRow("home") << "home" << "Home" << "navigate " + QUrl(home).toString();
        QTest::newRow("search") << "search" << "&Search" << "navigate " + QUrl(search).toString();
    }
    void buttons()
    {
        QFETCH(QString, key);
        QFETCH(QString, tooltip);
        QFETCH(QString, call);
        MainWindowFixture f;
        f.loadEmpty();
        frmBrowse* browser = frmBrowse::ShowWindow();
        // The button keys come back in toolbar order, left to right.
        QCOMPARE(frmBrowse::ButtonKeys(), QStringList({"back", "for", "stop", "reload", "home", "search"}));
        QAction* button = browser->Button(key);
        QVERIFY(button);
        QCOMPARE(button->toolTip(), tooltip);
        button->trigger();
        // Each button must make exactly one call on the view, and nothing else.
        QCOMPARE(viewOf(browser)->calls, QStringList{call});
    }

    // The fixed addresses are settings: a stored value wins, a missing or empty one gives
    // the default.
    void addressesAreSettings_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("site");
        QTest::addColumn<QString>("stored");
        using S = WebAddresses::Site;
        QTest::newRow("language, stored") << "BrowseLanguageSite" << int(S::Language) << "https://example.org/bb";
        QTest::newRow("language, missing") << "BrowseLanguageSite" << int(S::Language) << QString();
        QTest::newRow("language, empty") << "BrowseLanguageSite" << int(S::Language) << "  ";
        QTest::newRow("code 1") << "BrowseCodeSite1" << int(S::Code1) << "https://example.org/c1";
        QTest::newRow("code 2") << "BrowseCodeSite2" << int(S::Code2) << QString();
        QTest::newRow("code 3") << "BrowseCodeSite3" << int(S::Code3) << "https://example.org/c3";
        QTest::newRow("code 4") << "BrowseCodeSite4" << int(S::Code4) << QString();
        QTest::newRow("home") << "home" << int(S::Home) << "https://example.org/home";
        QTest::newRow("search") << "search" << int(S::Search) << "https://example.org/find?q=bB";
    }
    void addressesAreSettings()
    {
        QFETCH(QString, command);
        QFETCH(int, site);
        QFETCH(QString, stored);
        MainWindowFixture f;
        f.loadEmpty();
        const auto s = WebAddresses::Site(site);
        // A null QString means nothing is written, which is the "missing" row. The "  " row is
        // written but is blank.
        if (!stored.isNull())
            f.fake().registry().setValue(WebAddresses::Key(), WebAddresses::SettingName(s), stored);
        const QString expected = stored.trimmed().isEmpty() ? WebAddresses::DefaultAddress(s) : stored;
        // Home and Search are reached through the browser's own buttons, and the site commands
        // through the main window, so both paths are shown to read the settings.
        const QHash<QString, std::function<void()>> commands = {
            {"BrowseLanguageSite", [&] { f.frame().BrowseLanguageSite(); }},
            {"BrowseCodeSite1", [&] { f.frame().BrowseCodeSite1(); }},
            {"BrowseCodeSite2", [&] { f.frame().BrowseCodeSite2(); }},
            {"BrowseCodeSite3", [&] { f.frame().BrowseCodeSite3(); }},
            {"BrowseCodeSite4", [&] { f.frame().BrowseCodeSite4(); }},
            {"home", [] { frmBrowse::ShowWindow()->Button("home")->trigger(); }},
            {"search", [] { frmBrowse::ShowWindow()->Button("search")->trigger(); }},
        };
        commands.value(command)();
        // Only the last recorded call is compared, and it must be the navigation to the expected
        // address.
        QCOMPARE(viewOf(frmBrowse::instance())->calls.last(), "navigate " + QUrl(expected).toString());
    }

    // The language's site in the desktop's browser; a failing shell is not reported.
    void visitLanguageSite_data()
    {
        QTest::addColumn<bool>("shellOpens");
        QTest::newRow("opened") << true;
        QTest::newRow("shell fails") << false;
    }
    void visitLanguageSite()
    {
        QFETCH(bool, shellOpens);
        MainWindowFixture f;
        f.loadEmpty();
        // The fake shell's answer is set for this row, so the same checks run whether opening
        // succeeds or fails.
        f.fake().shell().openResult = shellOpens;
        f.frame().VisitLanguageSite();
        f.frame().VisitLanguageSite2();
        const QString site = WebAddresses::DefaultAddress(WebAddresses::Site::Language);
        // Both menu commands hand the same default language site to the desktop shell. The
        // recorded list shows the attempt even when the shell fails.
        QCOMPARE(f.fake().shell().opened, QStringList({site, site}));
        // Neither outcome opens the internal browser or shows a message.
        QVERIFY(!frmBrowse::instance());
        QCOMPARE(f.fake().prompter().messages.size(), 0);
    }

    // Each status text replaces the last one in the first panel.
    void statusText()
    {
        MainWindowFixture f;
        f.loadEmpty();
        frmBrowse* browser = frmBrowse::ShowWindow();
        viewOf(browser)->reportStatus("Opening page...");
        QCOMPARE(browser->StatusPanel->text(), QString("Opening page..."));
        viewOf(browser)->reportStatus("https://example.org/link");
        QCOMPARE(browser->StatusPanel->text(), QString("https://example.org/link"));
        // An empty status text empties the panel instead of leaving the previous text in place.
        viewOf(browser)->reportStatus("");
        QCOMPARE(browser->StatusPanel->text(), QString());
        // The status panel must be the first label in the status bar, that is, its first panel.
        QCOMPARE(browser->stBar->findChildren<QLabel*>().first(), browser->StatusPanel);
    }

    // The view fills the room between the toolbar and the status bar, and keeps no negative
    // height when the window is smaller than its two bars.
    void layout_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("design size") << QSize(565, 325);
        QTest::newRow("wide and low") << QSize(900, 120);
        QTest::newRow("smaller than its bars") << QSize(200, 20);
    }
    void layout()
    {
        QFETCH(QSize, size);
        // The browser window is built on its own, with no main window, so its layout is measured
        // directly.
        ScopedFakePlatform fake;
        frmBrowse browser;
        browser.resize(size);
        browser.show();
        const int top = browser.tbMain->height();
        const int statusTop = browser.stBar->y();
        QCOMPARE(browser.www->geometry(),
                 QRect(0, top, size.width(), qMax(0, size.height() - browser.stBar->height() - top)));
        QCOMPARE(browser.tbMain->geometry().topLeft(), QPoint(0, 0));
        // The status bar's bottom edge sits on the window's bottom edge at every size.
        QCOMPARE(statusTop + browser.stBar->height(), size.height());
    }

    // Closing the window drops it; the next showing makes a new window and view.
    void closedWindowStartsAfresh()
    {
        MainWindowFixture f;
        f.loadEmpty();
        frmMain::ShowInBrowser("https://example.org/one");
        QPointer<frmBrowse> first = frmBrowse::instance();
        QVERIFY(first->parentWidget()->close());
        // Closing clears the instance at once, before the window is deleted, so the next showing
        // cannot reach the closing one.
        QVERIFY(!frmBrowse::instance());
        frmMain::ShowInBrowser("https://example.org/two");
        frmBrowse* second = frmBrowse::instance();
        QVERIFY(second != first.data());
        QCOMPARE(viewOf(second)->calls, QStringList{"navigate https://example.org/two"});
        // Deferred deletions are run here so the closed window is really destroyed and the guarded
        // pointer goes null.
        MainWindowFixture::settle();
        QVERIFY(!first);
        QCOMPARE(browsersIn(f.frame().mdiArea()).size(), 1);
        QCOMPARE(RecordingView::created, 2);
    }

    // Without the browser engine the window still opens, says so, and ignores its buttons.
    void withoutEngine()
    {
        // With no factory, no view can be made, which is the missing-engine case.
        platform::setWebViewFactory(nullptr);
        MainWindowFixture f;
        f.loadEmpty();
        frmMain::ShowInBrowser("https://example.org/");
        frmBrowse* browser = frmBrowse::instance();
        QVERIFY(browser);
        QVERIFY(!browser->www);
        for (const QString& key : frmBrowse::ButtonKeys())
            browser->Button(key)->trigger();
        // A label named "www" takes the view's place to tell the user the engine is missing.
        QVERIFY(browser->findChild<QLabel*>("www"));
    }
};

QTEST_MAIN(tst_web_browser)
#include "tst_web_browser.moc"
