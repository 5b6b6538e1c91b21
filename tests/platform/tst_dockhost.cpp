// The docking host: panels by key and by form, and an event for every change the user sees.
#include "platform/DockHost.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <memory>

using platform::DockHost;

class tst_DockHost : public QObject {
    Q_OBJECT
private:
    // Both are remade in init and dropped in cleanup, the host before its frame.
    std::unique_ptr<QMainWindow> m_frame;
    std::unique_ptr<DockHost> m_dock;
    QWidget* m_nav = nullptr;
    QWidget* m_output = nullptr;
    QStringList m_events;  // "+key" for shown, "-key" for closed, in order

    // Registers the two panels the way the main window's start-up does, frame not yet shown.
    void startUp()
    {
        m_nav = new QLabel(QStringLiteral("nav"));
        m_nav->setWindowTitle(QStringLiteral("Quick Nav"));
        m_output = new QLabel(QStringLiteral("output"));
        m_output->setWindowTitle(QStringLiteral("Debug Output"));
        m_dock->AttachToFrame(m_frame.get());
        m_dock->AddPanel(m_nav, 1, 3, QStringLiteral("frmNav"), 38);
        m_dock->AddPanel(m_output, 1, 2, QStringLiteral("frmOutput"), 40);
        m_dock->CompletePanelSetup();
        // Hiding after setup makes the output panel report closed right after its shown event. So
        // start-up reports +frmNav, +frmOutput, -frmOutput.
        m_dock->HidePanel(m_output);
    }
    void showFrame()
    {
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    }
    QTabBar* dockTabBar() const
    {
        // The dock tab bar is told apart by its tab count: once two panels are tabbed it has more
        // than one tab. The first such bar is returned.
        for (QTabBar* bar : m_frame->findChildren<QTabBar*>()) {
            if (bar->count() > 1)
                return bar;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        m_frame = std::make_unique<QMainWindow>();
        m_frame->setCentralWidget(new QLabel(QStringLiteral("documents")));
        m_frame->resize(800, 600);
        m_dock = std::make_unique<DockHost>();
        m_events.clear();
        // Each signal appends its key with a sign, so a test can compare the whole sequence in
        // order.
        connect(m_dock.get(), &DockHost::PanelShown, this, [this](const QString& k) { m_events << "+" + k; });
        connect(m_dock.get(), &DockHost::PanelClosed, this, [this](const QString& k) { m_events << "-" + k; });
    }
    void cleanup()
    {
        m_dock.reset();
        m_frame.reset();
    }

    void startUpLeavesNavShownAndOutputHidden()
    {
        startUp();
        QCOMPARE(m_events, QStringList({"+frmNav", "+frmOutput", "-frmOutput"}));
        showFrame();
        // The wait lets any late visibility change arrive before the count is checked.
        QTest::qWait(20);
        // Showing the frame is not a change of either panel.
        QCOMPARE(m_events.size(), 3);
        QVERIFY(m_dock->IsPanelShown("frmNav"));
        QVERIFY(!m_dock->IsPanelShown("frmOutput"));
        QVERIFY(m_dock->dockFor("frmNav")->isVisible());
        QVERIFY(!m_dock->dockFor("frmOutput")->isVisible());
        // A panel's dock takes the key as its object name, the form as its widget and the form's
        // window title.
        QCOMPARE(m_dock->dockFor("frmNav")->objectName(), QStringLiteral("frmNav"));
        QCOMPARE(m_dock->dockFor("frmNav")->widget(), m_nav);
        QCOMPARE(m_dock->dockFor("frmNav")->windowTitle(), QStringLiteral("Quick Nav"));
    }

    void showAndHideByKeyAndByForm()
    {
        startUp();
        showFrame();
        m_events.clear();
        m_dock->ShowPanel("frmOutput");
        QVERIFY(m_dock->dockFor("frmOutput")->isVisible());
        m_dock->ShowPanel("frmOutput");  // already shown: nothing changes, nothing reported
        m_dock->HidePanel("frmNav");
        QVERIFY(!m_dock->dockFor("frmNav")->isVisible());
        m_dock->HidePanel(m_output);
        // A second hide of a hidden panel reports nothing, and neither do keys that name no panel.
        m_dock->HidePanel(m_output);
        m_dock->ShowPanel("frmNav");
        m_dock->ShowPanel("noSuchPanel");
        m_dock->HidePanel("noSuchPanel");
        QCOMPARE(m_events, QStringList({"+frmOutput", "-frmNav", "-frmOutput", "+frmNav"}));
    }

    void userClosingAPanelIsReported()
    {
        startUp();
        showFrame();
        m_events.clear();
        QDockWidget* nav = m_dock->dockFor("frmNav");
        // The close button is found by the object name Qt gives a dock widget's close button.
        auto* closeButton = nav->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
        QVERIFY(closeButton);
        QTest::mouseClick(closeButton, Qt::LeftButton);
        // QTRY_COMPARE waits, since the close may be reported after the click returns.
        QTRY_COMPARE(m_events, QStringList({"-frmNav"}));
        QVERIFY(!m_dock->IsPanelShown("frmNav"));
        m_dock->ShowPanel("frmNav");
        QCOMPARE(m_events, QStringList({"-frmNav", "+frmNav"}));

        // A floating panel closed by the window manager counts the same.
        nav->setFloating(true);
        // The wait lets the floating window appear before it is closed.
        QTest::qWait(20);
        nav->close();
        QTRY_COMPARE(m_events, QStringList({"-frmNav", "+frmNav", "-frmNav"}));
    }

    void tabbedPanelsCountAsShown()
    {
        startUp();
        showFrame();
        m_dock->ShowPanel("frmOutput");
        // Tabbing puts one panel behind the other, yet both must still count as shown.
        m_frame->tabifyDockWidget(m_dock->dockFor("frmNav"), m_dock->dockFor("frmOutput"));
        QTabBar* tabs = dockTabBar();
        QVERIFY(tabs);
        m_events.clear();
        tabs->setCurrentIndex(0);
        tabs->setCurrentIndex(1);
        QTest::qWait(20);
        // Changing the current tab, in either direction, reports nothing.
        QVERIFY(m_events.isEmpty());
        QVERIFY(m_dock->IsPanelShown("frmNav"));
        QVERIFY(m_dock->IsPanelShown("frmOutput"));

        // Showing the panel behind brings its tab to the front, without an event.
        const QString behind = tabs->tabText(tabs->currentIndex()) == "Quick Nav" ? "frmOutput" : "frmNav";
        m_dock->ShowPanel(behind);
        QCOMPARE(tabs->tabText(tabs->currentIndex()), m_dock->dockFor(behind)->windowTitle());
        QVERIFY(m_events.isEmpty());

        // Hiding the panel behind is reported like any other hide.
        m_dock->HidePanel(behind);
        QCOMPARE(m_events, QStringList({"-" + behind}));
    }

    void minimisedFrameChangesNothing()
    {
        startUp();
        showFrame();
        m_events.clear();
        // Hiding and reshowing the whole frame reports nothing and leaves frmNav shown.
        m_frame->hide();
        QTest::qWait(20);
        m_frame->show();
        QTest::qWait(20);
        QVERIFY(m_events.isEmpty());
        QVERIFY(m_dock->IsPanelShown("frmNav"));
    }
};

QTEST_MAIN(tst_DockHost)
#include "tst_dockhost.moc"
