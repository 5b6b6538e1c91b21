// The Qt message box behind the prompter: plain text, the button sets and their answers.
#include "platform/Prompter.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace platform;

using TestSupport::whenModalShows;

// Lets both enums serve as QTest data columns and QFETCH types.
Q_DECLARE_METATYPE(MsgButtons)
Q_DECLARE_METATYPE(MsgAnswer)

class tst_MessageBox : public QObject {
    Q_OBJECT
private slots:
    // Escape answers Cancel where the set has a cancel choice, and answers Ok for the Ok-only box.
    void answers_data()
    {
        QTest::addColumn<MsgButtons>("buttons");
        QTest::addColumn<int>("press");  // a QMessageBox::StandardButton, or 0 for Escape
        QTest::addColumn<MsgAnswer>("answer");
        QTest::newRow("Ok") << MsgButtons::Ok << int(QMessageBox::Ok) << MsgAnswer::Ok;
        QTest::newRow("Ok, Escape") << MsgButtons::Ok << 0 << MsgAnswer::Ok;
        QTest::newRow("OkCancel, Cancel") << MsgButtons::OkCancel << int(QMessageBox::Cancel) << MsgAnswer::Cancel;
        QTest::newRow("OkCancel, Escape") << MsgButtons::OkCancel << 0 << MsgAnswer::Cancel;
        QTest::newRow("YesNoCancel, Yes") << MsgButtons::YesNoCancel << int(QMessageBox::Yes) << MsgAnswer::Yes;
        QTest::newRow("YesNoCancel, No") << MsgButtons::YesNoCancel << int(QMessageBox::No) << MsgAnswer::No;
        QTest::newRow("YesNoCancel, Escape") << MsgButtons::YesNoCancel << 0 << MsgAnswer::Cancel;
        QTest::newRow("YesNo, No") << MsgButtons::YesNo << int(QMessageBox::No) << MsgAnswer::No;
        QTest::newRow("AbortRetryIgnore, Ignore")
            << MsgButtons::AbortRetryIgnore << int(QMessageBox::Ignore) << MsgAnswer::Ignore;
        QTest::newRow("RetryCancel, Retry") << MsgButtons::RetryCancel << int(QMessageBox::Retry) << MsgAnswer::Retry;
    }
    void answers()
    {
        QFETCH(MsgButtons, buttons);
        QFETCH(int, press);
        QFETCH(MsgAnswer, answer);
        // A press of 0 sends Escape to the box. Any other value is turned back into a
        // StandardButton, and that button is clicked.
        whenModalShows<QMessageBox>([press](QMessageBox* box) {
            if (press == 0)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(QMessageBox::StandardButton(press))->click();
        });
        QCOMPARE(createQtPrompter()->message("Question", buttons, MsgIcon::Question, "Title"), answer);
    }

    // The box's state is captured from inside the callback while it is shown, and Yes is then
    // clicked to close it.
    void textIsPlainAndTitleDefaults()
    {
        QString text, title;
        Qt::TextFormat format = Qt::AutoText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        whenModalShows<QMessageBox>([&](QMessageBox* box) {
            text = box->text();
            title = box->windowTitle();
            format = box->textFormat();
            icon = box->icon();
            defaultButton = box->standardButton(box->defaultButton());
            box->button(QMessageBox::Yes)->click();
        });
        // The tags must appear as literal text, which the PlainText format checked below
        // guarantees.
        const QString markup = QStringLiteral("<b>Document: a.bas</b>\nDo you wish to save?");
        QCOMPARE(createQtPrompter()->message(markup, MsgButtons::YesNoCancel, MsgIcon::Exclamation, ""),
                 MsgAnswer::Yes);
        QCOMPARE(text, markup);
        QCOMPARE(format, Qt::PlainText);
        // An empty title gives the default title. Exclamation is shown as QMessageBox::Warning,
        // and Yes is the default button of the YesNoCancel set.
        QCOMPARE(title, QStringLiteral("Quenvo"));
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(defaultButton, QMessageBox::Yes);
    }

    // With no window active (a file dialog has just closed), the box still belongs to the main
    // window and opens over it, not alone in the middle of the screen.
    void boxBelongsToTheMainWindowWhenNoneIsActive()
    {
        QMainWindow frame;
        frame.show();
        // The hidden widget is there so the owner cannot be just any existing widget.
        QWidget other;  // not shown: never an owner
        // No window is active, so the owner cannot come from QApplication::activeWindow.
        QApplication::setActiveWindow(nullptr);
        QWidget* owner = nullptr;
        whenModalShows<QMessageBox>([&](QMessageBox* box) {
            owner = box->parentWidget();
            box->button(QMessageBox::Ok)->click();
        });
        createQtPrompter()->message("Could not be written.", MsgButtons::Ok, MsgIcon::Critical, "Error");
        QCOMPARE(owner, &frame);
    }
};

QTEST_MAIN(tst_MessageBox)
#include "tst_messagebox.moc"
