// The internal browser over the real browser engine: pages, scripts, history.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "app/frmBrowse.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "platform/web/WebEngineView.h"
#include "support/MainWindowFixture.h"

namespace {

// The limit, in milliseconds, for every wait in this file: a load finishing, the page's text
// coming back, and a title changing.
constexpr int kLoadTimeout = 30000;

// The cast is unchecked. It holds only because main installs a factory that makes every browser
// view a WebEngineView.
platform::web::WebEngineView* engineViewOf(frmBrowse* browser)
{
    return static_cast<platform::web::WebEngineView*>(browser->www);
}

// The engine's own page, reached through the engine view, so tests can read its title and text
// directly.
QWebEnginePage* pageOf(frmBrowse* browser) { return engineViewOf(browser)->engine()->page(); }

// toPlainText answers through a callback, so the event loop is spun until the callback sets done.
// On timeout the marker text returned contains none of the phrases the tests look for, so their
// checks fail instead of hanging.
QString plainText(frmBrowse* browser)
{
    QString text;
    bool done = false;
    pageOf(browser)->toPlainText([&](const QString& t) {
        text = t;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, kLoadTimeout))
        return QStringLiteral("<no text>");
    return text;
}

// Runs action, then waits until the browser's view has finished its next load.
bool loads(const std::function<void()>& action)
{
    // The spy on an existing window is made before the action runs, so a load that finishes while
    // the action runs is still counted.
    frmBrowse* before = frmBrowse::instance();
    std::unique_ptr<QSignalSpy> spy;
    if (before)
        spy = std::make_unique<QSignalSpy>(before->www, &platform::WebView::loadFinished);
    action();
    frmBrowse* browser = frmBrowse::instance();
    if (!browser || !browser->www)
        return false;
    // A window the action made starts loading only once the action has returned.
    if (browser != before)
        spy = std::make_unique<QSignalSpy>(browser->www, &platform::WebView::loadFinished);
    // A load already counted needs no wait. Otherwise the spy waits for the next loadFinished, and
    // returns false if the timeout passes first.
    return spy->count() > 0 || spy->wait(kLoadTimeout);
}

} // namespace

// Each test gets a fresh main window and three local pages from init, and loses them in cleanup.
// No browser window or history carries from one test to the next.
class tst_webengine : public QObject {
    Q_OBJECT

    QString m_page1, m_page2, m_page3;
    std::unique_ptr<MainWindowFixture> m_f;

private slots:
    void init()
    {
        m_f = std::make_unique<MainWindowFixture>();
        m_f->loadEmpty();
        // Only the second page has a script. It replaces the title, so reading the title tells
        // whether scripts ran on a page.
        m_page1 = m_f->writeFile("one.html", "<title>one</title><p>first page</p>");
        m_page2 = m_f->writeFile("two.html", "<title>two</title><p>second page</p>"
                                             "<script>document.title = 'scripts ran';</script>");
        m_page3 = m_f->writeFile("three.html", "<title>three</title><p>third page</p>");
    }
    void cleanup() { m_f.reset(); }

    // Two showings in a row: one window, on the second page.
    void secondAddressShown()
    {
        QVERIFY(loads([&] { frmMain::ShowInBrowser(m_page1); }));
        QVERIFY(loads([&] { frmMain::ShowInBrowser(m_page2); }));
        frmBrowse* browser = frmBrowse::instance();
        QCOMPARE(browser->www->url(), QUrl::fromLocalFile(m_page2));
        QVERIFY(plainText(browser).contains("second page"));
        // Counts the MDI sub-windows whose widget is a browser. A second showing that opened a new
        // window would make this 2.
        int browsers = 0;
        for (QMdiSubWindow* sub : m_f->frame().mdiArea()->subWindowList())
            browsers += qobject_cast<frmBrowse*>(sub->widget()) != nullptr;
        QCOMPARE(browsers, 1);
        // Pages reached by address run their scripts.
        QTRY_COMPARE_WITH_TIMEOUT(pageOf(browser)->title(), QString("scripts ran"), kLoadTimeout);
        QCOMPARE(browser->StatusPanel->text(), QString("Done"));
    }

