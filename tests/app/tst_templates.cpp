// The Template Editor (language list, saving template files), the start-up scan of the
// templates folder, the shipped templates and the quick-bar text insertion.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/frmTemplate.h"
#include "app/modAPI.h"
#include "app/modPlugin.h"
#include "platform/Prompter.h"
#include "platform/editor/EditorControl.h"
#include "support/EditorSelection.h"
#include "support/FakePlatform.h"
#include "support/MainWindowFixture.h"
#include "support/TestSupport.h"

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

QStringList entries(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Fills the dialog and presses "&Save".
void save(frmTemplate& dialog, const QString& name, const QString& language, const QString& text)
{
    dialog.txtName->setText(name);
    dialog.cboLang->setCurrentIndex(dialog.cboLang->findText(language));
    dialog.rt->SetText(text);
    dialog.cmdSave->click();
}

} // namespace

class tst_templates : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { modAPI::CustomLanguages.clear(); }

    // The eight fixed languages, then every custom language before the final line feed; "Text"
    // is chosen and the editor shows plain text.
    void languageList_data()
    {
        QTest::addColumn<QString>("custom");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("none") << "" << QStringList{};
        QTest::newRow("two") << "batari Basic\n6502 Assembly\n"
                             << QStringList{"batari Basic", "6502 Assembly"};
        QTest::newRow("no final line feed") << "batari Basic\nDASM" << QStringList{"batari Basic"};
    }
    void languageList()
    {
        QFETCH(QString, custom);
        QFETCH(QStringList, added);
        ScopedFakePlatform fake;
        modAPI::CustomLanguages = custom;
        frmTemplate dialog;
        QCOMPARE(entries(dialog.cboLang),
                 QStringList({"Text", "C/C++", "Basic", "Java", "Pascal", "SQL", "HTML", "XML"})
                     + added);
        QCOMPARE(dialog.cboLang->currentText(), QString("Text"));
        QCOMPARE(dialog.rt->LanguageName(), QString());
        QVERIFY(!dialog.cboLang->isEditable());
    }

    // Choosing an entry sets the editor's language; "Text" means none.
    void chooseLanguage()
    {
        ScopedFakePlatform fake;
        frmTemplate dialog;
        dialog.cboLang->setCurrentIndex(2);
        QCOMPARE(dialog.rt->LanguageName(), QString("Basic"));
        dialog.cboLang->setCurrentIndex(0);
        QCOMPARE(dialog.rt->LanguageName(), QString());
    }

    // The file is the name less "/" and "\" plus ".tmp"; it holds the language line, CR LF and
    // the text. Afterwards text and name are empty and the language stays chosen.
    void saving_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("slashes removed") << "a/b\\c" << "Basic" << "x" << "abc.tmp"
                                         << QByteArray("Basic\r\nx");
        QTest::newRow("plain text") << "Notes" << "Text" << "one\ntwo" << "Notes.tmp"
                                    << QByteArray("Text\r\none\ntwo");
        QTest::newRow("empty name") << "//" << "XML" << "<a/>" << ".tmp"
                                    << QByteArray("XML\r\n<a/>");
        QTest::newRow("empty text") << "Blank" << "C/C++" << "" << "Blank.tmp"
                                    << QByteArray("C/C++\r\n");
        QTest::newRow("accents") << "Caf\u00e9" << "Pascal" << "d\u00e9j\u00e0" << "Caf\u00e9.tmp"
                                 << QByteArray("Pascal\r\nd\xc3\xa9j\xc3\xa0");
    }
    void saving()
    {
        QFETCH(QString, name);
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QString, file);
        QFETCH(QByteArray, contents);
        ScopedFakePlatform fake;
        QDir(fake.programFolder()).mkpath("templates");
        frmTemplate dialog;
        save(dialog, name, language, text);
        QCOMPARE(readFile(fake.programFolder() + "/templates/" + file), contents);
        QCOMPARE(dialog.rt->Text(), QString());
        QCOMPARE(dialog.txtName->text(), QString());
        QCOMPARE(dialog.cboLang->currentText(), language);
        QCOMPARE(fake.prompter().messages.size(), 0);
    }

    // A second save under the same name replaces the file without asking.
    void savingTwice()
    {
        ScopedFakePlatform fake;
        QDir(fake.programFolder()).mkpath("templates");
        frmTemplate dialog;
        save(dialog, "loop", "Basic", "first");
        save(dialog, "loop", "Basic", "second");
        QCOMPARE(readFile(fake.programFolder() + "/templates/loop.tmp"),
                 QByteArray("Basic\r\nsecond"));
        QCOMPARE(fake.prompter().messages.size(), 0);
    }

    // A template that cannot be written is reported; text and name stay as typed, and saving
    // again once the folder exists writes the language line once.
    void failedSave_data()
    {
        QTest::addColumn<bool>("folderMissing");
        QTest::newRow("no templates folder") << true;
        QTest::newRow("a folder in the file's place") << false;
    }
    void failedSave()
    {
        QFETCH(bool, folderMissing);
        ScopedFakePlatform fake;
        const QString folder = fake.programFolder() + "/templates";
        if (!folderMissing)
            QDir().mkpath(folder + "/loop.tmp");
        fake.prompter().answer(platform::MsgAnswer::Ok);
        frmTemplate dialog;
        save(dialog, "loop", "Basic", " drawscreen");
        QCOMPARE(fake.prompter().messages.size(), 1);
        QCOMPARE(fake.prompter().messages[0].text,
                 "The file: " + folder + "/loop.tmp\ncould not be written.");
        QCOMPARE(dialog.rt->Text(), QString(" drawscreen"));
        QCOMPARE(dialog.txtName->text(), QString("loop"));

        if (folderMissing)
            QDir().mkpath(folder);
        else
            QDir(folder + "/loop.tmp").removeRecursively();
        dialog.cmdSave->click();
        QCOMPARE(readFile(folder + "/loop.tmp"), QByteArray("Basic\r\n drawscreen"));
        QCOMPARE(fake.prompter().messages.size(), 1);
    }

    // The start-up scan takes the files ending in ".tmp" in exactly that case, named without it.
    void scan()
    {
        ScopedFakePlatform fake;
        QCOMPARE(modPlugin::FindTemplates().size(), 0);  // no templates folder
        const QString folder = fake.programFolder() + "/templates";
        QDir().mkpath(folder + "/sub.tmp");
        for (const char* name :
             {"notes.tmp", "NOTES.TMP", "loop.Tmp", "readme.txt", "old.tmp.bak", ".tmp"})
            writeFile(folder + "/" + name, "Text\r\n");
        QSet<QString> found;
        for (const modPlugin::TemplateFile& t : modPlugin::FindTemplates()) {
            QCOMPARE(t.file, folder + "/" + t.name + ".tmp");
            found << t.name;
        }
        QCOMPARE(found, (QSet<QString>{"notes", ""}));
        modPlugin::LoadTemplates();
    }

    // A template saved under a name is found again under that name less its slashes.
    void nameRoundTrip()
    {
        ScopedFakePlatform fake;
        QDir(fake.programFolder()).mkpath("templates");
        frmTemplate dialog;
        save(dialog, "games/space\\shooter", "Basic", " drawscreen");
        const auto found = modPlugin::FindTemplates();
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].name, QString("gamesspaceshooter"));
        QVERIFY(readFile(found[0].file).startsWith("Basic\r\n"));
    }

    // The templates that ship are template files of batari Basic programs with a main loop.
    void shippedTemplates()
    {
        const QString source = qEnvironmentVariable("QUENVO_SOURCE_DIR");
        if (source.isEmpty())
            QSKIP("QUENVO_SOURCE_DIR is not set");
        const QStringList files =
            QDir(source + "/progdir/templates").entryList({"*.tmp"}, QDir::Files);
        QVERIFY(files.size() >= 2);
        for (const QString& file : files) {
            const QByteArray contents = readFile(source + "/progdir/templates/" + file);
            QVERIFY2(contents.startsWith("Basic\r\n"), qPrintable(file));
            QVERIFY2(contents.contains("\n drawscreen\n"), qPrintable(file));
        }
    }

    // The View menu item opens the editor modally over the main window; Close unloads it.
    void fromTheMenu()
    {
        MainWindowFixture f;
        f.loadEmpty();
        QWidget* owner = nullptr;
        bool modal = false;
        TestSupport::whenModalShows<frmTemplate>([&](frmTemplate* dialog) {
            owner = dialog->parentWidget();
            modal = dialog->isModal();
            dialog->cmdClose->click();
        });
        f.frame().action("template")->trigger();
        QCOMPARE(owner, static_cast<QWidget*>(&f.frame()));
        QVERIFY(modal);
        QVERIFY(!f.frame().findChild<frmTemplate*>());
    }

    // Quick-bar text replaces the active document's selection, the caret after it; a file
    // that cannot be read leaves the selection alone.
    void quickBar_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << "loop" << "xx main\n drawscreen\nyy";
        QTest::newRow("Windows-1252 file") << "latin" << "xx\u00e9yy";
        QTest::newRow("empty file") << "empty" << "xxyy";
        QTest::newRow("missing file") << "missing" << "xxabcyy";
        QTest::newRow("a folder") << "folder" << "xxabcyy";
    }
    void quickBar()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        MainWindowFixture f;
        const QString qbar = f.fake().programFolder() + "/qbar";
        QDir().mkpath(qbar + "/folder");
        writeFile(qbar + "/loop", " main\n drawscreen\n");
        writeFile(qbar + "/latin", "\xe9");
        writeFile(qbar + "/empty", "");
        f.load();
        platform::EditorControl* rt = f.doc(1)->rt;
        rt->SetText("xxabcyy");
        selectRange(*rt, 0, 3, 0, 6);
        f.frame().InsertQuickBarText(key);
        QCOMPARE(rt->Text(), expected);
        const platform::SelectionRange after = rt->QuerySelection();
        if (expected == "xxabcyy") {
            QCOMPARE(rt->SelectionText(), QString("abc"));
        } else {
            QCOMPARE(rt->SelectionText(), QString());
            const QString before = expected.left(expected.size() - 2);
            QCOMPARE(after.EndLine, qint32(before.count('\n')));
            QCOMPARE(after.EndColumn, qint32(before.size() - before.lastIndexOf('\n')));
        }
    }

    // With no document open there is nothing to insert into.
    void quickBarWithoutDocument()
    {
        MainWindowFixture f;
        QDir(f.fake().programFolder()).mkpath("qbar");
        writeFile(f.fake().programFolder() + "/qbar/loop", " drawscreen\n");
        f.loadEmpty();
        f.frame().InsertQuickBarText("loop");
        QCOMPARE(f.doc(1), nullptr);
    }
};

QTEST_MAIN(tst_templates)
#include "tst_templates.moc"
