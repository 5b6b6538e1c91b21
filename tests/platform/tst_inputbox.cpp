// The input box: its layout, and what each way of closing it returns.
#include "platform/frmInput.h"
#include "platform/modGeneral.h"
#include "platform/Prompter.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using TestSupport::whenModalShows;

class tst_InputBox : public QObject {
    Q_OBJECT
private slots:
    // Checks the fixed sizes, captions, flags and font the form is built with.
    void layout()
    {
        frmInput box;
        QCOMPARE(box.objectName(), QStringLiteral("frmInput"));
        QCOMPARE(box.windowTitle(), QStringLiteral("Custom Input"));
        QCOMPARE(box.size(), QSize(381, 117));
        QCOMPARE(box.picIcon->geometry(), QRect(9, 12, 26, 26));
        QCOMPARE(box.lblInfo->geometry(), QRect(56, 16, 309, 57));
        QCOMPARE(box.txtInput->geometry(), QRect(56, 48, 314, 20));
        QCOMPARE(box.cmdOK->geometry(), QRect(230, 85, 66, 24));
        QCOMPARE(box.cmdCancel->geometry(), QRect(304, 85, 66, 24));
        QCOMPARE(box.cmdOK->text(), QStringLiteral("&Ok"));
        QCOMPARE(box.cmdCancel->text(), QStringLiteral("&Cancel"));
        QVERIFY(box.cmdOK->isDefault());
        // The window flags leave out the close button and the minimize and maximize buttons.
        QVERIFY(!(box.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(box.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(box.txtInput->font().family(), QStringLiteral("Liberation Sans"));
        QVERIFY(box.lblInfo->text().isEmpty());
        QVERIFY(!box.picIcon->pixmap().isNull());
    }

    void closing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("expected");
        QTest::newRow("OK button") << "ok" << "typed";
        QTest::newRow("Enter") << "enter" << "typed";
        QTest::newRow("Cancel button") << "cancel" << "";
        QTest::newRow("Escape") << "escape" << "";
        QTest::newRow("window manager close") << "close" << "";
        QTest::newRow("OK on an empty text") << "ok-empty" << "";
    }
    // InputResult is set to "stale" first, to show that every way of closing overwrites it. Only
    // accepting a non-empty text gives "typed"; every other way gives "".
    void closing()
    {
        QFETCH(QString, how);
        QFETCH(QString, expected);
        modGeneral::InputResult = QStringLiteral("stale");
        // The callback is registered before the blocking call below, because that call does not
        // return until something closes the box.
        whenModalShows<frmInput>([how](frmInput* box) {
            if (how != "ok-empty")
                QTest::keyClicks(box->txtInput, QStringLiteral("typed"));
            // "ok" and "ok-empty" both click OK, the second without typing anything first.
            if (how.startsWith("ok"))
                QTest::mouseClick(box->cmdOK, Qt::LeftButton);
            else if (how == "enter")
                QTest::keyClick(box->txtInput, Qt::Key_Return);
            else if (how == "cancel")
                QTest::mouseClick(box->cmdCancel, Qt::LeftButton);
            else if (how == "escape")
                QTest::keyClick(box->txtInput, Qt::Key_Escape);
            else
                box->close();
        });
        // The arguments are the prompt, title, default text, selection start and picture path, the
        // same order ask() is given below.
        const QString answer = platform::createQtPrompter()->input("Name?", "Write Name", QString(), 0, QString());
        QCOMPARE(answer, expected);
        QCOMPARE(modGeneral::InputResult, expected);
    }

    // A selection start of 1 puts the caret after "<" with nothing selected, so typing "b" gives
    // "<b>".
    void quickTagPutsTheCaretBetweenTheBrackets()
    {
        QString title, prompt, text;
        int caret = -1;
        bool selected = true;
        whenModalShows<frmInput>([&](frmInput* box) {
            title = box->windowTitle();
            prompt = box->lblInfo->text();
            text = box->txtInput->text();
            caret = box->txtInput->cursorPosition();
            selected = box->txtInput->hasSelectedText();
            QTest::keyClicks(box->txtInput, QStringLiteral("b"));
            QTest::mouseClick(box->cmdOK, Qt::LeftButton);
        });
        frmInput box;
        const QString answer = box.ask("Enter the HTML tag to insert", "Quick Tag", "<>", 1, QString());
        QCOMPARE(title, QStringLiteral("Quick Tag"));
        QCOMPARE(prompt, QStringLiteral("Enter the HTML tag to insert"));
        QCOMPARE(text, QStringLiteral("<>"));
        QCOMPARE(caret, 1);
        QVERIFY(!selected);
        QCOMPARE(answer, QStringLiteral("<b>"));
    }

    // An empty title falls back to the default title. A picture path that cannot be loaded leaves
    // the form's built-in icon in place.
    void emptyTitleAndPrompt()
    {
        QString title, prompt;
        whenModalShows<frmInput>([&](frmInput* box) {
            title = box->windowTitle();
            prompt = box->lblInfo->text();
            QTest::mouseClick(box->cmdCancel, Qt::LeftButton);
        });
        frmInput box;
        box.ask(QString(), QString(), QString(), 0, QStringLiteral("/no/such/picture.ico"));
        QCOMPARE(title, QStringLiteral("Quenvo"));
        QVERIFY(prompt.isEmpty());
        QVERIFY(!box.picIcon->pixmap().isNull());
    }
};

QTEST_MAIN(tst_InputBox)
#include "tst_inputbox.moc"