    // A document's text shows as a page whose scripts never run, not even when the history
    // brings it back after a page that runs scripts.
    void documentScriptsNeverRun_data()
    {
        QTest::addColumn<int>("padding");
        QTest::newRow("small document") << 0;
        // Two million spaces after the script make the same document far longer than the small
        // row's.
        QTest::newRow("document too long for an address") << 2 * 1000 * 1000;
    }
    void documentScriptsNeverRun()
    {
        QFETCH(int, padding);
        // The non-ASCII bytes are compared after UTF-8 decoding, so the check also covers the text
        // keeping its encoding on the way to the page.
        const QByteArray text = "<title>doc</title><p>document body \xC3\xA9t\xC3\xA9</p>"
                                "<script>document.title = 'document script ran';</script>"
                                + QByteArray(padding, ' ');
        modApp::OpenDocument(m_f->writeFile("page.bas", text));
        QVERIFY(loads([&] { m_f->frame().inbrowser_Click(); }));
        frmBrowse* browser = frmBrowse::instance();
        QVERIFY(plainText(browser).contains(QString::fromUtf8("document body \xC3\xA9t\xC3\xA9")));
        // The title still being the one from the markup shows the document's script did not run.
        QCOMPARE(pageOf(browser)->title(), QString("doc"));

        QVERIFY(loads([&] { frmMain::ShowInBrowser(m_page2); }));
        QTRY_COMPARE_WITH_TIMEOUT(pageOf(browser)->title(), QString("scripts ran"), kLoadTimeout);
        QVERIFY(loads([&] { browser->Button("back")->trigger(); }));
        QVERIFY(plainText(browser).contains("document body"));
        // No event marks a script that did not run, so the test waits briefly and then checks the
        // title is still unchanged.
        QTest::qWait(200);
        QCOMPARE(pageOf(browser)->title(), QString("doc"));
        QVERIFY(loads([&] { browser->Button("reload")->trigger(); }));
        QTest::qWait(200);
        QCOMPARE(pageOf(browser)->title(), QString("doc"));
    }

    // Back and forward walk the history; closing the window drops it.
    void historyGoneAfterClose()
    {
        QVERIFY(loads([&] { frmMain::ShowInBrowser(m_page1); }));
        QVERIFY(loads([&] { frmMain::ShowInBrowser(m_page3); }));
        frmBrowse* browser = frmBrowse::instance();
        QVERIFY(loads([&] { browser->Button("back")->trigger(); }));
        QCOMPARE(browser->www->url(), QUrl::fromLocalFile(m_page1));
        // The "for" button steps forward again to the third page.
        QVERIFY(loads([&] { browser->Button("for")->trigger(); }));
        QCOMPARE(browser->www->url(), QUrl::fromLocalFile(m_page3));

        // The browser sits in an MDI sub-window, and closing that sub-window closes the browser.
        // close() reports whether the close happened.
        QVERIFY(browser->parentWidget()->close());
        MainWindowFixture::settle();
        QVERIFY(loads([&] { frmMain::ShowInBrowser(m_page3); }));
        frmBrowse* fresh = frmBrowse::instance();
        // A window opened after the close starts with no back entry, so the earlier pages are
        // gone.
        QVERIFY(!engineViewOf(fresh)->engine()->history()->canGoBack());
        fresh->Button("back")->trigger();
        QTest::qWait(300);
        // Back on an empty history leaves the view where it was, even after a wait that would let
        // a navigation finish.
        QCOMPARE(fresh->www->url(), QUrl::fromLocalFile(m_page3));
    }
};

int main(int argc, char* argv[])
{
    // The engine linked in, as its view's own tests need it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Every browser view the program makes from here on is the engine view, which engineViewOf
    // relies on.
    platform::setWebViewFactory([](QWidget* parent) { return new platform::web::WebEngineView(parent); });
    tst_webengine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webengine.moc"
