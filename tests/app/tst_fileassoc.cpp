// The File Associations dialog: what its three passes write into the registry store and into
// reg.ini, for the states a box can be in between opening the dialog and "&Cool".
#include <QCheckBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

#include "app/frmMain.h"
#include "app/frmNew.h"
#include "platform/Prompter.h"
#include "platform/RegistryStore.h"
#include "support/FakePlatform.h"
#include "support/MainWindowFixture.h"
#include "support/TestSupport.h"

namespace {

constexpr int kText = 1;
constexpr int kPascal = 5;

// Every value of the store, one "key [name]=value" line each, sorted.
QStringList storeContents(const ScopedFakePlatform& fake)
{
    QFile file(fake.registryPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    QStringList lines;
    for (auto key = root.begin(); key != root.end(); ++key) {
        const QJsonObject values = key.value().toObject();
        for (auto value = values.begin(); value != values.end(); ++value)
            lines << key.key() + " [" + value.key() + "]=" + value.value().toString();
    }
    lines.sort();
    return lines;
}

QByteArray regIni(const ScopedFakePlatform& fake)
{
    QFile file(fake.programFolder() + "/reg.ini");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeRegIni(const ScopedFakePlatform& fake, const QByteArray& contents)
{
    QFile file(fake.programFolder() + "/reg.ini");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// The "regdata" section as "&Cool" writes it, with the given boxes ticked.
QByteArray regData(std::initializer_list<int> ticked = {})
{
    const char* keys[] = {"HTML_Files", "Text_Files", "Basic_Files", "CGI_Files", "XML_Files",
                          "Pascal_Files", "C/C++_Files", "Java_Script_Files"};
    QByteArray section = "[regdata]\r\n";
    for (int i = 0; i < 8; ++i) {
        const bool on = std::find(ticked.begin(), ticked.end(), i) != ticked.end();
        section += QByteArray(keys[i]) + (on ? "=1\r\n" : "=0\r\n");
    }
    return section;
}

// Opens the dialog, sets the boxes in turn (index, ticked) and presses "&Cool".
void cool(std::initializer_list<std::pair<int, bool>> clicks)
{
    frmNew dialog;
    for (const auto& [index, ticked] : clicks)
        dialog.chk[index]->setChecked(ticked);
    dialog.Command1_Click();
}

// What a registration of extension writes, its description and the values remembered aside.
QStringList registered(const QString& program, const QString& extension, const QString& description)
{
    const QString type = extension + "file";
    return {"." + extension + " []=" + type,
            type + " []=" + description,
            type + "\\DefaultIcon []=" + program + "/grx/Lintra.ico",
            type + "\\QuickView []=*",
            type + "\\Shell []=open",
            type + "\\Shell\\open []=&open",
            type + "\\Shell\\open\\command []=\"" + program + "/Lintra.exe\" \"%1\""};
}

} // namespace

class tst_fileassoc : public QObject {
    Q_OBJECT

private slots:
    // With no reg.ini every box opens unticked, and "&Cool" stores the eight states only.
    void firstOpening()
    {
        ScopedFakePlatform fake;
        frmNew dialog;
        QCOMPARE(dialog.objectName(), QString("frmNew"));
        for (int i = 0; i < frmNew::kFamilies; ++i) {
            QCOMPARE(dialog.chk[i]->objectName(), QString("chk_%1").arg(i));
            QVERIFY(!dialog.chk[i]->isChecked());
        }
        QCOMPARE(dialog.chk[6]->text(), QString("C/C++ Files"));
        dialog.Command1_Click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(regIni(fake), regData());
        QCOMPARE(storeContents(fake), QStringList());
    }

    // Ticking a family registers each of its extensions in order with the exact keys and
    // values; the values each registration replaced go to "Reg" before the states.
    void registration()
    {
        ScopedFakePlatform fake;
        cool({{0, true}});
        const QString program = fake.programFolder();
        QStringList expected = registered(program, "htm", "Lintra.icoument")
                               + registered(program, "html", "Lintra.icoument");
        expected.sort();
        QCOMPARE(storeContents(fake), expected);
        QCOMPARE(regIni(fake), "[Reg]\r\nhtmexe=\r\nhtmico=\r\nhtmact=\r\n"
                               "htmlexe=\r\nhtmlico=\r\nhtmlact=\r\n" + regData({0}));
    }

    // Every family, ticked and later unticked: its extensions get the description of
    // registering, then the one of restoring, each from its own remembered keys.
    void families_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QStringList>("extensions");
        QTest::addColumn<QStringList>("registering");
        QTest::addColumn<QStringList>("restoring");
        QTest::newRow("HTML") << 0 << QStringList{"htm", "html"}
                              << QStringList{"Lintra.icoument", "Lintra.icoument"}
                              << QStringList{"Lintra.icoument", "Lintra.icoument"};
        QTest::newRow("Text") << 1 << QStringList{"txt"} << QStringList{"Text Document"}
                              << QStringList{"Text Document"};
        QTest::newRow("Basic") << 2 << QStringList{"bas", "frm", "vbp"}
                               << QStringList{"Basic Document", "Basic Document", "Basic Document"}
                               << QStringList{"Basic Document", "Basic Document", "Basic Document"};
        QTest::newRow("CGI") << 3 << QStringList{"pl", "cgi"}
                             << QStringList{"CGI Document", "CGI Document"}
                             << QStringList{"CGI Document", "CGI Document"};
        QTest::newRow("XML") << 4 << QStringList{"xml"} << QStringList{"XML Document"}
                             << QStringList{"XML Document"};
        QTest::newRow("Pascal") << 5 << QStringList{"pas"} << QStringList{"Pascal Files"}
                                << QStringList{"Pascal Document"};
        QTest::newRow("C/C++") << 6 << QStringList{"c", "cpp", "h"}
                               << QStringList{"C Document", "C++ Document", "Header Document"}
                               << QStringList{"C/C++ Document", "C/C++ Document",
                                              "Header Document"};
        QTest::newRow("Java Script") << 7 << QStringList{"js"}
                                     << QStringList{"Java Script Document"}
                                     << QStringList{"Java Script Document"};
    }
    void families()
    {
        QFETCH(int, box);
        QFETCH(QStringList, extensions);
        QFETCH(QStringList, registering);
        QFETCH(QStringList, restoring);
        ScopedFakePlatform fake;
        platform::RegistryStore& store = fake.registry();
        // Each extension's type had a command, an icon and a default verb of its own.
        for (const QString& e : extensions) {
            store.setValue(e + "file\\Shell\\open\\command", "", "old " + e);
            store.setValue(e + "file\\DefaultIcon", "", e + ".png");
            store.setValue(e + "file\\Shell", "", "view " + e);
        }

        cool({{box, true}});
        QStringList written;
        for (const QString& e : extensions) {
            written << e;
            QCOMPARE(*store.value("." + e, ""), e + "file");
            QCOMPARE(*store.value(e + "file", ""), registering[extensions.indexOf(e)]);
            QCOMPARE(*store.value(e + "file\\Shell", ""), QString("open"));
            QVERIFY(regIni(fake).contains((e + "exe=old " + e + "\r\n" + e + "ico=" + e + ".png\r\n"
                                           + e + "act=view " + e + "\r\n").toUtf8()));
        }

        cool({{box, false}});
        for (qsizetype i = 0; i < extensions.size(); ++i) {
            const QString e = extensions[i];
            QCOMPARE(*store.value(e + "file", ""), restoring[i]);
            QCOMPARE(*store.value(e + "file\\DefaultIcon", ""), e + ".png");
            QCOMPARE(*store.value(e + "file\\Shell", ""), "view_" + e);
            QCOMPARE(*store.value(e + "file\\Shell\\view_" + e, ""), "&view " + e);
            QCOMPARE(*store.value(e + "file\\Shell\\view_" + e + "\\command", ""), "old " + e);
        }
    }

    // What a restore writes back, exactly, over what the registration wrote: the type keeps
    // our open command under "open", and the remembered verb becomes the default again. A
    // remembered command in quotes comes back whole.
    void restore_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("remembered");
        QTest::newRow("plain command") << "/usr/bin/less %1" << QByteArray("/usr/bin/less %1");
        QTest::newRow("quoted command") << "\"/usr/bin/less\" \"%1\""
                                        << QByteArray("\"\"/usr/bin/less\" \"%1\"\"");
    }
    void restore()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, remembered);
        ScopedFakePlatform fake;
        platform::RegistryStore& store = fake.registry();
        store.setValue("txtfile\\Shell\\open\\command", "", command);
        store.setValue("txtfile\\DefaultIcon", "", "/icons/text.png");
        store.setValue("txtfile\\Shell", "", "view");
        store.setValue(".txt\\ShellNew", "NullFile", "");

