// The shared small routines: quoting, splitting quoted names, the account list, the input box
// call and the flat border.
#include "platform/modGeneral.h"
#include "support/FakePlatform.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

class tst_modGeneral : public QObject {
    Q_OBJECT
private slots:
    // The text is wrapped in double quotes even when it is empty.
    void quote()
    {
        QCOMPARE(modGeneral::Quote("a b"), QStringLiteral("\"a b\""));
        QCOMPARE(modGeneral::Quote(""), QStringLiteral("\"\""));
    }

    // The rows show that the text between the first two double quotes is returned, and out is set
    // to whatever follows the closing quote. Text before the first quote is dropped. With fewer
    // than two quotes, "" is returned and out is left alone.
    void splitQuoted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        QTest::addColumn<QString>("rest");
        QTest::newRow("first of two") << "\"File1\"\"File2\"" << "File1" << "\"File2\"";
        QTest::newRow("last one") << "\"File2\"" << "File2" << "";
        QTest::newRow("text around") << "x\"ab\"y" << "ab" << "y";
        QTest::newRow("empty pair") << "\"\"rest" << "" << "rest";
        QTest::newRow("no quote: rest unchanged") << "plain" << "" << "<unchanged>";
        QTest::newRow("one quote: rest unchanged") << "a\"b" << "" << "<unchanged>";
        QTest::newRow("empty text") << "" << "" << "<unchanged>";
    }
    void splitQuoted()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QFETCH(QString, rest);
        // The marker shows whether SplitQuoted wrote to out at all.
        QString out = QStringLiteral("<unchanged>");
        QCOMPARE(modGeneral::SplitQuoted(text, out), quoted);
        QCOMPARE(out, rest);
    }

    // The same variable serves as input and output. "\"File1\"\"File2\"" gives File1 and leaves
    // "\"File2\"", which gives File2 and leaves "". The empty text then returns "" and ends the
    // loop. An empty quoted pair inside the list would also end it.
    void splitQuotedLoopWithTheSameVariable()
    {
        QString list = QStringLiteral("\"File1\"\"File2\"");
        QStringList names;
        for (QString name = modGeneral::SplitQuoted(list, list); !name.isEmpty();
             name = modGeneral::SplitQuoted(list, list))
            names << name;
        QCOMPARE(names, QStringList({"File1", "File2"}));
        QCOMPARE(list, QString());
    }

    // Only files whose names end in lowercase "ftp" are listed, sorted, with their last four
    // characters cut off. "myftp" becomes "m", since no dot is checked. "xftp" leaves nothing and
    // is dropped.
    void fillAccountList_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("accounts, sorted")
            << QStringList{"work.ftp", "home.ftp"} << QStringList{"home", "work"};
        QTest::newRow("last three letters only")
            << QStringList{"myftp", "home.ftp"} << QStringList{"home", "m"};
        QTest::newRow("upper case extension left out")
            << QStringList{"HOME.FTP", "Site.ftp"} << QStringList{"Site"};
        QTest::newRow("other files left out")
            << QStringList{"notes.txt", "a.ftp.bak"} << QStringList{};
        QTest::newRow("names too short to hold an account")
            << QStringList{"ftp", "xftp", "b.ftp"} << QStringList{"b"};
    }
    void fillAccountList()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, listed);
        // The files are made under the program folder that the fake platform reports.
        ScopedFakePlatform fake;
        QDir program(fake.programFolder());
        // A folder whose name ends in ".ftp" must not appear in the list.
        QVERIFY(program.mkpath("accounts/folder.ftp"));  // a folder is never an account
        for (const QString& name : files) {
            QFile f(program.filePath("accounts/" + name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QComboBox combo;
        // The old entry must be cleared, so each row's list holds only accounts.
        combo.addItem("old entry");
        modGeneral::FillAccountList(&combo);
        QStringList items;
        for (int i = 0; i < combo.count(); ++i)
            items << combo.itemText(i);
        QCOMPARE(items, listed);
    }

    // Without an accounts folder the combo box is still cleared and stays empty.
    void fillAccountListWithoutAccountsFolder()
    {
        ScopedFakePlatform fake;
        QComboBox combo;
        combo.addItem("old entry");
        modGeneral::FillAccountList(&combo);
        QCOMPARE(combo.count(), 0);
    }

    // The fake prompter's answer is queued first. ShowInputDialog must return it, store it in
    // InputResult, and pass its arguments on as exactly one recorded input request.
    void showInputDialogGoesThroughThePrompter()
    {
        ScopedFakePlatform fake;
        modGeneral::InputResult = QStringLiteral("stale");
        fake.prompter().answerInput("<b>");
        QCOMPARE(modGeneral::ShowInputDialog("Enter the HTML tag to insert", "Quick Tag", "<>", 1, ""),
                 QStringLiteral("<b>"));
        QCOMPARE(modGeneral::InputResult, QStringLiteral("<b>"));
        QCOMPARE(fake.prompter().inputs.size(), 1);
        const AskedInput& asked = fake.prompter().inputs.first();
        QCOMPARE(asked.prompt, QStringLiteral("Enter the HTML tag to insert"));
        QCOMPARE(asked.title, QStringLiteral("Quick Tag"));
        QCOMPARE(asked.defaultText, QStringLiteral("<>"));
        QCOMPARE(asked.selStart, 1);

        // An empty answer stands for Cancel, and InputResult is emptied too.
        fake.prompter().answerInput("");  // Cancel
        QCOMPARE(modGeneral::ShowInputDialog("p", "t", "", 0, ""), QString());
        QCOMPARE(modGeneral::InputResult, QString());
    }

    // List and text edits at any depth, including one inside a group box, get a sunken one-pixel
    // panel frame.
    void flatBorderControls()
    {
        QWidget form;
        auto* list = new QListWidget(&form);
        auto* text = new QTextEdit(&form);
        auto* group = new QGroupBox(&form);
        auto* nested = new QListWidget(group);
        auto* label = new QLabel("caption", &form);
        auto* combo = new QComboBox(&form);
        auto* button = new QPushButton("&Ok", &form);
        auto* line = new QLineEdit(&form);
        // The label's frame style is saved to prove afterwards that it is unchanged.
        const int labelStyle = label->frameStyle();
        modGeneral::FlatBorderControls(&form);
        for (QFrame* framed : {static_cast<QFrame*>(list), static_cast<QFrame*>(text),
                               static_cast<QFrame*>(nested)}) {
            QCOMPARE(framed->frameStyle(), int(QFrame::Panel | QFrame::Sunken));
            QCOMPARE(framed->lineWidth(), 1);
        }
        // Labels and the insides of a combo box are not among the kinds that get the border.
        QCOMPARE(label->frameStyle(), labelStyle);
        for (QFrame* inner : combo->findChildren<QFrame*>())
            QVERIFY(inner->frameStyle() != int(QFrame::Panel | QFrame::Sunken));
        // Buttons and one-line boxes have no frame of their own to change; they stay usable.
        QVERIFY(button->isEnabled());
        QVERIFY(line->hasFrame());
    }
};

QTEST_MAIN(tst_modGeneral)
#include "tst_modgeneral.moc"
