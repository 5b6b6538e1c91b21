// Language definition files: the record read from exact bytes, malformed files, the filters
// and the extension map they extend, the Language menu, and the files Quenvo ships.
#include <QDir>
#include <QMap>
#include <QFile>
#include <QTest>
#include <stdexcept>

#include "app/ProgramState.h"
#include "app/MenuStates.h"
#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/modAPI.h"
#include "app/modApp.h"
#include "platform/FileDialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/editor/EditorGlobals.h"
#include "support/FakePlatform.h"
#include "support/MainWindowFixture.h"

using modAPI::LanguageInfo;

namespace {

// One language file: its name in the folder and its record's name and extensions.
struct LanguageFile {
    // Only the name the record is written under in the lang folder; the loader takes the
    // language's name and extensions from the record, never from this name.
    QString fileName;
    QString name;
    QString extensions;
};

// Builds the bytes of a whole language file by encoding a record with only the name, a "'" line
// comment marker and the extensions set, leaving every other field at its default.
QByteArray recordOf(const QString& name, const QString& extensions)
{
    LanguageInfo info;
    info.Name = name;
    info.LineCommentMarker = QStringLiteral("'");
    info.Extensions = extensions;
    return modAPI::EncodeLanguageInfo(info);
}

// programPath has to lead into the fake program folder, so a ScopedFakePlatform or a fixture must
// already exist; a failed QVERIFY here only leaves this helper, and the test carries on.
void writeLanguageFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(platform::programPath("lang/" + fileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A fresh program folder with an empty lang folder and the built-in file types.
struct LanguageFixture {
    // Declared before menu and first used in the constructor body, so the fake program folder
    // exists before the lang folder is made inside it.
    ScopedFakePlatform fake;
    QStringList menu;
    LanguageFixture()
    {
        QDir(fake.programFolder()).mkpath("lang");
        // Puts AllFilter, FilterList and ExtMap back to their built-in values, so each test can
        // compare against the BuiltIn functions plus only what its own files add.
        modAPI::SetBuiltInFileTypes();
    }
    // The body runs before the members are destroyed, so the reset happens while the fake platform
    // is still in place.
    ~LanguageFixture() { ProgramState::Reset(); }
    // Loads the folder; false when the loading stopped at a file that cannot be read.
    bool load()
    {
        try {
            // LoadLanguages calls back once for each loaded language, and the captions are
            // collected in loading order for the menu checks.
            modApp::LoadLanguages([this](const QString& caption) { menu << caption; });
        } catch (const std::runtime_error&) {
            return false;
        }
        return true;
    }
};

QString shippedFile(const QString& name)
{
    // With QUENVO_SOURCE_DIR unset, the path starts at "/progdir" and opening fails, so the
    // shipped-file tests fail instead of being skipped.
    return qEnvironmentVariable("QUENVO_SOURCE_DIR") + "/progdir/lang/" + name;
}

} // namespace

// Most tests build a LanguageFixture, write records into its lang folder, load them, and compare
// the global filter and map strings with their built-in values plus the expected additions.
class tst_languages : public QObject {
    Q_OBJECT

private slots:
    void recordFromExactBytes()
    {
        // Each string field is a little-endian 16-bit byte count followed by that many bytes, so
        // "0200" then two bytes gives "bB"; fields 11 and 17 are bare 16-bit numbers, where "0100"
        // is 1 and "ffff" is -1.
        const QByteArray hex = "02006242"                  // 1 "bB"
                               "0700696620676f746f"        // 2 "if goto"
                               "0000"                      // 3 ""
                               "01003b"                    // 4 ";"
                               "0100e9"                    // 5 "é" in Windows-1252
                               "0200c3a9"                  // 6 "é" in UTF-8
                               "0000" "0000" "0000" "0000" // 7 to 10
                               "0100"                      // 11 style 1
                               "0000" "0000" "0000" "0000" // 12 to 15
                               "0600626173206262"          // 16 "bas bb"
                               "ffff";                     // 17 -1
        // The reader stops after field 17, so the two extra bytes neither fail the read nor show
        // up in any field.
        const QByteArray bytes = QByteArray::fromHex(hex + "5a5a");  // bytes after it: ignored
        const auto info = modAPI::ReadLanguageInfo(bytes);
        QVERIFY(info);
        QCOMPARE(info->Name, QStringLiteral("bB"));
        QCOMPARE(info->DefinitionText2, QStringLiteral("if goto"));
        QCOMPARE(info->LineCommentMarker, QStringLiteral(";"));
        // Fields 5 and 6 hold the same character in two encodings, and both must decode to it.
        QCOMPARE(info->DefinitionText5, QStringLiteral(u"é"));
        QCOMPARE(info->DefinitionText6, QStringLiteral(u"é"));
        QCOMPARE(info->DefinitionStyle, qint16(1));
        QCOMPARE(info->Extensions, QStringLiteral("bas bb"));
        QCOMPARE(info->DefinitionSwitch, qint16(-1));

        // A nonzero switch, -1 here, gives a case-sensitive definition; shippedFiles relies on the
        // same nonzero rule.
        const platform::LanguageDefinition d = modAPI::DefinitionOf(*info);
        QCOMPARE(d.keywords, QStringLiteral("if goto"));
        QCOMPARE(d.LineCommentMarker, QStringLiteral(";"));
        QCOMPARE(d.style, 1);
        QVERIFY(d.caseSensitive);
        // Written back, strings are UTF-8.
        QCOMPARE(modAPI::EncodeLanguageInfo(*info),
                 QByteArray::fromHex(QByteArray(hex).replace("0100e9", "0200c3a9")));
    }

    // Each row is either not a record at all or a valid record cut short, so every part of the
    // reader's length checks is reached.
    void malformedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray whole = recordOf("L", "p");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray("\x01", 1);
        // The count 0x7fff asks for 32767 bytes, but only three follow.
        QTest::newRow("count past the end") << QByteArray::fromHex("ff7f414243");
        // The record is cut at 21 bytes, before the style number that follows the ten strings.
        QTest::newRow("no style") << whole.left(2 + 1 + 9 * 2);
        // Only one byte of the two-byte switch is left, so the record cannot finish.
        QTest::newRow("half the switch") << whole.left(whole.size() - 1);
        QTest::newRow("no switch") << whole.left(whole.size() - 2);
        // The first two characters read as a byte count far past the end of the text.
        QTest::newRow("text") << QByteArray("batari Basic language\n");
    }
    void malformedFiles()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!modAPI::ReadLanguageInfo(bytes));