        cool({{kText, true}});
        const QString program = fake.programFolder();
        QCOMPARE(storeContents(fake), registered(program, "txt", "Text Document"));
        const QByteArray reg =
            "[Reg]\r\ntxtexe=" + remembered + "\r\ntxtico=/icons/text.png\r\ntxtact=view\r\n";
        QCOMPARE(regIni(fake), reg + regData({kText}));

        cool({{kText, false}});
        QCOMPARE(storeContents(fake),
                 (QStringList{".txt []=txtfile",
                              "txtfile []=Text Document",
                              "txtfile\\DefaultIcon []=/icons/text.png",
                              "txtfile\\QuickView []=*",
                              "txtfile\\Shell []=view",
                              "txtfile\\Shell\\open []=&open",
                              "txtfile\\Shell\\open\\command []=\"" + program
                                  + "/Lintra.exe\" \"%1\"",
                              "txtfile\\Shell\\view []=&view",
                              "txtfile\\Shell\\view\\command []=" + command}));
        // The remembered values stay for the next restore.
        QCOMPARE(regIni(fake), reg + regData());
    }

    // A type that had no default verb gets none back: its remembered command (here none) goes
    // under the shell's default verb, open.
    void restoreWithoutVerb()
    {
        ScopedFakePlatform fake;
        cool({{kText, true}});
        cool({{kText, false}});
        QCOMPARE(storeContents(fake),
                 (QStringList{".txt []=txtfile", "txtfile []=Text Document",
                              "txtfile\\DefaultIcon []=", "txtfile\\QuickView []=*",
                              "txtfile\\Shell []=", "txtfile\\Shell\\open []=&open",
                              "txtfile\\Shell\\open\\command []="}));
    }

    // A box registers only when ticked since the opening and restores only when it was ticked
    // at the opening and is unticked at "&Cool"; every state is written either way. The
    // Pascal family tells the passes apart by its two descriptions.
    void boxStates_data()
    {
        QTest::addColumn<QByteArray>("stored");       // the family's "regdata" line
        QTest::addColumn<QList<bool>>("clicks");      // the box's states in turn
        QTest::addColumn<QString>("description");     // of pasfile afterwards, "" none
        QTest::addColumn<QByteArray>("state");        // written for the family
        QTest::newRow("unticked, ticked") << QByteArray() << QList<bool>{true} << "Pascal Files"
                                          << QByteArray("1");
        QTest::newRow("unticked, untouched") << QByteArray() << QList<bool>{} << ""
                                             << QByteArray("0");
        QTest::newRow("unticked, ticked, unticked")
            << QByteArray("Pascal_Files=0") << QList<bool>{true, false} << "" << QByteArray("0");
        QTest::newRow("ticked, untouched") << QByteArray("Pascal_Files=1") << QList<bool>{} << ""
                                           << QByteArray("1");
        QTest::newRow("ticked, unticked") << QByteArray("Pascal_Files=1") << QList<bool>{false}
                                          << "Pascal Document" << QByteArray("0");
        QTest::newRow("ticked, unticked, ticked")
            << QByteArray("Pascal_Files=1") << QList<bool>{false, true} << "" << QByteArray("1");
        QTest::newRow("key in other case") << QByteArray("PASCAL_FILES=1") << QList<bool>{} << ""
                                           << QByteArray("1");
        QTest::newRow("empty value") << QByteArray("Pascal_Files=") << QList<bool>{} << ""
                                     << QByteArray("0");
        QTest::newRow("edited by hand") << QByteArray("Pascal_Files=yes") << QList<bool>{true}
                                        << "Pascal Files" << QByteArray("1");
    }
    void boxStates()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QList<bool>, clicks);
        QFETCH(QString, description);
        QFETCH(QByteArray, state);
        ScopedFakePlatform fake;
        writeRegIni(fake, "[regdata]\r\n" + stored + "\r\n");
        {
            frmNew dialog;
            dialog.show();
            QCOMPARE(dialog.chk[kPascal]->isChecked(), stored.endsWith("=1"));
            for (qsizetype n = 0; n < clicks.size(); ++n)
                QTest::mouseClick(dialog.chk[kPascal], Qt::LeftButton);
            const bool ticked = clicks.isEmpty() ? stored.endsWith("=1") : clicks.last();
            QCOMPARE(dialog.chk[kPascal]->isChecked(), ticked);
            dialog.Command1_Click();
        }
        const auto written = fake.registry().value("pasfile", "");
        QCOMPARE(written.value_or(QString()), description);
        if (description.isEmpty())
            QCOMPARE(storeContents(fake), QStringList());
        QVERIFY(regIni(fake).contains("Pascal_Files=" + state + "\r\n"));
    }

    // Leaving without "&Cool" writes nothing anywhere.
    void leaving_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Forget It") << "forget";
        QTest::newRow("Esc") << "esc";
        QTest::newRow("close") << "close";
    }
    void leaving()
    {
        QFETCH(QString, how);
        ScopedFakePlatform fake;
        writeRegIni(fake, "[regdata]\r\nText_Files=1\r\n");
        frmNew dialog;
        dialog.show();
        dialog.chk[0]->setChecked(true);
        dialog.chk[kText]->setChecked(false);
        if (how == "forget")
            QTest::mouseClick(dialog.Command2, Qt::LeftButton);
        else if (how == "esc")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(regIni(fake), QByteArray("[regdata]\r\nText_Files=1\r\n"));
        QCOMPARE(storeContents(fake), QStringList());
    }

    void help()
    {
        ScopedFakePlatform fake;
        fake.prompter().answer(platform::MsgAnswer::Ok);
        frmNew dialog;
        QTest::mouseClick(dialog.Command3, Qt::LeftButton);
        QCOMPARE(fake.prompter().messages.size(), 1);
        const AskedMessage& asked = fake.prompter().messages[0];
        QCOMPARE(asked.text,
                 QString("With this you can choose which files will be opened by this program.\n\n"
                         "Warning...\nDo not use this if you plan on deleting\n"
                         "this application soon."));
        QCOMPARE(asked.title, QString("Help.."));
        QVERIFY(asked.icon == platform::MsgIcon::Question);
        QVERIFY(asked.buttons == platform::MsgButtons::Ok);
    }

    // The View menu item opens the dialog modally over the main window.
    void fromTheMenu()
    {
        MainWindowFixture f;
        f.loadEmpty();
        QWidget* owner = nullptr;
        bool modal = false;
        TestSupport::whenModalShows<frmNew>([&](frmNew* dialog) {
            owner = dialog->parentWidget();
            modal = dialog->isModal();
            dialog->Command2->click();
        });
        f.frame().action("fileassoc")->trigger();
        QCOMPARE(owner, static_cast<QWidget*>(&f.frame()));
        QVERIFY(modal);
    }
};

QTEST_MAIN(tst_fileassoc)
#include "tst_fileassoc.moc"
