// INI files: reading by the profile rules, writing in place, refusing line breaks.
#include "platform/modIni.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::IniFile;

class tst_IniFile : public QObject {
    Q_OBJECT
private:
    // One temporary directory serves the whole test object, and init points every test at the same
    // file path inside it.
    QTemporaryDir m_dir;
    QString m_file;

    // The bytes are written exactly, with no line-end translation, so each row controls the CR/LF
    // mix the reader sees. A failing QVERIFY here returns only from put, not from the calling
    // test.
    void put(const QByteArray& bytes)
    {
        QFile f(m_file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Returns "<missing>" when the file cannot be opened, so an absent file is never mistaken for
    // an empty one in a comparison.
    QByteArray contents() const
    {
        QFile f(m_file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    // QtTest runs this before every test function and before each data row, so every row starts
    // without a file.
    void init()
    {
        m_file = m_dir.filePath(QStringLiteral("test.ini"));
        QFile::remove(m_file);
    }

    void read_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        // The lines end in CR LF. "Empty=" has an empty value, which must come back as "" rather
        // than the fallback.
        const QByteArray basic = "[Main]\r\nName=Quenvo\r\nEmpty=\r\n[Other]\r\nName=Second\r\n";
        QTest::newRow("plain") << basic << "Main" << "Name" << "Quenvo";
        QTest::newRow("second section") << basic << "Other" << "Name" << "Second";
        QTest::newRow("names ignore case") << basic << "mAIN" << "nAmE" << "Quenvo";
        QTest::newRow("empty value") << basic << "Main" << "Empty" << "";
        // "<default>" is the fallback that read() is given, so rows expecting it are the not-found
        // cases.
        QTest::newRow("missing key") << basic << "Main" << "Nope" << "<default>";
        QTest::newRow("missing section") << basic << "Nope" << "Name" << "<default>";
        // "Empty" exists only in [Main], so looking it up in [Other] must not find it.
        QTest::newRow("key outside its section") << basic << "Other" << "Empty" << "<default>";
        QTest::newRow("blanks around names and values")
            << QByteArray("  [ Main ]  \n   Name   =   spaced out   \n") << "Main" << "Name" << "spaced out";
        // One pair of matching surrounding quotes is removed, and the blanks inside them are kept.
        QTest::newRow("double quotes removed")
            << QByteArray("[s]\nk=\" padded \"\n") << "s" << "k" << " padded ";
        QTest::newRow("single quotes removed") << QByteArray("[s]\nk='x'\n") << "s" << "k" << "x";
        // Quotes are stripped only when the first and last characters are the same kind of quote.
        // A value made of a single quote is left as it is.
        QTest::newRow("unmatched quotes kept") << QByteArray("[s]\nk=\"x'\n") << "s" << "k" << "\"x'";
        QTest::newRow("only one pair removed") << QByteArray("[s]\nk=\"\"x\"\"\n") << "s" << "k" << "\"x\"";
        QTest::newRow("lone quote kept") << QByteArray("[s]\nk=\"\n") << "s" << "k" << "\"";
        QTest::newRow("comment line ignored")
            << QByteArray("[s]\n;k=commented\nk=real\n") << "s" << "k" << "real";
        // Later duplicates are ignored. "[S]" repeats "[s]" in another case and is not merged with
        // it, so k is not found.
        QTest::newRow("first duplicate key wins") << QByteArray("[s]\nk=1\nk=2\n") << "s" << "k" << "1";
        QTest::newRow("first duplicate section wins")
            << QByteArray("[s]\na=1\n[t]\n[S]\nk=later\n") << "s" << "k" << "<default>";
        QTest::newRow("equals inside the value") << QByteArray("[s]\nk=a=b\n") << "s" << "k" << "a=b";
        QTest::newRow("no final line end") << QByteArray("[s]\nk=last") << "s" << "k" << "last";
        // A UTF-8 byte-order mark before the first section must not become part of the section
        // name.
        QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf[s]\nk=v\n") << "s" << "k" << "v";
        // The byte 0xE9 is not valid UTF-8 here, so the file is read as Windows-1252, where it is
        // é.
        QTest::newRow("windows-1252 value") << QByteArray("[s]\nk=caf\xe9\n") << "s" << "k" << QStringLiteral(u"café");
        // All 300 characters come back, so the reader must not cut values at a fixed length.
        QTest::newRow("long value whole") << "[s]\nk=" + QByteArray(300, 'x') + "\n" << "s" << "k" << QString(300, 'x');
        // A lone CR ends a line as CR LF and LF do.
        QTest::newRow("lone CR line ends") << QByteArray("[a]\rk=1\r[s]\rk=v\r") << "s" << "k" << "v";
        // The lone CR ends the value of "c". Without that, "k=v" would be read as part of it.
        QTest::newRow("lone CR after a value")
            << QByteArray("[s]\r\nc=~/bB/2600basic.sh\rk=v\r\n") << "s" << "c" << "~/bB/2600basic.sh";
        QTest::newRow("key after a lone CR") << QByteArray("[s]\r\nc=x\rk=v\r\n") << "s" << "k" << "v";
    }
    void read()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        put(file);
        // The "<default>" fallback keeps a missing key apart from a key with an empty value.
        QCOMPARE(IniFile::read(m_file, section, key, QStringLiteral("<default>")), expected);
    }

    // Reading a missing file gives the fallback, and modIni::ReadIni gives an empty string. The
    // file lists no sections, and none of these calls may create it.
    void missingFileReadsAsDefault()
    {
        QCOMPARE(IniFile::read(m_file, "s", "k", "d"), QStringLiteral("d"));
        QCOMPARE(modIni::ReadIni("s", "k", m_file), QString());
        QVERIFY(IniFile::sections(m_file).isEmpty());
        QVERIFY(!QFile::exists(m_file));
    }

    void write_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        // An empty "before" skips put, so the file does not exist yet. The writer creates it with
        // CR LF line ends.
        QTest::newRow("new file") << QByteArray() << "s" << "k" << "v" << QByteArray("[s]\r\nk=v\r\n");
        // Section and key match ignoring case and surrounding blanks. Only the matched line is
        // rewritten, in the spelling passed to write and without the old blanks.
        QTest::newRow("replace in place, other lines untouched")
            << QByteArray("; top\r\n[S]\r\n K = old \r\nz=1\r\n") << "s" << "k" << "new"
            << QByteArray("; top\r\n[S]\r\nk=new\r\nz=1\r\n");
        // The new key goes after the section's last non-blank line, so the blank line stays as a
        // separator before [b]. Line ends follow the file's own LF.
        QTest::newRow("new key at the end of its section, before blank lines")
            << QByteArray("[a]\nx=1\n\n[b]\ny=2\n") << "A" << "k" << "v"
            << QByteArray("[a]\nx=1\nk=v\n\n[b]\ny=2\n");
        QTest::newRow("new key in an empty section")
            << QByteArray("[a]\n[b]\n") << "a" << "k" << "v" << QByteArray("[a]\nk=v\n[b]\n");
        // The last line had no line end, so one is added before the new section.
        QTest::newRow("new section at the end of the file")
            << QByteArray("[a]\nx=1") << "b" << "k" << "v" << QByteArray("[a]\nx=1\n[b]\nk=v\n");
        QTest::newRow("only the first duplicate replaced")
            << QByteArray("[a]\nk=1\nk=2\n") << "a" << "k" << "3" << QByteArray("[a]\nk=3\nk=2\n");
        QTest::newRow("empty value") << QByteArray("[a]\nk=1\n") << "a" << "k" << "" << QByteArray("[a]\nk=\n");
        // The file already holds a Windows-1252 byte, so é is written as the single byte 0xE9
        // rather than as UTF-8.
        QTest::newRow("windows-1252 file stays windows-1252")
            << QByteArray("[a]\nn=caf\xe9\n") << "a" << "k" << QStringLiteral(u"é")
            << QByteArray("[a]\nn=caf\xe9\nk=\xe9\n");
        // A lone CR is a line end: a key added after a line it ends goes on a line of its own.
        QTest::newRow("new key after a last line ended by a lone CR")
            << QByteArray("[Compile]\r\nCompile=~/bB/2600basic.sh\r") << "Compile" << "Extension" << "bas"
            << QByteArray("[Compile]\r\nCompile=~/bB/2600basic.sh\rExtension=bas\r\n");
        // In a CR-only file the inserted line ends with CR, and the last line, which has no line
        // end, is left that way.
        QTest::newRow("CR-only file: new key and section end with CR")
            << QByteArray("[a]\rx=1\r[b]\ry=2") << "a" << "k" << "v" << QByteArray("[a]\rx=1\rk=v\r[b]\ry=2");
        QTest::newRow("CR-only file: replace in place")
            << QByteArray("[a]\rk=1\rz=2\r") << "a" << "k" << "3" << QByteArray("[a]\rk=3\rz=2\r");
        QTest::newRow("CR-only file: new section at the end")
            << QByteArray("[a]\rx=1") << "b" << "k" << "v" << QByteArray("[a]\rx=1\r[b]\rk=v\r");
    }
    // Every key's value is recorded before the write. Afterwards the test checks the exact bytes,
    // that the written value reads back, and that every other key still reads the same.
    void write()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        // With an empty "before" the file stays absent, so keys() runs on a missing file.
        if (!before.isEmpty())
            put(before);
        // The keys that were there keep their values, and the one written reads back.
        const QStringList keysBefore = IniFile::keys(m_file, section);
        QStringList valuesBefore;
        for (const QString& k : keysBefore)
            valuesBefore << IniFile::read(m_file, section, k);
        QVERIFY(IniFile::write(m_file, section, key, value));
        QCOMPARE(contents(), after);
        QCOMPARE(IniFile::read(m_file, section, key), value);
        for (qsizetype i = 0; i < keysBefore.size(); ++i) {
            // The key just written is skipped, compared ignoring case as the file matches names.
            if (keysBefore[i].compare(key, Qt::CaseInsensitive) != 0)
                QCOMPARE(IniFile::read(m_file, section, keysBefore[i]), valuesBefore[i]);
        }
    }

