// The build configuration dialogs: the list of configuration files, adding, editing and
// deleting them, the edit dialog's pages, checks and compiler picker.
#include "app/ProgramState.h"
#include "build/frmAddBuild.h"
#include "build/frmBuild.h"
#include "support/FakePlatform.h"
#include "BuildTestSupport.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

using platform::MsgIcon;

namespace {

// Collects a tree row's text column by column, so a header or a whole data row can be checked with
// one comparison.
QStringList rowTexts(const QTreeWidgetItem* row)
{
    QStringList texts;
    for (int column = 0; column < row->columnCount(); ++column)
        texts << row->text(column);
    return texts;
}

} // namespace

// Each test gets a fresh fake platform and build documents. It also gets a replaced modal hook, so
// no dialog blocks. The hook records each shown dialog's object name, runs m_onEdit on edit
// dialogs, then records whether the dialog ended accepted.
class tst_frmBuild : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedFakePlatform> m_fake;
    std::unique_ptr<ScopedBuildDocuments> m_docs;
    // What each modal showing did with its dialog: the edit dialog's act runs on it.
    std::function<void(frmAddBuild&)> m_onEdit;
    // Object names of the dialogs passed to the modal hook, in showing order; empty means nothing
    // was shown.
    QStringList m_shown;
    // Set only by the modal hook, from the dialog's result after m_onEdit ran, so the act's Done
    // or Cancel click decides it.
    bool m_lastAccepted = false;

    // Path of a configuration file in the fake program folder's compile folder; cmp("gcc.cmp")
    // gives <programFolder>/compile/gcc.cmp.
    QString cmp(const QString& name) const { return m_fake->programFolder() + "/compile/" + name; }
    FakePrompter& prompter() { return m_fake->prompter(); }

    // Looks a control up by object name; qFatal ends the whole run, so a renamed control cannot
    // pass unnoticed.
    template <class T> static T* child(QWidget* w, const QString& name)
    {
        T* found = w->findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    static QLineEdit* field(QWidget* w, const QString& name) { return child<QLineEdit>(w, name); }
    static void click(QWidget* w, const QString& name) { child<QPushButton>(w, name)->click(); }
    // QVERIFY returns from this helper only: a missing row marks the test failed while the caller
    // goes on. The row found becomes the list's current item, which Edit and Delete act on.
    static void select(frmBuild& list, const QString& name)
    {
        const auto rows = list.lstMain()->findItems(name, Qt::MatchExactly);
        QVERIFY(!rows.isEmpty());
        list.lstMain()->setCurrentItem(rows.first());
    }

private slots:
    // The compile folder is made inside the fake program folder, so the fake platform must exist
    // first.
    void init()
    {
        m_fake = std::make_unique<ScopedFakePlatform>();
        m_docs = std::make_unique<ScopedBuildDocuments>();
        QVERIFY(QDir().mkpath(m_fake->programFolder() + "/compile"));
        m_onEdit = {};
        m_shown.clear();
        // The hook is set statically on frmBuild, so it is replaced here for every test to capture
        // this test object.
        frmBuild::SetShowModal([this](QDialog& dialog) {
            m_shown << dialog.objectName();
            if (auto* edit = qobject_cast<frmAddBuild*>(&dialog); edit && m_onEdit)
                m_onEdit(*edit);
            m_lastAccepted = dialog.result() == QDialog::Accepted;
        });
    }
    void cleanup()
    {
        // Every answer queued on the prompter must have been used by a message; the fakes are then
        // torn down in reverse order of creation.
        ProgramState::Reset();
        QCOMPARE(prompter().pendingAnswers(), 0);
        m_docs.reset();
        m_fake.reset();
    }

    // One row per configuration, in the listing's order: the file name, then Extension,
    // Language, Compile, Variables, InputForOutput and RunWhenComplete as stored.
    void listShowsTheConfigurations()
    {
        // The sixth cmpFile value lands in the InputForOutput column and the fifth in
        // RunWhenCompiled, each in its stored case ("On" stays "On"); the seventh shows nowhere.
        QVERIFY(writeBuildFile(cmp("gcc.cmp"), cmpFile("C/C++", "c", "/usr/bin/gcc", "-O2 %s", "On", "on", "off")));
        QVERIFY(writeBuildFile(cmp("Asm.cmp"), cmpFile("6502", "asm", "/usr/bin/dasm", "%s -f3", "off", "off", "on")));
        // This file differs from gcc.cmp only in its extension's case, and the count of two rows
        // shows it is not listed.
        QVERIFY(writeBuildFile(cmp("gcc.CMP"), cmpFile("C/C++", "c", "/bin/cc")));
        frmBuild list;
        QCOMPARE(list.objectName(), QString("frmBuild"));
        QCOMPARE(list.windowTitle(), QString("Build Settings"));
        QCOMPARE(list.lstMain()->columnCount(), 7);
        QCOMPARE(rowTexts(list.lstMain()->headerItem()),
                 (QStringList{"Filename", "Extension", "Language", "Compiler", "Compiler Options", "InputForOutput",
                              "RunWhenCompiled"}));
        QCOMPARE(list.lstMain()->topLevelItemCount(), 2);
        QCOMPARE(rowTexts(list.lstMain()->topLevelItem(0)),
                 (QStringList{"Asm.cmp", "asm", "6502", "/usr/bin/dasm", "%s -f3", "off", "off"}));
        QCOMPARE(rowTexts(list.lstMain()->topLevelItem(1)),
                 (QStringList{"gcc.cmp", "c", "C/C++", "/usr/bin/gcc", "-O2 %s", "on", "On"}));
        QVERIFY(!list.lstMain()->topLevelItem(0)->icon(0).isNull());
        // Object name and caption per button; "&" marks the keyboard mnemonic in the caption.
        const char* buttons[][2] = {{"cmdNew", "&Add New"}, {"cmdEdit", "&Edit"}, {"cmdDel", "&Delete"},
                                    {"cmdExit", "&Close"}};
        for (const auto& [name, caption] : buttons)
            QCOMPARE(child<QPushButton>(&list, name)->text(), QString(caption));
    }

    // A new configuration saved as it loads, without visiting the options: off, off, on and
    // "%s"; the list shows it at once.
    void addNewWithTheDefaults()
    {
        // One extra language; the combo then holds it ahead of the seven built-in ones.
        m_docs->host.customLanguages = "6502 Assembly\n";
        frmBuild list;
        QStringList languages;
        QString selected;
        bool optionsHidden = false;
        m_onEdit = [&](frmAddBuild& edit) {
            auto* combo = child<QComboBox>(&edit, "cboLanguage");
            for (int i = 0; i < combo->count(); ++i)
                languages << combo->itemText(i);
            selected = combo->currentText();
            // True only when the dialog opens on the Settings page with the Options page hidden.
            optionsHidden = edit.picOptions()->isHidden() && !edit.picSettings()->isHidden();
            QCOMPARE(field(&edit, "txtOptions")->text(), QString("%s"));
            field(&edit, "txtExt")->setText("bas");
            field(&edit, "txtCompiler")->setText("/opt/bB/2600basic.sh");
            // The typed extension is replaced, not kept: "batari.basic" is saved as batari.cmp.
            field(&edit, "txtFile")->setText("batari.basic");
            click(&edit, "cmdDone");
        };
        click(&list, "cmdNew");

        QCOMPARE(m_shown, QStringList{"frmAddBuild"});
        QVERIFY(m_lastAccepted);
        QCOMPARE(languages, (QStringList{"6502 Assembly", "Basic", "C/C++", "HTML", "Java", "Pascal", "SQL", "XML"}));
        QCOMPARE(selected, QString("Basic"));
        QVERIFY(optionsHidden);
        QCOMPARE(readBuildFile(cmp("batari.cmp")),
                 cmpFile("Basic", "bas", "/opt/bB/2600basic.sh", "%s", "off", "off", "on"));
        QCOMPARE(list.lstMain()->topLevelItemCount(), 1);
        QCOMPARE(list.lstMain()->topLevelItem(0)->text(0), QString("batari.cmp"));
    }

    // The two checks show their message and keep the dialog open with its fields; a save that
    // cannot be written (no compile folder) is reported the same way instead of passing.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("compiler");
        QTest::addColumn<bool>("removeFolder");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("no file name") << "" << "/bin/cc" << false << "You must enter a filename to write this to."
                                      << "No Filename";
        QTest::newRow("no compiler") << "cc" << "" << false
                                     << "You must choose a compiler to compile these applications." << "No Compiler";
        // "@" stands for a message built in the test body, where the fake program folder's path is
        // at hand.
        QTest::newRow("no compile folder") << "cc" << "/bin/cc" << true << "@" << "Error";
    }
    void saveChecks()
    {
        QFETCH(QString, file);
        QFETCH(QString, compiler);
        QFETCH(bool, removeFolder);
        QFETCH(QString, text);
        QFETCH(QString, title);
        // Without the compile folder the write itself fails after both checks pass.
        if (removeFolder)
            QVERIFY(QDir(m_fake->programFolder() + "/compile").removeRecursively());
        // The edit dialog is used alone, with no list and no modal hook; AddNew puts it in
        // new-file mode.
        frmAddBuild edit(nullptr);
        edit.AddNew();
        field(&edit, "txtFile")->setText(file);
        field(&edit, "txtCompiler")->setText(compiler);
        // Each row raises exactly one message, answered by this single queued OK.
        prompter().answer(platform::MsgAnswer::Ok);
        click(&edit, "cmdDone");

        QCOMPARE(prompter().messages.size(), 1);
        if (text == "@")
            text = "The build settings could not be saved to " + cmp("cc.cmp") + ".";
        QCOMPARE(prompter().messages[0].text, text);
        QCOMPARE(prompter().messages[0].title, title);
        QCOMPARE(prompter().messages[0].icon, MsgIcon::Critical);
        QCOMPARE(edit.result(), int(QDialog::Rejected));
        QCOMPARE(field(&edit, "txtCompiler")->text(), compiler);
        // No row leaves a file behind: a refused check writes nothing, and a missing folder lists
        // no files.
        QVERIFY(QDir(m_fake->programFolder() + "/compile").entryList(QDir::Files).isEmpty());
    }

    // Edit loads every field; saved unchanged it rewrites the same seven values.
    void editAndSaveUnchanged()
    {
        const QByteArray stored = cmpFile("Java", "java", "/usr/bin/javac", "-d out %s", "on", "off", "off");
        QVERIFY(writeBuildFile(cmp("javac.cmp"), stored));
        frmBuild list;
        select(list, "javac.cmp");
        m_onEdit = [&](frmAddBuild& edit) {
            QCOMPARE(child<QComboBox>(&edit, "cboLanguage")->currentText(), QString("Java"));
            QCOMPARE(field(&edit, "txtExt")->text(), QString("java"));
            QCOMPARE(field(&edit, "txtCompiler")->text(), QString("/usr/bin/javac"));
            QCOMPARE(field(&edit, "txtOptions")->text(), QString("-d out %s"));
            QCOMPARE(field(&edit, "txtFile")->text(), QString("javac.cmp"));
            // Index 0 of each pair is on and index 1 off: stored on, off, off gives Run 0, Input 1
            // and Con 1.
            QVERIFY(edit.optRun(0)->isChecked() && edit.optInput(1)->isChecked() && edit.optCon(1)->isChecked());
            click(&edit, "cmdDone");
        };
        click(&list, "cmdEdit");
        QVERIFY(m_lastAccepted);
        // Byte for byte the same as the file written before.
        QCOMPARE(readBuildFile(cmp("javac.cmp")), stored);
    }

    // A file whose lines end in lone CRs (or whose last line does) loads whole into the edit
    // dialog, and saving adds the missing keys on lines of their own.
    void editFileWithLoneCarriageReturns_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("last line ended by a lone CR")
            << QByteArray("[Compile]\r\nLanguage=Java\r\nExtension=bas\r\nCompile=~/bB/2600basic.sh\r")
            << QByteArray("[Compile]\r\nLanguage=Java\r\nExtension=bas\r\nCompile=~/bB/2600basic.sh\r"
                          "Variables=\r\nRunWhenComplete=off\r\nInputForOutput=off\r\nCaptureOutput=off\r\n");
        // Every line here ends in a lone CR, and the added keys follow it. The first row's added
        // keys take CR LF, like its earlier lines. Variables is present here, so it is not added
        // again.
        QTest::newRow("only lone CRs")
            << QByteArray("[Compile]\rLanguage=Java\rExtension=bas\rCompile=~/bB/2600basic.sh\rVariables=%s\r")
            << QByteArray("[Compile]\rLanguage=Java\rExtension=bas\rCompile=~/bB/2600basic.sh\rVariables=%s\r"
                          "RunWhenComplete=off\rInputForOutput=off\rCaptureOutput=off\r");
    }
    void editFileWithLoneCarriageReturns()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, saved);
        QVERIFY(writeBuildFile(cmp("bb.cmp"), stored));
        frmBuild list;
        select(list, "bb.cmp");
        m_onEdit = [&](frmAddBuild& edit) {
            QCOMPARE(child<QComboBox>(&edit, "cboLanguage")->currentText(), QString("Java"));
            QCOMPARE(field(&edit, "txtExt")->text(), QString("bas"));
            QCOMPARE(field(&edit, "txtCompiler")->text(), QString("~/bB/2600basic.sh"));
            click(&edit, "cmdDone");
        };
        click(&list, "cmdEdit");
        QCOMPARE(readBuildFile(cmp("bb.cmp")), saved);
        // Only the first four columns are compared: file name, extension, language and compiler.
        QCOMPARE(rowTexts(list.lstMain()->topLevelItem(0)).mid(0, 4),
                 (QStringList{"bb.cmp", "bas", "Java", "~/bB/2600basic.sh"}));
    }

    // The edit dialog hands the full path back to its caller.
    void editGivesTheFullPath()
    {
        QVERIFY(writeBuildFile(cmp("a.cmp"), cmpFile("Basic", "bas", "/bin/a")));
        frmAddBuild edit(nullptr);
        QString name = "a.cmp";
        // The name is taken by reference and replaced: "a.cmp" comes back as
        // <programFolder>/compile/a.cmp.
        edit.edit(name);
        QCOMPARE(name, cmp("a.cmp"));
    }

    // A stored language the list does not hold leaves "Basic" selected, and saving writes it;
    // a new file name writes a new file and the old one stays.
    void editWithUnknownLanguageAndNewName()
    {
        // "java" in lower case matches no entry, so the language match is case sensitive and falls
        // back to Basic.
        QVERIFY(writeBuildFile(cmp("old.cmp"), cmpFile("java", "j", "/bin/j")));
        frmBuild list;
        select(list, "old.cmp");
        m_onEdit = [&](frmAddBuild& edit) {
            QCOMPARE(child<QComboBox>(&edit, "cboLanguage")->currentText(), QString("Basic"));
            // A bare name gets the .cmp extension, so this saves to new.cmp.
            field(&edit, "txtFile")->setText("new");
            click(&edit, "cmdDone");
        };
        click(&list, "cmdEdit");
        QCOMPARE(readBuildFile(cmp("new.cmp")), cmpFile("Basic", "j", "/bin/j", "%s", "off", "off", "off"));
        // The old file stays listed beside the new one.
        QCOMPARE(list.lstMain()->topLevelItemCount(), 2);
    }

    // Cancel writes nothing; Edit and Delete without a selected row do nothing.
    void cancelAndNoSelection()
    {
        QVERIFY(writeBuildFile(cmp("a.cmp"), cmpFile("Basic", "bas", "/bin/a")));
        frmBuild list;
        list.lstMain()->clearSelection();
        click(&list, "cmdEdit");
        click(&list, "cmdDel");
        QVERIFY(m_shown.isEmpty());
        QVERIFY(QFile::exists(cmp("a.cmp")));

        m_onEdit = [&](frmAddBuild& edit) {
            field(&edit, "txtFile")->setText("b");
            field(&edit, "txtCompiler")->setText("/bin/b");
            // The fields are filled before the cancel, so an empty dialog cannot explain why
            // nothing was written.
            click(&edit, "cmdCancel");
        };
        click(&list, "cmdNew");
        QVERIFY(!m_lastAccepted);
        QVERIFY(!QFile::exists(cmp("b.cmp")));
    }

    void deleteRemovesAtOnce()
    {
        QVERIFY(writeBuildFile(cmp("a.cmp"), cmpFile("Basic", "bas", "/bin/a")));
        QVERIFY(writeBuildFile(cmp("b.cmp"), cmpFile("Basic", "bas", "/bin/b")));
        frmBuild list;
        select(list, "a.cmp");
        // No answer is queued and the message list stays empty, so delete asks nothing before
        // removing the file.
        click(&list, "cmdDel");
        QVERIFY(!QFile::exists(cmp("a.cmp")));
        QCOMPARE(list.lstMain()->topLevelItemCount(), 1);
        QCOMPARE(list.lstMain()->topLevelItem(0)->text(0), QString("b.cmp"));
        QVERIFY(prompter().messages.isEmpty());
    }

    void tabsSwitchThePages()
    {
        frmAddBuild edit(nullptr);
        // The tab bar's object name is "TB"; tab 0 is Settings and tab 1 Options, each showing one
        // page and hiding the other.
        auto* tabs = child<QTabBar>(&edit, "TB");
        QCOMPARE(tabs->tabText(0), QString("Settings"));
        QCOMPARE(tabs->tabText(1), QString("Options"));
        tabs->setCurrentIndex(1);
        QVERIFY(edit.picSettings()->isHidden() && !edit.picOptions()->isHidden());
        tabs->setCurrentIndex(0);
        QVERIFY(!edit.picSettings()->isHidden() && edit.picOptions()->isHidden());
        // Each pair is exclusive on its own.
        edit.optRun(0)->click();
        QVERIFY(edit.optRun(0)->isChecked() && !edit.optRun(1)->isChecked());
        // The click leaves the other pairs at a new dialog's state: Con at 0 and Input at 1.
        QVERIFY(edit.optCon(0)->isChecked() && edit.optInput(1)->isChecked());
    }

    // The picker offers every file (programs here carry no ".exe"); a cancel keeps the field.
    void compilerPicker()
    {
        frmAddBuild edit(nullptr);
        field(&edit, "txtCompiler")->setText("/old/cc");
        // No path means the file dialog was cancelled.
        m_fake->fileDialogs().answer(std::nullopt);
        click(&edit, "cmdOpen");
        QCOMPARE(field(&edit, "txtCompiler")->text(), QString("/old/cc"));
        m_fake->fileDialogs().answer(QString("/opt/bB/2600basic.sh"));
        click(&edit, "cmdOpen");
        QCOMPARE(field(&edit, "txtCompiler")->text(), QString("/opt/bB/2600basic.sh"));
        // The first call is the cancelled one; its request already carries the title and filter.
        const platform::FileDialogRequest& request = m_fake->fileDialogs().calls[0].request;
        QCOMPARE(request.title, QString("Select Compiler"));
        // Description and pattern separated by "|"; "*" lets any file through.
        QCOMPARE(request.filter, QString("Executables|*"));
        // An open dialog, not a save dialog.
        QVERIFY(!m_fake->fileDialogs().calls[0].save);
    }

    // A screen reader names each field by the caption beside it.
    void fieldsAreNamedByTheirCaptions_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("language") << "cboLanguage" << "Language:";
        QTest::newRow("extension") << "txtExt" << "Extension:";
        QTest::newRow("compiler") << "txtCompiler" << "Compiler:";
        QTest::newRow("options") << "txtOptions" << "C Options:";
        QTest::newRow("file name") << "txtFile" << "Filename:";
    }
    void fieldsAreNamedByTheirCaptions()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        frmAddBuild edit(nullptr);
        // The accessible name must equal the caption text, colon included; txtOptions is named "C
        // Options:".
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(child<QWidget>(&edit, control));
        QVERIFY(field);
        QCOMPARE(field->text(QAccessible::Name), name);
    }
};

// Runs every private slot in declaration order under an application object; the moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(tst_frmBuild)
#include "tst_frmbuild.moc"
