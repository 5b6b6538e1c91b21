// Account files (exact bytes, names, owner-only writes) and the stored forms of passwords.
#include <QtTest>

#include "ftp/AccountFile.h"
#include "ftp/modEncrypt.h"
#include "platform/FtpSecrets.h"
#include "support/FakePlatform.h"
#include "support/FtpServerFixture.h"

#include <latch>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Each test function runs between init and cleanup, so every one starts with its own fake
// platform, an empty accounts folder and a fresh user key file, and nothing written by one test is
// seen by the next.
class TestFtpAccounts : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedFakePlatform> m_fake;
    // Created after the accounts folder exists and released before the fake platform in cleanup,
    // the reverse of the order init builds them.
    std::unique_ptr<ScopedUserKeyFile> m_key;

    // All account files sit directly in this folder under the program folder of the fake platform.
    QString accountsFolder() const { return m_fake->programFolder() + "/accounts"; }
    // Returns an empty array when the file cannot be opened, so a file that was never written
    // compares as empty hex rather than failing here.
    QByteArray fileBytes(const QString& name) const
    {
        QFile f(accountsFolder() + "/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // QVERIFY returns from this helper only; the failure is still recorded for the running test,
    // but the caller goes on.
    void writeBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile f(accountsFolder() + "/" + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    // Qt Test calls this before each test function; mkdir fails if the folder already exists,
    // which would show that the previous fake platform was not torn down.
    void init()
    {
        m_fake = std::make_unique<ScopedFakePlatform>();
        QVERIFY(QDir(m_fake->programFolder()).mkdir("accounts"));
        m_key = std::make_unique<ScopedUserKeyFile>();
    }
    void cleanup()
    {
        m_key.reset();
        m_fake.reset();
    }

    // The hex column is grouped with spaces only for reading; exactBytes strips them before
    // decoding, so the grouping carries no meaning of its own.
    void exactBytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("anonymous");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("startDir");
        QTest::addColumn<QByteArray>("hex");
        QTest::newRow("short fields") << "a" << "h" << "u" << 1 << 21 << "/"
                                      << QByteArray("010061 010068 010075 0000 0100 1500 01002f");
        QTest::newRow("empty texts") << "e" << "" << "" << 0 << 0 << ""
                                     << QByteArray("010065 0000 0000 0000 0000 0000 0000");
        // The port 32767 is the largest value a qint16 holds, the type the record uses for the
        // port.
        QTest::newRow("largest port, UTF-8 text")
            << "b" << "ftp.example.org" << "J\xc3\xb6rg" << 0 << 32767 << "/pub"
            << QByteArray("010062 0f006674702e6578616d706c652e6f7267 05004ac3b67267 0000 0000 ff7f 04002f707562");
    }
    // Checks both directions: the written file must match the expected bytes exactly, and reading
    // it back must return every field that was written.
    void exactBytes()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QString, user);
        QFETCH(int, anonymous);
        QFETCH(int, port);
        QFETCH(QString, startDir);
        QFETCH(QByteArray, hex);
        // The password field is left empty, so these rows pin down the layout of the other fields
        // only.
        AccountInfo record{name, url, user, QString(), qint16(anonymous), qint16(port), startDir};
        QVERIFY(WriteAccountFile(record));
        const QByteArray expected = QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
        // Both sides are compared as hex text so that a mismatch prints readable bytes instead of
        // raw binary.
        QCOMPARE(fileBytes(name + ".ftp").toHex(), expected.toHex());
        AccountInfo read;
        // The name is passed without the ".ftp" ending; ReadAccountFile adds it.
        QVERIFY(ReadAccountFile(name, read));
        QCOMPARE(read.URL, url);
        QCOMPARE(read.UserName, user);
        QCOMPARE(int(read.Anonymous), anonymous);
        QCOMPARE(int(read.Port), port);
        QCOMPARE(read.StartDir, startDir);
    }

    // Stored account files as they come: a negative port, bytes after the record, and a
    // record cut short.
    void readingStoredFiles()
    {
        // The port field is read as signed, so ffff comes back as -1 and is not refused; the four
        // bytes after the record are ignored.
        writeBytes("neg.ftp", QByteArray::fromHex("01006e 0000 0000 0000 0000 ffff 0000 deadbeef"));
        AccountInfo read;
        QVERIFY(ReadAccountFile("neg", read));
        QCOMPARE(int(read.Port), -1);
        QCOMPARE(read.StartDir, QString());
        // The second text announces more bytes than the file holds, so the read must fail.
        writeBytes("cut.ftp", QByteArray::fromHex("010063 0500616263"));
        read.URL = "unchanged";
        QVERIFY(!ReadAccountFile("cut", read));
        // A failed read leaves the output record as it was, so callers can keep the values they
        // had.
        QCOMPARE(read.URL, QString("unchanged"));
        QVERIFY(!ReadAccountFile("missing", read));
        // The ending in other letters is read too; the record's own name is what it stores.
        writeBytes("Upper.FTP", QByteArray::fromHex("010055 0000 0000 0000 0000 1500 0000"));
        QVERIFY(ReadAccountFile("Upper", read));
        QCOMPARE(read.ConnectionName, QString("U"));
        // The expected list holds the files this test wrote and no entry for "missing"; the
        // comparison also fixes the order, with "Upper.FTP" after the lower-case names.
        QCOMPARE(AccountFilesAnyCase(), QStringList({"cut.ftp", "neg.ftp", "Upper.FTP"}));
    }

    // A name that would make a hidden file, name no file, or lead out of the accounts folder
    // is refused for reading and writing.
    void refusedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("leading dot") << ".hidden";
        QTest::newRow("slash") << "../outside";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("line feed") << "a\nb";
        // Built with QChar(0) because a C string literal would end at the NUL and give just "a".
        QTest::newRow("NUL") << QString("a") + QChar(0);
    }
    void refusedNames()
    {
        QFETCH(QString, name);
        // IsUsableAccountName, WriteAccountFile and ReadAccountFile must all agree, and a refused
        // write must also explain itself through the error text.
        QVERIFY(!IsUsableAccountName(name));
        QString error;
        QVERIFY(!WriteAccountFile({name, "h", "u", "", 0, 21, ""}, &error));
        QVERIFY(!error.isEmpty());
        AccountInfo read;
        QVERIFY(!ReadAccountFile(name, read));
        // Hidden entries are listed too, so a refused name such as ".hidden" or "../outside" that
        // created anything in either folder would fail here.
        QCOMPARE(QDir(m_fake->programFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"accounts"}));
        QVERIFY(QDir(accountsFolder()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        // A name with a space is the control case that must still be accepted.
        QVERIFY(IsUsableAccountName("home server"));
    }

    void writesAreOwnerOnlyAndWhole()
    {
        writeBytes("home.ftp", "old record");
        // The old file is also readable by others, so the check below shows that a write sets
        // owner-only rights rather than keeping the old ones.
        QFile::setPermissions(accountsFolder() + "/home.ftp", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        QVERIFY(WriteAccountFile({"home", "h", "u", "", 0, 21, ""}));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(accountsFolder() + "/home.ftp").constData(), &info), 0);
        // Masking with 0777 keeps only the permission bits of st_mode, dropping the file type.
        QCOMPARE(int(info.st_mode & 0777), 0600);
        // Nothing of the write is left beside the file.
        QCOMPARE(QDir(accountsFolder()).entryList(QDir::Files | QDir::Hidden), QStringList({"home.ftp"}));
        // A text too long for its count is not stored cut short.
        QVERIFY(!WriteAccountFile({"home", QString(70000, 'x'), "u", "", 0, 21, ""}));
        // The failed 70000-character write must leave the earlier record whole, so the URL written
        // before is still "h".
        AccountInfo read;
        QVERIFY(ReadAccountFile("home", read));
        QCOMPARE(read.URL, QString("h"));
        // Without the accounts folder nothing is written.
        QVERIFY(QDir(accountsFolder()).removeRecursively());
        // Removing the folder makes the write fail; the error text must say why instead of the
        // folder being made again.
        QString error;
        QVERIFY(!WriteAccountFile({"home", "h", "u", "", 0, 21, ""}, &error));
        QVERIFY(!error.isEmpty());
    }

    void base64Encode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        // RFC 4648, section 10.
        QTest::newRow("empty") << "" << "";
        QTest::newRow("f") << "f" << "Zg==";
        QTest::newRow("fo") << "fo" << "Zm8=";
        QTest::newRow("foo") << "foo" << "Zm9v";
        QTest::newRow("foob") << "foob" << "Zm9vYg==";
        QTest::newRow("fooba") << "fooba" << "Zm9vYmE=";
        QTest::newRow("foobar") << "foobar" << "Zm9vYmFy";
        // "6Q==" ends in two padding characters and so holds one byte, meaning the two-byte UTF-8
        // form of this letter is not what gets encoded.
        QTest::newRow("code page character") << QString::fromUtf8("\xc3\xa9") << "6Q==";
    }
    void base64Encode()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(modEncrypt::Base64Encode(text), encoded);
        // Each row is also decoded back, so encoding and decoding must be exact inverses on these
        // inputs.
        QCOMPARE(modEncrypt::Base64Decode(encoded), text);
    }

    void base64Decode_data()
    {
        QTest::addColumn<QString>("encoded");
        QTest::addColumn<QString>("text");
        // Spaces, CR and LF are skipped anywhere in the input, while the rows below show that any
        // other stray character makes the whole result empty, with no partial output.
        QTest::newRow("blanks and line breaks inside") << " Zm9v\r\nYm Fy\n" << "foobar";
        QTest::newRow("only blanks and line breaks") << " \r\n " << "";
        QTest::newRow("length not a multiple of four") << "Zm9vY" << "";
        QTest::newRow("URL alphabet") << "Zm9-" << "";
        QTest::newRow("URL alphabet underscore") << "Zm9_" << "";
        QTest::newRow("tab") << "Zm9v\tYmFy" << "";
        QTest::newRow("NUL") << QString("Zm9v") + QChar(0) + "Ym" << "";
        // Padding in the middle is accepted, so joined encodings decode one after the other: "f"
        // followed by "fo".
        QTest::newRow("two encodings joined") << "Zg==Zm8=" << "ffo";
        // An '=' in third place followed by a data character does not end the input; the test
        // fixes the result as "f/".
        QTest::newRow("third character =, fourth not") << "Zm=v" << "f/";
        QTest::newRow("= in second place") << "Z===" << "";
    }
    void base64Decode()
    {
        QFETCH(QString, encoded);
        QFETCH(QString, text);
        QCOMPARE(modEncrypt::Base64Decode(encoded), text);
    }

    void passwords()
    {
        // Holds non-ASCII letters and a space so the round trip below covers UTF-8 and blanks.
        const QString password = QString::fromUtf8("p\xc3\xa4ss w\xe2\x82\xacrd");
        const QString stored = modEncrypt::EncodePassword(password);
        QVERIFY(modEncrypt::IsProtected(stored));
        // Never the password, nor a form that reads as the old Base64 one.
        QVERIFY(!stored.contains("ss w"));
        // An empty Base64 decode shows that the new form can never be mistaken for the older plain
        // Base64 form.
        QVERIFY(modEncrypt::Base64Decode(stored).isEmpty());
        QCOMPARE(modEncrypt::DecodePassword(stored), password);
        // Sealed afresh each time.
        QVERIFY(modEncrypt::EncodePassword(password) != stored);
        // Empty maps to empty in both directions.
        QCOMPARE(modEncrypt::EncodePassword(""), QString());
        QCOMPARE(modEncrypt::DecodePassword(""), QString());
        // The older form still reads.
        QCOMPARE(modEncrypt::DecodePassword("c2VjcmV0"), QString("secret"));
        // The key lives in a file only its owner reads.
        struct stat info {};
        // The key file is checked right after sealing, which has created it.
        QCOMPARE(::stat(QFile::encodeName(platform::userKeyFile()).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0600);
    }

    // A protected password that is damaged, or was sealed with another user's key, opens as
    // nothing.
    void passwordsThatDoNotOpen()
    {
        const QString stored = modEncrypt::EncodePassword("secret");
        QString damaged = stored;
        // Swapping between 'A' and 'B' always changes the character at index 10, whatever it was.
        damaged[10] = damaged[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        QCOMPARE(modEncrypt::DecodePassword(damaged), QString());
        // The marker followed by text that is not a valid sealed value must also open as nothing.
        QCOMPARE(modEncrypt::DecodePassword(QString(QChar(modEncrypt::kProtectedMarker)) + "!!"), QString());
        QTemporaryDir otherUser;
        // Points the platform at a key path inside a fresh temporary folder, away from the key
        // that sealed stored.
        platform::setUserKeyFile(otherUser.filePath("other.key"));
        QCOMPARE(modEncrypt::DecodePassword(stored), QString());
    }

    // A key file that is damaged, or no file at all, is named with what is wrong with it, and
    // is never read from nor replaced: the passwords sealed with it would be lost.
    void damagedKeyFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fault");
        QTest::newRow("too short") << "short" << "is damaged: it holds 3 bytes, and a key is 32.";
        QTest::newRow("too long") << "long" << "is damaged: it holds 64 bytes, and a key is 32.";
        QTest::newRow("a pipe") << "pipe" << "is not a regular file.";
        QTest::newRow("a link to /dev/zero") << "zero" << "is not a regular file.";
        QTest::newRow("a folder") << "folder" << "is not a regular file.";
        QTest::newRow("a link to nowhere") << "nowhere" << "is not a regular file.";
    }
    void damagedKeyFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fault);
        // Sealing first makes sure a good key existed before it is replaced by the damaged kind
        // below.
        const QString stored = modEncrypt::EncodePassword("secret");
        QVERIFY(!stored.isEmpty());
        const QString key = platform::userKeyFile();
        const QByteArray path = QFile::encodeName(key);
        // The key is removed so that each branch can put its own kind of entry at the same path.
        QVERIFY(QFile::remove(key));
        if (kind == "short" || kind == "long") {
            QFile file(key);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kind == "short" ? QByteArray("abc") : QByteArray(64, 'k'));
        } else if (kind == "pipe") {
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        } else if (kind == "zero") {
            QCOMPARE(::symlink("/dev/zero", path.constData()), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkdir(key));
        } else {
            QCOMPARE(::symlink("missing.key", path.constData()), 0);
        }
        struct stat before {};
        // lstat does not follow links, so for the link rows the link itself is measured; an
        // unchanged inode and size show that the entry was neither replaced nor rewritten.
        QCOMPARE(::lstat(path.constData(), &before), 0);
        const QString message = QString("The password key file \"%1\" %2").arg(key, fault);

        QString error;
        // Both sealing and opening must refuse and report the same message, so neither path reads
        // the file or writes a new key over it.
        QCOMPARE(modEncrypt::EncodePassword("new", &error), QString());
        QCOMPARE(error, message);
        error.clear();
        QCOMPARE(modEncrypt::DecodePassword(stored, &error), QString());
        QCOMPARE(error, message);
        struct stat after {};
        QCOMPARE(::lstat(path.constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_size, before.st_size);
        // Nothing was left beside it.
        QCOMPARE(QFileInfo(key).dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(), 1);
    }

    // A missing key is named when a stored password needs it, and made when a password is
    // sealed; a password that does not open with a sound key blames no file.
    void missingKeyFile()
    {
        // Sealing makes the key; deleting it then leaves a stored password that has no key to open
        // it.
        const QString stored = modEncrypt::EncodePassword("secret");
        QVERIFY(QFile::remove(platform::userKeyFile()));
        QString error;
        QCOMPARE(modEncrypt::DecodePassword(stored, &error), QString());
        QCOMPARE(error, QString("The password key file \"%1\" is missing, so the stored password cannot be opened.")
                            .arg(platform::userKeyFile()));
        error.clear();
        // Sealing with no key file makes a new key without reporting an error.
        const QString again = modEncrypt::EncodePassword("secret", &error);
        QCOMPARE(error, QString());
        QCOMPARE(modEncrypt::DecodePassword(again, &error), QString("secret"));
        // The old value cannot open with the new key, yet error stays empty: the key is present
        // and sound, so no file is blamed.
        QCOMPARE(modEncrypt::DecodePassword(stored, &error), QString());
        QCOMPARE(error, QString());
    }

    // Instances making the key at the same moment end with one key, which opens what each of
    // them sealed.
    void keyMadeOnceAcrossInstances()
    {
        // The "config" folder does not exist yet; the final check expects it and the key in it to
        // be made by the sealing calls.
        QTemporaryDir dir;
        platform::setUserKeyFile(dir.filePath("config/user.key"));
        constexpr int kMakers = 8;
        // Each thread writes only its own slot, so no lock is needed, and an empty optional marks
        // a seal that failed.
        std::vector<std::optional<QByteArray>> sealed(kMakers);
        // Every thread waits at the latch until all kMakers have arrived, so they all try to make
        // the key at the same moment.
        std::latch start(kMakers);
        std::vector<std::thread> makers;
        for (int i = 0; i < kMakers; ++i) {
            // Captures by reference for the shared vector and latch, but i by value, because the
            // loop variable changes while threads run.
            makers.emplace_back([&, i] {
                start.arrive_and_wait();
                sealed[i] = platform::protectForUser("secret " + QByteArray::number(i));
            });
        }
        // Joining before reading sealed is what makes the threads' writes visible here.
        for (std::thread& maker : makers)
            maker.join();
        for (int i = 0; i < kMakers; ++i) {
            QVERIFY(sealed[i]);
            QCOMPARE(platform::unprotectForUser(*sealed[i]), std::optional<QByteArray>("secret " + QByteArray::number(i)));
        }
        // Exactly one file shows that the concurrent makers left no temporary or second key file.
        QCOMPARE(QDir(dir.filePath("config")).entryList(QDir::Files | QDir::Hidden), QStringList({"user.key"}));
    }
};

// A test class declared with Q_OBJECT in a .cpp file needs its generated moc file included after
// the class, as the following line does.
QTEST_MAIN(TestFtpAccounts)
#include "tst_ftpaccounts.moc"
