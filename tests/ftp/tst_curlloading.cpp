// libcurl, loaded when the FTP client first connects: the library files tried in turn, the
// version they must have, and what the user is told when none serves or one refuses an
// option, at the FTP browser's Browse and in the upload window.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "ftp/frmFTP.h"
#include "ftp/frmUpload.h"
#include "ftp/wininet.h"
#include "platform/CurlLibrary.h"
#include "support/FakePlatform.h"
#include "support/FtpServerFixture.h"

using platform::MsgAnswer;

namespace {

const QString kMissing = QStringLiteral("libquenvo-no-such-curl.so.4");
const QString kOld = QStringLiteral(QUENVO_OLD_CURL);
const QString kRefusing = QStringLiteral(QUENVO_REFUSING_CURL);
const QString kGnuTls = QStringLiteral("libcurl-gnutls.so.4");

QString needs(const QStringList& names, const QString& found)
{
    return QStringLiteral("The FTP client needs libcurl 7.85 or newer (%1); %2")
        .arg(names.join(QStringLiteral(" or ")), found);
}

} // namespace

class TestCurlLoading : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedFakePlatform> m_fake;
    std::unique_ptr<FtpServerFixture> m_server;

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const AskedMessage& m : m_fake->prompter().messages)
            texts << m.text;
        return texts;
    }

private slots:
    void initTestCase() { m_server = std::make_unique<FtpServerFixture>(); }
    void cleanupTestCase() { m_server.reset(); }
    void init()
    {
        m_fake = std::make_unique<ScopedFakePlatform>();
        if (!m_server->isRunning())
            QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_server->clear();
        m_server->put("game.bas", "10 rem\n");
        m_server->writeAccount("home");
    }
    void cleanup()
    {
        wininet::Disconnect();
        platform::curl::useLibraries(platform::curl::defaultLibraryNames());
        m_fake.reset();
    }

    // The OpenSSL build of the system's libcurl first, then its GnuTLS build.
    void libraryFiles()
    {
        QCOMPARE(platform::curl::defaultLibraryNames(), QStringList({"libcurl.so.4", "libcurl-gnutls.so.4"}));
    }

    // Browse with the loader given these library files: it connects with the first that serves,
    // or says which library and which version the FTP client needs, or which option the
    // library refused, and connects nothing.
    void browse_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("used");    // the file connected with
        QTest::addColumn<QString>("reason");  // "" when the browser connects
        QTest::newRow("the system's libraries") << platform::curl::defaultLibraryNames() << "libcurl.so.4" << "";
        QTest::newRow("the GnuTLS build when the other is missing")
            << QStringList{kMissing, kGnuTls} << kGnuTls << "";
        QTest::newRow("the GnuTLS build after one too old") << QStringList{kOld, kGnuTls} << kGnuTls << "";
        QTest::newRow("missing") << QStringList{kMissing} << "" << needs({kMissing}, "none could be loaded.");
        QTest::newRow("too old") << QStringList{kOld, kMissing} << ""
                                 << needs({kOld, kMissing}, "found libcurl 7.74.0.");
        QTest::newRow("an option refused")
            << QStringList{kRefusing} << ""
            << QStringLiteral("libcurl 7.88.1 (%1) refused the option CURLOPT_PROTOCOLS_STR (curl error 48).")
                   .arg(kRefusing);
    }
    void browse()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, used);
        QFETCH(QString, reason);
        platform::curl::useLibraries(names);
        frmFTP w;
        if (!reason.isEmpty())
            m_fake->prompter().answer(MsgAnswer::Ok);
        QTest::mouseClick(w.cmdConnect, Qt::LeftButton);
        if (reason.isEmpty()) {
            QVERIFY2(messageTexts().isEmpty(), qPrintable(messageTexts().join('\n')));
            QVERIFY(wininet::IsConnected());
            QCOMPARE(w.lstMain->topLevelItemCount(), 2);
            QCOMPARE(w.lstMain->topLevelItem(1)->text(0), QString("game.bas"));
            QVERIFY2(platform::curl::inUse().endsWith(" (" + used + ")"), qPrintable(platform::curl::inUse()));
            return;
        }
        QCOMPARE(messageTexts(), QStringList({"Unable to connect.\n" + reason}));
        QCOMPARE(m_fake->prompter().messages.first().title, QString("Error"));
        QVERIFY(!wininet::IsConnected());
        QCOMPARE(w.lstMain->topLevelItemCount(), 0);
        QVERIFY(!w.ToolbarButton("refresh")->isEnabled());
    }

    // Saving a document back to its server reports the library in its error report.
    void upload()
    {
        platform::curl::useLibraries({kOld});
        frmUpload w;
        w.cboAccount->setEditText("home");
        m_fake->prompter().answer(MsgAnswer::Ok);
        QString text = "a = 1\n";
        QVERIFY(!w.PutFile("game.bas", text, "/"));
        QCOMPARE(messageTexts(),
                 QStringList({"Put File error code: 126 Message: " + needs({kOld}, "found libcurl 7.74.0.")}));
        QCOMPARE(m_server->get("game.bas"), QByteArray("10 rem\n"));
    }
};

QTEST_MAIN(TestCurlLoading)
#include "tst_curlloading.moc"
