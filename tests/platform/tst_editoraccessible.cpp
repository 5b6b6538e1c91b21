// What a screen reader hears of the editor over the desktop's accessibility bus: a private
// session bus, the AT-SPI bus and registry on it, a display for the program (Qt's offscreen
// platform has no accessibility bridge) and a reader registered for text changes.
#include <QAccessible>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "platform/ProcessSetUp.h"
#include "platform/editor/EditorAccessible.h"
#include "platform/editor/EditorControl.h"
#include "platform/editor/EditorProbe.h"
#include "support/MainWindowFixture.h"
#include "support/TestSupport.h"

namespace probe = platform::editorprobe;

namespace {

constexpr char ReaderBusVariable[] = "QUENVO_TEST_ACCESSIBILITY_BUS";

// The desktop an assistive tool runs in, made for one test and ended with it: a display, a
// session bus and the accessibility bus its launcher starts with the AT-SPI registry.
class AccessibilityDesktop {
public:
    AccessibilityDesktop();
    ~AccessibilityDesktop();

    // Empty when the desktop is up, else why it is not.
    QString whyNot;
    // What a program started on this desktop finds in its environment.
    QList<QPair<QString, QString>> programEnvironment() const;

private:
    QString start(const QString& program, const QStringList& arguments, bool readLine = true);
    static QString helper(const char* name);
    QString askBusAddress() const;
    bool waitForRegistry() const;

    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString display;
    QString sessionBus;
    QString accessibilityBus;
    std::vector<std::unique_ptr<QProcess>> processes;
};

AccessibilityDesktop::AccessibilityDesktop()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    const QString launcher = helper("at-spi-bus-launcher");
    const QString registry = helper("at-spi2-registryd");
    if (xvfb.isEmpty() || daemon.isEmpty() || launcher.isEmpty() || registry.isEmpty()) {
        whyNot = "it needs Xvfb (package xvfb), dbus-daemon (dbus), at-spi-bus-launcher and at-spi2-registryd "
                 "(at-spi2-core)";
        return;
    }
    environment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    environment.insert(QStringLiteral("HOME"), dir.path());
    display = start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
    if (display.isEmpty()) {
        whyNot = "Xvfb did not start";
        return;
    }
    display.prepend(QLatin1Char(':'));
    environment.insert(QStringLiteral("DISPLAY"), display);
    sessionBus = start(daemon, {"--session", "--nofork", "--print-address=1",
                                "--address=unix:path=" + dir.filePath("session")});
    if (sessionBus.isEmpty()) {
        whyNot = "the session bus did not start";
        return;
    }
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionBus);
    start(launcher, {"--launch-immediately"}, false);
    accessibilityBus = askBusAddress();
    if (accessibilityBus.isEmpty()) {
        whyNot = "the accessibility bus did not start";
        return;
    }
    // Started here rather than by the bus on first call, so that it ends with the desktop.
    environment.insert(QStringLiteral("AT_SPI_BUS_ADDRESS"), accessibilityBus);
    start(registry, {}, false);
    if (!waitForRegistry())
        whyNot = "the AT-SPI registry did not start";
}

AccessibilityDesktop::~AccessibilityDesktop()
{
    // Last started, first ended: the launcher takes the accessibility bus and its registry
    // with it.
    for (auto it = processes.rbegin(); it != processes.rend(); ++it) {
        (*it)->terminate();
        if (!(*it)->waitForFinished(10000)) {
            (*it)->kill();
            (*it)->waitForFinished(10000);
        }
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));
    QDBusConnection::disconnectFromBus(QStringLiteral("registry"));
}

