// The help window, the shell routines behind the help and the readme command.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "platform/ctlFrame.h"
#include "app/frmDoc.h"
#include "app/frmHelpFile.h"
#include "app/frmMain.h"
#include "app/modAPI.h"
#include "app/modApp.h"
#include "support/FakePlatform.h"
#include "support/MainWindowFixture.h"
#include "support/TestSupport.h"

namespace {
void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}
} // namespace

class tst_help : public QObject {
    Q_OBJECT

private slots:
    // The help opens our guide from the program folder with the desktop's handler; with the
    // guide missing nothing is opened and nothing is reported.
    void showHelp_data()
    {
        QTest::addColumn<bool>("guidePresent");
        QTest::newRow("guide present") << true;
        QTest::newRow("guide missing") << false;
    }
    void showHelp()
    {
        QFETCH(bool, guidePresent);
        ScopedFakePlatform fake;
        if (guidePresent)
            writeFile(fake.programFolder() + "/help/quenvo-guide.html", "<h1>Guide</h1>");
        modAPI::ShowHelp();
        QCOMPARE(fake.shell().opened,
                 guidePresent ? QStringList{fake.programFolder() + "/help/quenvo-guide.html"} : QStringList{});
        QCOMPARE(fake.prompter().messages.size(), 0);
    }

    // Both pages the program opens ship in the source's program folder.
    void helpPagesShip()
    {
        const QString source = qEnvironmentVariable("QUENVO_SOURCE_DIR");
        if (source.isEmpty())
            QSKIP("QUENVO_SOURCE_DIR is not set");
        ScopedFakePlatform fake;
        for (const QString& path : {modAPI::HelpGuidePath(), modAPI::CommandReferencePath()}) {
            const QString relative = QDir(fake.programFolder()).relativeFilePath(path);
            QFile page(source + "/progdir/" + relative);
            QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(relative));
            QVERIFY(page.readAll().contains("<h1"));
        }
    }

    // General Help shows one window; Exit only hides it, and the next General Help shows the
    // same window as it was.
    void hideAndShowKeepState()
    {
        MainWindowFixture f;
        f.load();
        f.frame().action("genhelp")->trigger();
        QPointer<frmHelpFile> help = frmHelpFile::instance();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QVERIFY(!help->parentWidget());
        QCOMPARE(help->windowTitle(), QString("bB Command Help"));
        help->resize(500, 120);

        f.frame().action("genhelp")->trigger();
        QCOMPARE(frmHelpFile::instance(), help.data());

        QTest::mouseClick(help->Command1, Qt::LeftButton);
        MainWindowFixture::settle();
        QVERIFY(help);
        QVERIFY(help->isHidden());

        f.frame().action("genhelp")->trigger();
        QCOMPARE(frmHelpFile::instance(), help.data());
        QVERIFY(help->isVisible());
        QCOMPARE(help->size(), QSize(500, 120));
    }

    // Closed by its close box the window is gone; the next General Help makes a fresh one.
    // The help window also goes with the main window.
    void closeBoxAndMainWindowEndIt()
    {
        QPointer<frmHelpFile> second;
        {
            MainWindowFixture f;
            f.load();
            f.frame().genhelp_Click();
            QPointer<frmHelpFile> first = frmHelpFile::instance();
            QVERIFY(first->close());
            QVERIFY(!frmHelpFile::instance());
            f.frame().genhelp_Click();
            second = frmHelpFile::instance();
            QVERIFY(second && second != first);
            MainWindowFixture::settle();
            QVERIFY(!first);
        }
        MainWindowFixture::settle();
        QVERIFY(!second);
        QVERIFY(!frmHelpFile::instance());
    }

    // A double click on the icon opens the reference with the desktop's handler; a single
    // click does nothing.
    void iconOpensReference()
    {
        ScopedFakePlatform fake;
        frmHelpFile* help = frmHelpFile::ShowWindow();
        QTest::mouseClick(help->OLE1, Qt::LeftButton);
        QVERIFY(fake.shell().opened.isEmpty());
        TestSupport::doubleClick(help->OLE1);
        QCOMPARE(fake.shell().opened, QStringList{modAPI::CommandReferencePath()});
        QVERIFY(help->close());
        MainWindowFixture::settle();
    }

    // The notes and the button stay inside the window at its first size.
    void layoutFits()
    {
        ScopedFakePlatform fake;
        frmHelpFile* help = frmHelpFile::ShowWindow();
        QCOMPARE(help->size(), QSize(392, 62));  // 5880 x 924 twips
        for (QWidget* child : help->findChildren<QWidget*>())
            QVERIFY2(help->rect().contains(child->geometry()), qPrintable(child->objectName()));
        for (QLabel* note : {help->Label1, help->Label2, help->Label3})
            QVERIFY2(note->width() >= note->sizeHint().width(), qPrintable(note->objectName()));
        QVERIFY(help->Command1->width() >= help->Command1->fontMetrics().horizontalAdvance("Exit") + 8);
        // The last note ends before the Exit button.
        QVERIFY(help->Label3->geometry().right() < help->Command1->x());
        QVERIFY(help->close());
        MainWindowFixture::settle();
    }

    // The raised frame's lines follow each resize, in twips, and the control then tells its
    // host.
    void frameLines_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QList<QLine>>("lines");  // left, top, right, bottom
        QTest::newRow("100 x 60") << QSize(100, 60)
                                  << QList<QLine>{QLine(0, 0, 0, 900), QLine(0, 0, 1485, 0),
                                                  QLine(1485, 0, 1485, 900), QLine(0, 885, 1500, 885)};
        QTest::newRow("1 x 1") << QSize(1, 1)
                               << QList<QLine>{QLine(0, 0, 0, 15), QLine(0, 0, 0, 0), QLine(0, 0, 0, 15),
                                               QLine(0, 0, 15, 0)};
    }
    void frameLines()
    {
        QFETCH(QSize, pixels);
        QFETCH(QList<QLine>, lines);
        QWidget host;
        auto* frame = new ctlFrame(&host);
        QSignalSpy resized(frame, &ctlFrame::Resize);
        frame->resize(pixels);
        host.show();
        QVERIFY(resized.count() >= 1);
        const FrameLines& l = frame->Lines();
        QCOMPARE((QList<QLine>{l.LineLeft, l.LineTop, l.LineRight, l.LineBottom}), lines);
    }

    void openReadme()
    {
        MainWindowFixture f;
        f.loadEmpty();
        writeFile(f.fake().programFolder() + "/Readme.txt", "Read me first.\n");
        f.frame().OpenReadme();
        frmDoc* doc = modApp::ActiveDocument();
        QVERIFY(doc);
        QCOMPARE(doc->Caption(), f.fake().programFolder() + "/Readme.txt");
    }
};

QTEST_MAIN(tst_help)
#include "tst_help.moc"
