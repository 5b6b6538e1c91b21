// The browser engine as the program gets it: a library loaded when the first browser window
// opens, never before. This program does not link the engine, as the program does not.
#include <QFile>
#include <QLabel>
#include <QOpenGLContext>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "app/frmBrowse.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "platform/WebView.h"
#include "support/MainWindowFixture.h"

namespace {

constexpr int kLoadTimeout = 30000;

bool engineInProcess()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

// Every title the browser's view reports from now on.
struct Titles {
    explicit Titles(platform::WebView* view) : spy(view, &platform::WebView::titleChanged) {}
    bool contains(const QString& title) const
    {
        for (const QList<QVariant>& arguments : spy)
            if (arguments.value(0).toString() == title)
                return true;
        return false;
    }
    QSignalSpy spy;
};

} // namespace

class tst_webloading : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_f;

private slots:
    // Nothing has asked for a browser yet: neither the engine nor the OpenGL context it draws
    // with is there.
    void initTestCase()
    {
        QVERIFY(!engineInProcess());
        QVERIFY(!QOpenGLContext::globalShareContext());
    }
    void init()
    {
        m_f = std::make_unique<MainWindowFixture>();
        m_f->loadEmpty();
    }
    void cleanup()
    {
        m_f.reset();
        platform::setWebViewFactory(nullptr);
    }

    // The first browser loads the engine, which shows pages by address with their scripts and
    // a document's text without them.
    void firstBrowserLoadsEngine()
    {
#ifndef QUENVO_WEB_LIBRARY
        QSKIP("built without the browser engine");
#else
        // What the engine and Qt say when the engine meets an application not prepared for it.
        QTest::failOnWarning(QRegularExpression("initialized from a plugin|must be set before QCoreApplication"));
        platform::useWebViewLibrary(QStringLiteral(QUENVO_WEB_LIBRARY));
        const QString page = m_f->writeFile("page.html", "<title>page</title>"
                                                         "<script>document.title = 'scripts ran';</script>");
        frmMain::ShowInBrowser(page);
        frmBrowse* browser = frmBrowse::instance();
        QVERIFY(browser && browser->www);
        QCOMPARE(browser->www->metaObject()->className(), "platform::web::WebEngineView");
        QVERIFY(engineInProcess());
        QVERIFY(QOpenGLContext::globalShareContext());
        Titles titles(browser->www);
        QTRY_VERIFY_WITH_TIMEOUT(titles.contains("scripts ran"), kLoadTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(browser->StatusPanel->text(), QString("Done"), kLoadTimeout);

        modApp::OpenDocument(m_f->writeFile("doc.bas", "<title>doc</title>"
                                                       "<script>document.title = 'document script ran';</script>"));
        m_f->frame().inbrowser_Click();
        QCOMPARE(frmBrowse::instance(), browser);
        QTRY_VERIFY_WITH_TIMEOUT(titles.contains("doc"), kLoadTimeout);
        // The view reports titles in order: once the next page's has come, a title the
        // document's script set would have come before it.
        frmMain::ShowInBrowser(m_f->writeFile("next.html", "<title>next</title>"));
        QTRY_VERIFY_WITH_TIMEOUT(titles.contains("next"), kLoadTimeout);
        QVERIFY(!titles.contains("document script ran"));
#endif
    }

    // An engine library that is missing or broken leaves a browser window that says it has no
    // engine, and a reason in the log.
    void unusableEngine_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("logged");
        QTest::newRow("missing") << "absent.so" << QByteArray() << "browser engine is missing";
        QTest::newRow("not a library") << "text.so" << QByteArray("not a library")
                                       << "browser engine could not be loaded";
    }
    void unusableEngine()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, contents);
        QFETCH(QString, logged);
        const QString path = contents.isEmpty() ? m_f->writeFile("placeholder", "") + fileName
                                                : m_f->writeFile(fileName, contents);
        platform::useWebViewLibrary(path);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
        frmMain::ShowInBrowser(QStringLiteral("about:blank"));
        frmBrowse* browser = frmBrowse::instance();
        QVERIFY(browser);
        QVERIFY(!browser->www);
        QVERIFY(browser->findChild<QLabel*>("www"));
    }
};

QTEST_MAIN(tst_webloading)
#include "tst_webloading.moc"