    // Each row holds something the line-based format cannot carry: a line end or NUL, "=" in a
    // key, "]" in a section, or an empty key.
    void refused_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("LF in value") << "s" << "k" << "a\nb";
        QTest::newRow("CR in value") << "s" << "k" << "a\rb";
        QTest::newRow("NUL in value") << "s" << "k" << QString(QChar(0));
        QTest::newRow("LF in key") << "s" << "k\nx" << "v";
        QTest::newRow("CR in section") << "s\r" << "k" << "v";
        QTest::newRow("= in key") << "s" << "a=b" << "v";
        QTest::newRow("] in section") << "a]b" << "k" << "v";
        QTest::newRow("empty key") << "s" << "" << "v";
    }
    void refused()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        // The file is rewritten before each row, so the byte comparison proves that neither write
        // call touched it. modIni::WriteIni returns nothing, so only the contents show that it
        // refused.
        put("[s]\nk=keep\n");
        QVERIFY(!IniFile::write(m_file, section, key, value));
        modIni::WriteIni(section, key, value, m_file);
        QCOMPARE(contents(), QByteArray("[s]\nk=keep\n"));
    }

    void longValuesRoundTrip()
    {
        // 300 + 1 + 700 = 1001 characters, with one non-ASCII character in the middle, go through
        // modIni's write and read.
        const QString value = QString(300, 'a') + QStringLiteral(u"ü") + QString(700, 'z');
        modIni::WriteIni("Build", "Args", value, m_file);
        QCOMPARE(modIni::ReadIni("Build", "Args", m_file), value);
    }

    // Several keys read in one go: in the order asked, "" for a missing one, the first of
    // duplicates, names ignoring case, only from the first section of that name.
    void readKeys()
    {
        // The "b" in [x] and the later "[s]" must be ignored. Asking for " s " shows the section
        // name is matched after trimming blanks.
        put("[x]\r\nb=outside\r\n[S]\r\nB=2\r\na='1'\r\nb=dup\r\n[s]\r\nc=later\r\n");
        // "a" loses its single quotes, and "c" is only in the later duplicate section, so it gives
        // "". "b" gives "2" from its first match, and "A" repeats "a".
        QCOMPARE(IniFile::readKeys(m_file, " s ", {"a", "c", "b", "A"}), QStringList({"1", "", "2", "1"}));
        // A file that does not exist gives one "" for each key asked.
        QCOMPARE(IniFile::readKeys(m_file + ".none", "s", {"a"}), QStringList({""}));
    }

    void listsSectionsAndKeys()
    {
        // Names come back in file order with their first spelling. "[ONE]" repeats "One" and "A"
        // repeats "a", so both are left out.
        put("[One]\na=1\nB=2\nA=3\n[two]\n[ONE]\nc=4\n");
        QCOMPARE(IniFile::sections(m_file), QStringList({"One", "two"}));
        QCOMPARE(IniFile::keys(m_file, "one"), QStringList({"a", "B"}));
    }
};

// Only files are used here, so no widget application is needed.
QTEST_GUILESS_MAIN(tst_IniFile)
#include "tst_inifile.moc"
