// The About box: its place over the main window, its link and its launcher.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/WebAddresses.h"
#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "platform/Platform.h"
#include "platform/RegistryStore.h"
#include "support/FakePlatform.h"
#include "support/MainWindowFixture.h"
#include "support/TestSupport.h"

class tst_about : public QObject {
    Q_OBJECT

private slots:
    void position_data()
    {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QSize>("dialog");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("centred") << QRect(0, 0, 10080, 5640) << QSize(3780, 1680) << QPoint(3150, 1980);
        QTest::newRow("moved owner") << QRect(1500, 900, 10080, 5640) << QSize(3780, 1680)
                                     << QPoint(4650, 2880);
        // A dialog larger than its owner starts left of and above it.
        QTest::newRow("narrower owner") << QRect(1500, 1500, 3000, 1200) << QSize(3780, 1680)
                                        << QPoint(1110, 1260);
        // Odd differences are halved with the fraction cut off, towards zero either way.
        QTest::newRow("odd, positive") << QRect(0, 0, 3795, 1695) << QSize(3780, 1680) << QPoint(7, 7);
        QTest::newRow("odd, negative") << QRect(600, 600, 3765, 1665) << QSize(3780, 1680)
                                       << QPoint(593, 593);
    }
    void position()
    {
        QFETCH(QRect, owner);
        QFETCH(QSize, dialog);
        QFETCH(QPoint, expected);
        QCOMPARE(AboutPosition(owner, dialog), expected);
    }

    // The box opens over its owner by the rule, in pixels of 15 twips. Both windows wear the
    // same frame, so the client areas are centred too.
    void placedOverOwner_data()
    {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("10080 x 5640 twips") << QRect(0, 0, 672, 376) << QPoint(210, 132);
        QTest::newRow("owner smaller than the box") << QRect(100, 100, 200, 100) << QPoint(-26, -6);
    }
    void placedOverOwner()
    {
        QFETCH(QRect, owner);
        QFETCH(QPoint, expected);  // relative to the owner's client area
        ScopedFakePlatform fake;
        QWidget window;
        window.setGeometry(owner);
        window.show();
        frmAbout about(&window);
        about.show();
        QCOMPARE(about.size(), QSize(252, 112));  // 3780 x 1680 twips
        QCOMPARE(about.geometry().topLeft() - window.geometry().topLeft(), expected);
    }

    void linkText_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("text");
        QTest::newRow("scheme and slash dropped") << "https://example.org/bb/" << "example.org/bb";
        QTest::newRow("plain") << "example.org" << "example.org";
        QTest::newRow("other scheme") << "ftp://files.example.org/pub" << "files.example.org/pub";
    }
    void linkText()
    {
        QFETCH(QString, address);
        QFETCH(QString, text);
        QCOMPARE(AboutLinkText(address), text);
    }

    // Nothing sticks out of the box, whatever address the settings give the link.
    void everythingFits_data()
    {
        QTest::addColumn<QString>("product");
        QTest::newRow("default") << QString();
        QTest::newRow("long address")
            << "https://a-very-long-host-name.example.org/with/a/long/path/to/the/product/page.html";
    }
    void everythingFits()
    {
        QFETCH(QString, product);
        ScopedFakePlatform fake;
        if (!product.isEmpty())
            fake.registry().setValue(WebAddresses::Key(), "product", product);
        frmAbout about;
        about.show();
        QCOMPARE(about.ProductAddress(),
                 product.isEmpty() ? WebAddresses::DefaultAddress(WebAddresses::Site::Product) : product);
        for (QLabel* label : about.findChildren<QLabel*>()) {
            const QRect inBox(label->mapTo(&about, QPoint(0, 0)), label->size());
            QVERIFY2(about.rect().contains(inBox), qPrintable(label->objectName()));
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        }
        QVERIFY(about.rect().contains(about.cmdOk->geometry()));
        // The two lines beside the button end before it.
        QVERIFY(about.Label3->geometry().right() < about.cmdOk->x() - 2);
        QVERIFY(about.Label1->geometry().right() < about.cmdOk->x() - 2);
        QVERIFY(about.cmdOk->width() >= about.cmdOk->fontMetrics().horizontalAdvance("Close"));
        QCOMPARE(about.lblData[1]->text(), QString("Version 1.2.0"));
    }

    // A left press turns the link red; releasing any button turns it blue again.
    void linkColours_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QColor>("whilePressed");
        QTest::newRow("left") << Qt::LeftButton << frmAbout::PressedLinkColour();
        QTest::newRow("right") << Qt::RightButton << frmAbout::LinkColour();
        QTest::newRow("middle") << Qt::MiddleButton << frmAbout::LinkColour();
    }
    void linkColours()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QColor, whilePressed);
        ScopedFakePlatform fake;
        frmAbout about;
        about.show();
        QCOMPARE(about.Label2Colour(), QColor(0, 0, 255));
        QTest::mousePress(about.Label2, button, Qt::NoModifier, QPoint(2, 2));
        QCOMPARE(about.Label2Colour(), whilePressed);
        QTest::mouseRelease(about.Label2, button, Qt::NoModifier, QPoint(2, 2));
        QCOMPARE(about.Label2Colour(), QColor(0, 0, 255));
        // Only a left click opens the page.
        QCOMPARE(fake.shell().opened.size(), button == Qt::LeftButton ? 1 : 0);
    }

    void linkOpensProductPage()
    {
        ScopedFakePlatform fake;
        fake.registry().setValue(WebAddresses::Key(), "product", "https://example.org/quenvo");
        frmAbout about;
        about.show();
        QTest::mouseClick(about.Label2, Qt::LeftButton);
        QCOMPARE(fake.shell().opened, QStringList{"https://example.org/quenvo"});
        // Released away from the link, a press opens nothing.
        QTest::mousePress(about.Label2, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QTest::mouseRelease(about.Label2, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
        QCOMPARE(fake.shell().opened.size(), 1);
        QCOMPARE(about.Label2Colour(), frmAbout::LinkColour());
    }

    // Help > About: a modal box owned by the main window, centred over it; Close ends it and
    // the next opening makes a fresh one.
    void launcher()
    {
        MainWindowFixture f;
        f.load();
        f.frame().setGeometry(30, 40, 672, 376);
        struct Seen {
            QPointer<frmAbout> box;
            QWidget* owner;
            QString title;
            QPoint pos;
        };
        QList<Seen> seen;
        for (int opening = 0; opening < 2; ++opening) {
            // Only records and closes: a failing check inside would leave the box up.
            TestSupport::whenModalShows<frmAbout>([&](frmAbout* about) {
                seen << Seen{about, about->parentWidget(), about->windowTitle(), about->geometry().topLeft()};
                QTest::mouseClick(about->cmdOk, Qt::LeftButton);
            });
            f.frame().action("about")->trigger();
            MainWindowFixture::settle();
        }
        QCOMPARE(seen.size(), 2);
        for (const Seen& s : seen) {
            QCOMPARE(s.owner, &f.frame());
            QCOMPARE(s.title, QString("About Quenvo"));
            QCOMPARE(s.pos, f.frame().geometry().topLeft() + QPoint(210, 132));
        }
        QVERIFY(!seen[0].box && !seen[1].box);
    }
};

QTEST_MAIN(tst_about)
#include "tst_about.moc"
