// The status bar at the main window's first-run size: every panel shows its whole text.
#include <QLabel>
#include <QTest>

#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "platform/Twips.h"
#include "platform/editor/EditorControl.h"
#include "platform/editor/EditorProbe.h"
#include "support/MainWindowFixture.h"

class tst_statusbar : public QObject {
    Q_OBJECT

    // A panel shows its text whole when the room the label itself asks for it (font, frame,
    // margins and indent) is no wider than the panel.
    static QString cutPanel(const frmMain& frame)
    {
        for (int panel = 1; panel <= 6; ++panel) {
            const QLabel* label = frame.StatusPanel(panel);
            if (label->sizeHint().width() > label->width()
                || label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
                return QStringLiteral("panel %1 \"%2\" needs %3 px, has %4")
                    .arg(panel)
                    .arg(label->text())
                    .arg(label->sizeHint().width())
                    .arg(label->width());
        }
        return {};
    }

private slots:
    // The user opens a long program and goes to its end with Ctrl+End: the caret panel shows
    // the line, column and line count whole, up to seven digits each, and every other panel
    // still shows its own text whole beside it.
    void caretPositionShowsWhole_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1,202 lines") << QByteArray(1201, '\n') << "Ln 1202, Col. 1, Lines 1202";
        QTest::newRow("55,555 lines") << QByteArray(55554, '\n') << "Ln 55555, Col. 1, Lines 55555";
        QTest::newRow("seven digits") << QByteArray(999999, '\n') + QByteArray(1000000, 'x')
                                      << "Ln 1000000, Col. 1000001, Lines 1000000";
    }
    void caretPositionShowsWhole()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, shown);
        MainWindowFixture f;
        f.load();
        QCOMPARE(f.frame().size(), QSize(platform::twips(10080), platform::twips(5640)));
        modApp::OpenDocument(f.writeFile("long.bas", contents));
        frmDoc* doc = modApp::ActiveDocument();
        QVERIFY(doc);
        doc->rt->setFocus();
        QTest::keyClick(platform::editorprobe::keyTarget(*doc->rt), Qt::Key_End, Qt::ControlModifier);
        QLabel* position = f.frame().StatusPanel(2);
        QCOMPARE(position->text(), shown);
        QVERIFY(position->width() >= platform::twips(2200));
        const QString cut = cutPanel(f.frame());
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }
};

QTEST_MAIN(tst_statusbar)
#include "tst_statusbar.moc"