        LanguageFixture f;
        // In name order "bad.lng" comes before "good.lng", so the loading stops before the good
        // file is reached, and nothing at all may be added.
        writeLanguageFile("bad.lng", bytes);
        writeLanguageFile("good.lng", recordOf("G", "g"));
        QVERIFY(!f.load());
        // Nothing of the bad file is taken, and the loading ends there.
        QCOMPARE(modAPI::ExtMap, modAPI::BuiltInExtMap());
        QCOMPARE(modAPI::AllFilter, modAPI::BuiltInAllFilter());
        QCOMPARE(modAPI::FilterList, modAPI::BuiltInFilterList());
        QVERIFY(modAPI::CustomLanguages.isEmpty());
        QVERIFY(f.menu.isEmpty());
    }

    // The extension is the text after the last dot of the name, matched in any letter case; a name
    // with no extension, or with one the built-in map lacks, gives an empty language.
    void builtInLookups_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("language");
        QTest::newRow("bas") << "/home/u/game.bas" << "basic";
        QTest::newRow("BAS") << "GAME.BAS" << "basic";
        QTest::newRow("txt") << "notes.txt" << "basic";
        QTest::newRow("c") << "a.c" << "basic";
        QTest::newRow("html") << "index.html" << "basic";
        QTest::newRow("no dot") << "Makefile" << "";
        QTest::newRow("css") << "style.css" << "";
        QTest::newRow("last dot decides") << "game.txt.q" << "";
        QTest::newRow("dot in a folder") << "/home/u/my.txt/game" << "";
    }
    void builtInLookups()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, language);
        LanguageFixture f;
        QCOMPARE(modApp::GetLanguageForFile(fileName), language);
        // A lookup only reads the filters; it must leave them at their built-in values.
        QCOMPARE(modAPI::AllFilter + modAPI::FilterList,
                 modAPI::BuiltInAllFilter() + modAPI::BuiltInFilterList());
    }

    // Language files extend the four strings; then a file name is looked up.
    void filtersAndExtensionMap_data()
    {
        QTest::addColumn<QList<LanguageFile>>("files");
        QTest::addColumn<QString>("allFilter");    // what AllFilter gains
        QTest::addColumn<QString>("filterList");   // what FilterList gains
        QTest::addColumn<QString>("extMap");       // what ExtMap gains
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QString>("language");
        // Trace: "p q" split at blanks gives the patterns ";*.p;*.q", the label "L Files" and the
        // map pieces " p:L q:L"; then "x.q" finds "q:L" and returns the lowercased name "l".
        QTest::newRow("two extensions")
            << QList<LanguageFile>{{"l.lng", "L", "p q"}} << ";*.p;*.q" << "|L Files|*.p;*.q"
            << " p:L q:L" << "x.q" << "l";
        QTest::newRow("built-in extension stays")
            << QList<LanguageFile>{{"b.lng", "bB", "bas"}} << ";*.bas" << "|bB Files|*.bas"
            << " bas:bB" << "GAME.BAS" << "basic";
        // The empty piece between two blanks is left out of both filters but still enters the map
        // as ":L", and "name." with its empty extension matches it.
        QTest::newRow("two blanks give an empty extension")
            << QList<LanguageFile>{{"l.lng", "L", "p  q"}} << ";*.p;*.q" << "|L Files|*.p;*.q"
            << " p:L :L q:L" << "name." << "l";
        // With an empty name the piece is "zz:", and the lookup answers "Text", which unlike a
        // real name is not lowercased.
        QTest::newRow("empty name gives Text")
            << QList<LanguageFile>{{"e.lng", "", "zz"}} << ";*.zz" << "| Files|*.zz" << " zz:"
            << "a.zz" << "Text";
        // A repeated extension is listed twice in every string, and the lookup takes the first
        // match, so "a" wins.
        QTest::newRow("first file wins an extension")
            << QList<LanguageFile>{{"a.lng", "A", "p"}, {"b.lng", "B", "p"}} << ";*.p;*.p"
            << "|A Files|*.p|B Files|*.p" << " p:A p:B" << "x.p" << "a";
        // A blank in a name leaves a piece without a colon; it matches nothing and the
        // lookups go on past it.
        QTest::newRow("blank in a name")
            << QList<LanguageFile>{{"a.lng", "My Lang", "ml"}, {"b.lng", "Z", "zz"}} << ";*.ml;*.zz"
            << "|My Lang Files|*.ml|Z Files|*.zz" << " ml:My Lang zz:Z" << "a.zz" << "z";
        // "whatever.LNG" is still picked up despite its capital extension, the language is named
        // "Asm" from its record, and "VCS.INC" matches "inc" in any letter case.
        QTest::newRow("file name plays no part")
            << QList<LanguageFile>{{"whatever.LNG", "Asm", "inc"}} << ";*.inc" << "|Asm Files|*.inc"
            << " inc:Asm" << "VCS.INC" << "asm";
    }
    void filtersAndExtensionMap()
    {
        QFETCH(QList<LanguageFile>, files);
        QFETCH(QString, allFilter);
        QFETCH(QString, filterList);
        QFETCH(QString, extMap);
        QFETCH(QString, lookup);
        QFETCH(QString, language);
        LanguageFixture f;
        QStringList names;
        for (const LanguageFile& file : files) {
            writeLanguageFile(file.fileName, recordOf(file.name, file.extensions));
            names << file.name;
        }
        QVERIFY(f.load());
        QCOMPARE(modAPI::AllFilter, modAPI::BuiltInAllFilter() + allFilter);
        QCOMPARE(modAPI::FilterList, modAPI::BuiltInFilterList() + filterList);
        QCOMPARE(modAPI::ExtMap, modAPI::BuiltInExtMap() + extMap);
        // CustomLanguages holds each loaded name followed by a newline, in loading order, so one
        // file gives "L\n".
        QCOMPARE(modAPI::CustomLanguages, names.join('\n') + '\n');
        QCOMPARE(f.menu, names);
        QCOMPARE(modApp::GetLanguageForFile(lookup), language);
        // Each loaded language is also registered with the editor under its record name, not its
        // file name.
        for (const QString& name : names)
            QVERIFY(platform::EditorGlobals::instance().FindLanguageDefinition(name));
    }

    // Plain files whose names end in "lng" in any letter case, in name order; a file that
    // cannot be read ends the loading.
    void folderListing()
    {
        // "xlng" counts because its name ends in "lng" even without a dot; "c.txt", the hidden
        // file and the folder are skipped.
        LanguageFixture f;
        writeLanguageFile("b.lng", recordOf("B", "b"));
        writeLanguageFile("A.LNG", recordOf("A", "a"));
        writeLanguageFile("xlng", recordOf("X", "x"));
        writeLanguageFile("c.txt", recordOf("C", "c"));
        writeLanguageFile(".hidden.lng", recordOf("H", "h"));
        QDir(platform::programPath("lang")).mkpath("d.lng");
        QVERIFY(f.load());
        QCOMPARE(f.menu, QStringList({"A", "B", "X"}));
    }

    void unreadableFileEndsTheLoading()
    {
        LanguageFixture f;
        writeLanguageFile("a.lng", recordOf("A", "a"));
        // The count 9 asks for nine bytes but only five follow, so "A" is already loaded and
        // "c.lng" is never read.
        writeLanguageFile("b.lng", QByteArray("\x09\x00" "short", 7));
        writeLanguageFile("c.lng", recordOf("C", "c"));
        QVERIFY(!f.load());
        QCOMPARE(f.menu, QStringList({"A"}));
        // Languages loaded before the unreadable file stay, unlike in malformedFiles, where the
        // bad file comes first.
        QCOMPARE(modAPI::CustomLanguages, QStringLiteral("A\n"));
    }

    void missingFolderLoadsNothing()
    {
        LanguageFixture f;
        // The folder the fixture made is removed; a missing folder is no error and simply adds no
        // languages.
        QDir(platform::programPath("lang")).removeRecursively();
        QVERIFY(f.load());
        QVERIFY(f.menu.isEmpty());
    }

    void shippedFiles_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extensions");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("caseSensitive");
        QTest::newRow("batari Basic") << "batariBasic.lng" << "batariBasic" << "bas bb"
                                      << "drawscreen" << true;
        QTest::newRow("6502 assembly") << "6502asm.lng" << "6502asm" << "asm a inc" << "lda"
                                       << false;
    }
    void shippedFiles()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, name);
        QFETCH(QString, extensions);
        QFETCH(QString, keyword);
        QFETCH(bool, caseSensitive);
        QFile file(shippedFile(fileName));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const auto info = modAPI::ReadLanguageInfo(bytes);
        QVERIFY(info);
        // The encoder gives back the shipped bytes exactly, so those files already hold UTF-8
        // strings and nothing after field 17.
        QCOMPARE(modAPI::EncodeLanguageInfo(*info), bytes);
        QCOMPARE(info->Name, name);
        QCOMPARE(info->Extensions, extensions);
        QCOMPARE(info->LineCommentMarker, QStringLiteral(";"));
        QVERIFY(info->DefinitionText2.split(' ').contains(keyword));
        QCOMPARE(info->DefinitionSwitch != 0, caseSensitive);
        // A blank in a shipped name would leave a map piece without a colon, as the "blank in a
        // name" row shows.
        QVERIFY(!name.contains(' '));
    }

    // Through the main window: the shipped files give two Language items, which follow the
    // document states and whose click sets "basic" on the active document.
    void languageMenuOfTheShippedFiles()
    {
        MainWindowFixture f;
        for (const char* name : {"batariBasic.lng", "6502asm.lng"})
            QVERIFY(QFile::copy(shippedFile(name), platform::programPath(QStringLiteral("lang/") + name)));
        f.load();
        frmMain& frame = f.frame();
        // There are nine items without language files (see badLanguageFileNeverStopsStartUp), and
        // the two shipped languages follow at 9 and 10 in name order.
        QCOMPARE(frame.lang().size(), 11);
        QCOMPARE(frame.lang()[9]->text(), QStringLiteral("6502asm"));
        QCOMPARE(frame.lang()[10]->text(), QStringLiteral("batariBasic"));
        QCOMPARE(modAPI::CustomLanguages, QStringLiteral("6502asm\nbatariBasic\n"));
        // The lookup returns the lowercased record name; "asm" still gives "basic", because a
        // built-in entry comes first in the map and wins.
        QCOMPARE(modApp::GetLanguageForFile("game.bb"), QStringLiteral("bataribasic"));
        QCOMPARE(modApp::GetLanguageForFile("bB.asm"), QStringLiteral("basic"));

        f.doc(1)->rt->SetLanguageName("c/c++");
        frame.lang()[10]->trigger();
        QCOMPARE(f.doc(1)->rt->LanguageName(), QStringLiteral("basic"));
        QVERIFY(frame.lang()[10]->isChecked());
        QVERIFY(!frame.lang()[0]->isChecked());

        f.doc(1)->close();
        MainWindowFixture::settle();
        // With no document open, both language items are disabled; a new document enables them
        // again.
        QVERIFY(!frame.lang()[9]->isEnabled());
        QVERIFY(!frame.lang()[10]->isEnabled());
        frame.new_Click();
        QVERIFY(frame.lang()[10]->isEnabled());
    }

    // Every extension a shipped language lists is a pattern of its own in the Open and Save As
    // dialogs, in "All Supported Files" and under the language's own label.
    void shippedExtensionsInTheDialogFilters_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("label");
        QTest::newRow("bas") << "game.bas" << "batariBasic Files";
        QTest::newRow("bb") << "game.bb" << "batariBasic Files";
        QTest::newRow("BB in capitals") << "GAME.BB" << "batariBasic Files";
        QTest::newRow("asm") << "kernel.asm" << "6502asm Files";
        QTest::newRow("a") << "kernel.a" << "6502asm Files";
        QTest::newRow("inc") << "vcs.inc" << "6502asm Files";
    }
    void shippedExtensionsInTheDialogFilters()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, label);
        MainWindowFixture f;
        for (const char* name : {"batariBasic.lng", "6502asm.lng"})
            QVERIFY(QFile::copy(shippedFile(name), platform::programPath(QStringLiteral("lang/") + name)));
        f.load();
        // Each dialog is answered as cancelled so the command returns, and the fake records both
        // requests in calls.
        f.fake().fileDialogs().answer(std::nullopt);
        f.frame().action("open")->trigger();
        f.fake().fileDialogs().answer(std::nullopt);
        f.frame().action("saveas")->trigger();
        const QList<FileDialogCall>& calls = f.fake().fileDialogs().calls;
        QCOMPARE(calls.size(), 2);
        for (const FileDialogCall& call : calls) {
            // The filters as the dialog shows them: "Label (pattern pattern ...)".
            QMap<QString, QStringList> patterns;
            // translateFilter turns the "Label|patterns" pairs into entries of the form "Label (p1
            // p2)" joined by ";;"; each entry is split at its last '(' and the ')' is chopped off.
            for (const QString& entry : platform::translateFilter(call.request.filter).split(";;")) {
                const qsizetype open = entry.lastIndexOf('(');
                patterns[entry.left(open).trimmed()] =
                    entry.mid(open + 1).chopped(1).split(' ', Qt::SkipEmptyParts);
            }
            QVERIFY2(QDir::match(patterns["All Supported Files"], fileName),
                     qPrintable(patterns["All Supported Files"].join(' ')));
            QVERIFY2(QDir::match(patterns[label], fileName), qPrintable(patterns[label].join(' ')));
            // A too broad pattern such as "*.*" under the label would match any file, so a ".txt"
            // name must not match it.
            QVERIFY(!QDir::match(patterns[label], "game.txt"));
        }
    }

    void badLanguageFileNeverStopsStartUp()
    {
        MainWindowFixture f;
        QFile file(platform::programPath("lang/broken.lng"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first two bytes give a count of 65535, far past the end of the file.
        file.write("\xff\xff garbage");
        file.close();
        f.load();
        QVERIFY(f.doc(1));
        // Nine items means broken.lng added nothing, yet the first document still opened, so
        // start-up goes on past the loader's error.
        QCOMPARE(f.frame().lang().size(), 9);
        QCOMPARE(modAPI::ExtMap, modAPI::BuiltInExtMap());
    }
};

QTEST_MAIN(tst_languages)
#include "tst_languages.moc"
