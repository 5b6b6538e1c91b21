// Build configuration files: which names count and in what order, the file name made from
// what the user typed, the seven values written and read back, and which documents a
// configuration serves.
#include "build/BuildConfig.h"
#include "support/FakePlatform.h"
#include "BuildTestSupport.h"

#include <QTest>

using BuildConfig::Configuration;

// Pure functions are checked against data rows. Tests that touch files each install a
// ScopedFakePlatform, whose program folder holds the compile folder they use.
class tst_BuildConfig : public QObject {
    Q_OBJECT

private slots:
    // Only the exact lower-case "on" turns a switch on. Any other case, an empty value or any
    // other word counts as off.
    void switchesAreOnOnlyForLowerCaseOn_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << "on" << true;
        QTest::newRow("capital") << "On" << false;
        QTest::newRow("upper case") << "ON" << false;
        QTest::newRow("off") << "off" << false;
        QTest::newRow("absent") << "" << false;
        QTest::newRow("other") << "yes" << false;
    }
    void switchesAreOnOnlyForLowerCaseOn()
    {
        QFETCH(QString, value);
        QFETCH(bool, on);
        QCOMPARE(BuildConfig::IsOn(value), on);
    }

    // Names are kept by a case-sensitive "cmp" ending, not by an extension. That is why "xcmp",
    // "cmp" and "notes.tmpcmp" stay while "gcc.CMP" and "a.cmp.bak" go.
    void configurationNames_data()
    {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("only names ending in cmp, case counting")
            << QStringList{"gcc.cmp", "gcc.CMP", "notes.txt", "xcmp", "notes.tmpcmp", "cmp", "a.cmp.bak"}
            << QStringList{"cmp", "gcc.cmp", "notes.tmpcmp", "xcmp"};
        QTest::newRow("sorted ignoring case")
            << QStringList{"zeta.cmp", "Beta.cmp", "alpha.cmp", "Gamma.cmp"}
            << QStringList{"alpha.cmp", "Beta.cmp", "Gamma.cmp", "zeta.cmp"};
        // Names that differ only in case still get a fixed order: "B.cmp" before "b.cmp" in both
        // listings. The sort therefore does not depend on the order the files were listed in.
        QTest::newRow("names equal but for case keep one order whatever the listing")
            << QStringList{"b.cmp", "B.cmp", "a.cmp"} << QStringList{"a.cmp", "B.cmp", "b.cmp"};
        QTest::newRow("same names listed the other way round")
            << QStringList{"B.cmp", "a.cmp", "b.cmp"} << QStringList{"a.cmp", "B.cmp", "b.cmp"};
        QTest::newRow("nothing") << QStringList() << QStringList();
    }
    void configurationNames()
    {
        QFETCH(QStringList, listed);
        QFETCH(QStringList, names);
        QCOMPARE(BuildConfig::ConfigurationNames(listed), names);
    }

    // The folder's files, not its sub-folders; a missing folder lists nothing.
    void listsTheCompileFolder()
    {
        ScopedFakePlatform fake;
        // Before the compile folder exists, the list is empty rather than an error.
        QVERIFY(BuildConfig::ListConfigurations().isEmpty());
        const QString folder = fake.programFolder() + "/compile";
        // A sub-folder named like a configuration must not be listed.
        QVERIFY(QDir().mkpath(folder + "/sub.cmp"));
        QVERIFY(writeBuildFile(folder + "/gcc.cmp", ""));
        QVERIFY(writeBuildFile(folder + "/.cmp", ""));
        QVERIFY(writeBuildFile(folder + "/Asm.cmp", ""));
        QVERIFY(writeBuildFile(folder + "/readme.txt", ""));
        // ".cmp" counts as a name and sorts first, and "Asm.cmp" comes before "gcc.cmp" despite
        // the capital letter.
        QCOMPARE(BuildConfig::ListConfigurations(), (QStringList{".cmp", "Asm.cmp", "gcc.cmp"}));
    }

    // Everything from the first dot on is replaced by ".cmp". For "../../etc/x" the first dot is
    // at position 0, so the result is just ".cmp", which stays inside the compile folder.
    void fileNameFor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("no dot") << "gcc" << "gcc.cmp";
        QTest::newRow("other extension") << "my.gcc" << "my.cmp";
        QTest::newRow("already cmp") << "gcc.cmp" << "gcc.cmp";
        QTest::newRow("first dot counts") << "a.b.c" << "a.cmp";
        QTest::newRow("blank kept") << "my compiler" << "my compiler.cmp";
        QTest::newRow("no way out of the folder") << "../../etc/x" << ".cmp";
    }
    void fileNameFor()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QCOMPARE(BuildConfig::FileNameFor(typed), name);
    }

    // A new file holds the one section with the seven keys in their order; reading gives the
    // values back, a value far longer than 254 characters whole.
    void writesAndReadsTheSevenValues()
    {
        ScopedFakePlatform fake;
        QVERIFY(QDir().mkpath(fake.programFolder() + "/compile"));
        const QString path = BuildConfig::PathOf("gcc.cmp");
        // 2 + 300 + 3 = 305 characters.
        const QString longOptions = "-I" + QString(300, 'x') + " %s";
        // The seven values are given in field order: Language, Extension, Compile, Variables,
        // RunWhenComplete, InputForOutput, CaptureOutput.
        const Configuration written{"C/C++", "c", "/usr/bin/gcc", longOptions, "off", "on", "on"};
        QVERIFY(BuildConfig::Write(path, written));

        // The bytes must match exactly, including the CR LF line ends and the key order that
        // cmpFile produces.
        QCOMPARE(readBuildFile(path),
                 cmpFile("C/C++", "c", "/usr/bin/gcc", longOptions, "off", "on", "on"));
        const Configuration read = BuildConfig::Read(path);
        QCOMPARE(read.Language, written.Language);
        QCOMPARE(read.Extension, written.Extension);
        QCOMPARE(read.Compile, written.Compile);
        QCOMPARE(read.Variables, longOptions);
        QCOMPARE(read.RunWhenComplete, written.RunWhenComplete);
        QCOMPARE(read.InputForOutput, written.InputForOutput);
        QCOMPARE(read.CaptureOutput, written.CaptureOutput);
    }

    // An existing file is updated key by key: its other sections and keys stay.
    void rewriteKeepsOtherKeys()
    {
        ScopedFakePlatform fake;
        const QString path = fake.programFolder() + "/compile/old.cmp";
        QVERIFY(writeBuildFile(path, "[Compile]\r\nLanguage=Java\r\nNote=mine\r\n[Other]\r\nA=1\r\n"));
        QVERIFY(BuildConfig::Write(path, Configuration{"Basic", "bas", "/bin/bb", "%s", "off", "off", "on"}));
        // Language is changed where it stood and Note stays after it. The six keys the file lacked
        // are added at the end of [Compile], before [Other].
        QCOMPARE(readBuildFile(path),
                 QByteArray("[Compile]\r\nLanguage=Basic\r\nNote=mine\r\nExtension=bas\r\nCompile=/bin/bb\r\n"
                            "Variables=%s\r\nRunWhenComplete=off\r\nInputForOutput=off\r\nCaptureOutput=on\r\n"
                            "[Other]\r\nA=1\r\n"));
    }

    void readingAMissingFileGivesEmptyValues()
    {
        ScopedFakePlatform fake;
        // A missing file gives empty values rather than a failure.
        const Configuration read = BuildConfig::Read(BuildConfig::PathOf("none.cmp"));
        QVERIFY(read.Language.isEmpty() && read.Compile.isEmpty() && read.CaptureOutput.isEmpty());
    }

    // A save that cannot happen is reported to the caller instead of passing for done.
    void writeFailuresAreReported_data()
    {
        QTest::addColumn<bool>("makeFolder");
        QTest::addColumn<QString>("options");
        QTest::newRow("missing compile folder") << false << "%s";
        // A value holding a line break is refused, as is a write into a compile folder that does
        // not exist.
        QTest::newRow("value with a line break") << true << "%s\n-O";
    }
    void writeFailuresAreReported()
    {
        QFETCH(bool, makeFolder);
        QFETCH(QString, options);
        ScopedFakePlatform fake;
        if (makeFolder)
            QVERIFY(QDir().mkpath(fake.programFolder() + "/compile"));
        QVERIFY(!BuildConfig::Write(BuildConfig::PathOf("x.cmp"),
                                    Configuration{"Basic", "bas", "/bin/bb", options, "off", "off", "on"}));
    }

    // A configuration serves a document when its language matches, whatever the extension, or when
    // its extension matches. Both comparisons ignore case, as the upper-case extension and
    // custom-language rows show.
    void serves_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("documentExtension");
        QTest::addColumn<QString>("documentLanguage");
        QTest::addColumn<bool>("serves");
        QTest::newRow("language, any extension") << "Basic" << "c" << "txt" << "basic" << true;
        QTest::newRow("extension in upper case") << "Java" << "BAS" << "bas" << "" << true;
        QTest::newRow("neither") << "Java" << "c" << "bas" << "basic" << false;
        // An untitled document's extension is a single blank, so it never matches an extension
        // typed in a configuration.
        QTest::newRow("untitled: blank extension never matches a typed one") << "Java" << "bas" << " " << "basic"
                                                                              << false;
        QTest::newRow("custom language by name") << "batari Basic" << "" << "txt" << "BATARI BASIC" << true;
    }
    void serves()
    {
        QFETCH(QString, language);
        QFETCH(QString, extension);
        QFETCH(QString, documentExtension);
        QFETCH(QString, documentLanguage);
        QFETCH(bool, serves);
        Configuration c;
        c.Language = language;
        c.Extension = extension;
        QCOMPARE(BuildConfig::Serves(c, documentExtension, documentLanguage), serves);
    }

    // The built-in names are merged with the custom ones, one per line, and sorted ignoring case.
    // The trailing newline adds no empty entry.
    void languageEntries_data()
    {
        QTest::addColumn<QString>("custom");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("built-in names, sorted")
            << "" << QStringList{"Basic", "C/C++", "HTML", "Java", "Pascal", "SQL", "XML"};
        QTest::newRow("custom names sorted in")
            << "6502 Assembly\nbatari Basic\n"
            << QStringList{"6502 Assembly", "Basic", "batari Basic", "C/C++", "HTML", "Java", "Pascal", "SQL",
                           "XML"};
    }
    void languageEntries()
    {
        QFETCH(QString, custom);
        QFETCH(QStringList, entries);
        QCOMPARE(BuildConfig::LanguageEntries(custom), entries);
    }
};

QTEST_MAIN(tst_BuildConfig)
#include "tst_buildconfig.moc"