QList<QPair<QString, QString>> AccessibilityDesktop::programEnvironment() const
{
    return {{"DISPLAY", display},
            // Qt's offscreen platform has no accessibility bridge.
            {"QT_QPA_PLATFORM", "xcb"},
            {"DBUS_SESSION_BUS_ADDRESS", sessionBus},
            {"AT_SPI_BUS_ADDRESS", {}},
            {"XDG_RUNTIME_DIR", dir.path()},
            // No desktop setting says a screen reader is on: the program talks to the bus all
            // the same, as it does for a tool that does not say so.
            {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"},
            {ReaderBusVariable, accessibilityBus}};
}

// Where a distribution keeps a helper program of at-spi2-core.
QString AccessibilityDesktop::helper(const char* name)
{
    for (const char* folder : {"/usr/libexec", "/usr/lib/at-spi2-core", "/usr/lib/at-spi2"}) {
        const QString path = QString::fromLatin1(folder) + QLatin1Char('/') + QString::fromLatin1(name);
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return {};
}

// Starts a program and, when asked, returns the first line it prints (its display, its
// address), empty when it prints none in time.
QString AccessibilityDesktop::start(const QString& program, const QStringList& arguments, bool readLine)
{
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(arguments);
    process->setProcessEnvironment(environment);
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    QProcess* started = process.get();
    processes.push_back(std::move(process));
    if (!started->waitForStarted(30000) || !readLine)
        return {};
    const QDeadlineTimer deadline(30000);
    while (!started->canReadLine() && !deadline.hasExpired())
        started->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    return QString::fromLocal8Bit(started->readLine()).trimmed();
}

// The launcher answers once it has started the accessibility bus.
QString AccessibilityDesktop::askBusAddress() const
{
    QDBusConnection bus = QDBusConnection::connectToBus(sessionBus, QStringLiteral("desktop"));
    QString address;
    const bool answered = QTest::qWaitFor(
        [&] {
            QDBusMessage ask = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                                              "GetAddress");
            ask.setAutoStartService(false);   // the bus would start a launcher of its own
            const QDBusReply<QString> reply = bus.call(ask);
            address = reply.isValid() ? reply.value() : QString();
            return !address.isEmpty();
        },
        30000);
    return answered ? address : QString();
}

bool AccessibilityDesktop::waitForRegistry() const
{
    QDBusConnection bus = QDBusConnection::connectToBus(accessibilityBus, QStringLiteral("registry"));
    return QTest::qWaitFor(
        [&] { return bus.interface()->isServiceRegistered(QStringLiteral("org.a11y.atspi.Registry")).value(); },
        30000);
}

// A screen reader: registered with the AT-SPI registry for text changes, it notes every one it
// hears, from any program.
class ScreenReader : public QObject {
    Q_OBJECT
public:
    struct Heard {
        QString detail;   // "insert" or "delete"
        int offset;
        QString text;
    };
    QList<Heard> heard;

    explicit ScreenReader(const QString& address)
        : bus(QDBusConnection::connectToBus(address, QStringLiteral("reader")))
    {
        bus.connect({}, {}, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("TextChanged"), this,
                    SLOT(textChanged(QDBusMessage)));
        QDBusMessage subscribe = QDBusMessage::createMethodCall("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                                                                "org.a11y.atspi.Registry", "RegisterEvent");
        subscribe << QStringLiteral("object:text-changed") << QStringList() << QString();
        registered = bus.call(subscribe).type() == QDBusMessage::ReplyMessage;
    }
    ~ScreenReader() override { QDBusConnection::disconnectFromBus(QStringLiteral("reader")); }

    bool registered = false;

    bool hasHeard(const QString& detail, int offset, const QString& text) const
    {
        for (const Heard& h : heard)
            if (h.detail == detail && h.offset == offset && h.text == text)
                return true;
        return false;
    }

private slots:
    void textChanged(const QDBusMessage& message)
    {
        const QList<QVariant> args = message.arguments();
        if (args.size() < 4)
            return;
        heard.append({args[0].toString(), args[1].toInt(), qvariant_cast<QDBusVariant>(args[3]).variant().toString()});
    }

private:
    QDBusConnection bus;
};

// Writes a text of this many bytes: numbered lines of plain text.
bool writeLargeFile(const QString& path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block;
    for (int line = 0; block.size() < (1 << 20); ++line)
        block += "rem line " + QByteArray::number(line) + " of a large program\n";
    for (qint64 left = bytes; left > 0; left -= block.size())
        if (file.write(block.constData(), qMin<qint64>(left, block.size())) < 0)
            return false;
    return true;
}

} // namespace

class TestEditorAccessible : public QObject {
    Q_OBJECT
private slots:
    void aReaderHearsALargeFileOpenAndTheProgramStaysOnTheBus();
};

// The accessibility bus carries no message over 128 MiB: a file larger than that, announced
// whole as one text change, dropped the program from the bus, and no reader heard of it again.
void TestEditorAccessible::aReaderHearsALargeFileOpenAndTheProgramStaysOnTheBus()
{
    if (!TestSupport::inRerunChild()) {
        AccessibilityDesktop desktop;
        if (!desktop.whyNot.isEmpty())
            QSKIP(qPrintable("No accessibility bus could be started here: " + desktop.whyNot));
        TestSupport::rerunInChild({.environment = desktop.programEnvironment(), .timeoutMs = 180000});
        return;
    }
    platform::setUpProcess();
    ScreenReader reader(qEnvironmentVariable(ReaderBusVariable));
    QVERIFY2(reader.registered, "the reader could not register with the AT-SPI registry");
    MainWindowFixture f;
    f.load();
    // The program is on the bus, and the reader hears what is typed.
    QVERIFY(QTest::qWaitFor([] { return QAccessible::isActive(); }, 60000));
    MainWindowFixture::edit(f.doc(1), "a");
    QVERIFY(QTest::qWaitFor([&] { return reader.hasHeard("insert", 0, "a"); }, 60000));

    const qint64 size = (qint64(128) << 20) + (1 << 20);
    const QString path = QDir(f.fake().scratchFolder()).filePath("large.bas");
    QVERIFY(writeLargeFile(path, size));
    f.fake().fileDialogs().answer(path);
    f.frame().open_Click();
    QFile::remove(path);
    QVERIFY(f.fake().prompter().messages.isEmpty());
    frmDoc* doc = f.doc(2);
    QVERIFY(doc);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(probe::keyTarget(*doc->rt))->textInterface();
    QCOMPARE(text->characterCount(), int(size));

    // Still on the bus: the reader hears the next key, after the start of the file.
    MainWindowFixture::edit(doc, "b");
    QVERIFY2(QTest::qWaitFor([&] { return reader.hasHeard("insert", 0, "b"); }, 60000),
             "the reader heard nothing of the program after the file opened");
    const QString start = text->text(1, 1 + int(platform::editoraccessible::LongestAnnouncement));
    QVERIFY(reader.hasHeard("insert", 0, start));
    for (const ScreenReader::Heard& heard : reader.heard)
        QVERIFY(heard.text.size() <= platform::editoraccessible::LongestAnnouncement);
}

QTEST_MAIN(TestEditorAccessible)
#include "tst_editoraccessible.moc"
