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

#include <functional>
#include <optional>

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
// hears, from any program, and asks the object that told it for its text.
class ScreenReader : public QObject {
    Q_OBJECT
public:
    struct Heard {
        QString detail;   // "insert" or "delete"
        int offset;
        int length;       // of the whole change, in the text interface's characters
        QString text;     // what the signal carries of it
        QString sender;   // the program's name on the bus
        QString path;     // the object's
    };
    QList<Heard> heard;
    bool registered = false;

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

    // Waits to hear a change that matches, or one at an offset, of this length or with this
    // text: the last such. Nothing when none is heard in time.
    std::optional<Heard> waitToHear(const std::function<bool(const Heard&)>& matches) const
    {
        std::optional<Heard> found;
        const auto heardIt = [&] {
            for (const Heard& h : heard)
                if (matches(h))
                    found = h;
            return found.has_value();
        };
        return QTest::qWaitFor(heardIt, 60000) ? found : std::nullopt;
    }
    std::optional<Heard> waitToHear(const QString& detail, int offset, int length)
    {
        return waitToHear(
            [&](const Heard& h) { return h.detail == detail && h.offset == offset && h.length == length; });
    }
    std::optional<Heard> waitToHear(const QString& detail, int offset, const QString& text)
    {
        return waitToHear([&](const Heard& h) {
            return h.detail == detail && h.offset == offset && h.length == text.size() && h.text == text;
        });
    }

    // The lengths of the changes heard at an offset, for a failure's message.
    QString lengthsHeard(const QString& detail, int offset) const
    {
        QStringList lengths;
        for (const Heard& h : heard)
            if (h.detail == detail && h.offset == offset)
                lengths << QString::number(h.length);
        return lengths.isEmpty() ? QStringLiteral("nothing") : lengths.join(", ");
    }

    // Asks the object that told a change a question of its text interface, as a reader reading
    // on does, and returns the answer's values: none when no answer came.
    QList<QVariant> ask(const Heard& teller, const QString& method, const QList<QVariant>& arguments)
    {
        QDBusMessage question = QDBusMessage::createMethodCall(teller.sender, teller.path,
                                                               QStringLiteral("org.a11y.atspi.Text"), method);
        question.setArguments(arguments);
        // The program answers in this process: its event loop runs while the answer is awaited.
        const QDBusPendingCall call = bus.asyncCall(question, 60000);
        if (!QTest::qWaitFor([&] { return call.isFinished(); }, 90000) || call.isError())
            return {};
        return call.reply().arguments();
    }

private slots:
    void textChanged(const QDBusMessage& message)
    {
        const QList<QVariant> args = message.arguments();
        if (args.size() < 4)
            return;
        heard.append({args[0].toString(), args[1].toInt(), args[2].toInt(),
                      qvariant_cast<QDBusVariant>(args[3]).variant().toString(), message.service(), message.path()});
    }

private:
    QDBusConnection bus;
};

// First of all, the process set up as main() sets it up.
struct ProcessSetUp {
    ProcessSetUp() { platform::setUpProcess(); }
};

// The program on a desktop, loaded, with a reader listening.
struct ProgramOnTheBus : ProcessSetUp {
    // In the test's own process: starts a desktop, runs the current test function again in a
    // child on it and gives nothing. In that child: the program once it is on the bus, or
    // nothing and a failure.
    static std::unique_ptr<ProgramOnTheBus> inAChildOnADesktop();

    ScreenReader reader{qEnvironmentVariable(ReaderBusVariable)};
    MainWindowFixture f;
};

std::unique_ptr<ProgramOnTheBus> ProgramOnTheBus::inAChildOnADesktop()
{
    if (!TestSupport::inRerunChild()) {
        AccessibilityDesktop desktop;
        if (!desktop.whyNot.isEmpty())
            QTest::qSkip(qPrintable("No accessibility bus could be started here: " + desktop.whyNot), __FILE__,
                         __LINE__);
        else
            TestSupport::rerunInChild({.environment = desktop.programEnvironment(), .timeoutMs = 180000});
        return nullptr;
    }
    auto program = std::make_unique<ProgramOnTheBus>();
    if (!program->reader.registered) {
        QTest::qFail("the reader could not register with the AT-SPI registry", __FILE__, __LINE__);
        return nullptr;
    }
    program->f.load();
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 60000)) {
        QTest::qFail("the program did not come on the bus", __FILE__, __LINE__);
        return nullptr;
    }
    return program;
}

constexpr int Bound = int(platform::editoraccessible::LongestAnnouncement);
constexpr quint32 AtspiLineBoundary = 5;   // ATSPI_TEXT_BOUNDARY_LINE_START

// A program whose one long line holds more than the largest message the accessibility bus
// carries (128 MiB), after a window's worth of short lines (the editor takes minutes to lay out
// such a line to show it) and before one more: plain ASCII, so offsets are bytes.
struct LongLineProgram {
    QByteArray head;
    static constexpr qint64 LongLineBytes = (qint64(128) << 20) + (1 << 20);
    static constexpr char Tail[] = "\n  drawscreen\n";

    LongLineProgram()
    {
        for (int line = 0; line < 100; ++line)
            head += "  rem short line " + QByteArray::number(line) + "\n";
    }
    int longLineStart() const { return int(head.size()); }
    int lastLineStart() const { return int(head.size() + LongLineBytes + 1); }
    int size() const { return int(head.size() + LongLineBytes + sizeof(Tail) - 1); }

    bool write(const QString& path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(head) < 0)
            return false;
        QByteArray block;
        while (block.size() < (1 << 20))
            block += "  a long comment";
        for (qint64 left = LongLineBytes; left > 0; left -= block.size())
            if (file.write(block.constData(), qMin<qint64>(left, block.size())) < 0)
                return false;
        return file.write(Tail) >= 0;
    }

    // Opens the program through File > Open, as the frame's second document.
    frmDoc* open(MainWindowFixture& f) const
    {
        const QString path = QDir(f.fake().scratchFolder()).filePath("large.bas");
        if (!write(path))
            return nullptr;
        f.fake().fileDialogs().answer(path);
        f.frame().open_Click();
        QFile::remove(path);
        return f.fake().prompter().messages.isEmpty() ? f.doc(2) : nullptr;
    }
};

QAccessibleTextInterface* textOf(frmDoc* doc)
{
    return QAccessible::queryAccessibleInterface(probe::keyTarget(*doc->rt))->textInterface();
}

} // namespace

class TestEditorAccessible : public QObject {
    Q_OBJECT
private slots:
    void aReaderHearsTheTrueLengthOfLargeEditsAndTheProgramStaysOnTheBus();
    void aReaderReadsALineLongerThanTheBusCarriesAndTheProgramStaysOnTheBus();
    void answersOfTheTextInterfaceAreBounded_data();
    void answersOfTheTextInterfaceAreBounded();
};

// The accessibility bus carries no message over 128 MiB: a file larger than that, announced
// whole as one text change, dropped the program from the bus, and no reader heard of it again.
// Each large change is heard by its beginning, with its true length (not its beginning's).
void TestEditorAccessible::aReaderHearsTheTrueLengthOfLargeEditsAndTheProgramStaysOnTheBus()
{
    const std::unique_ptr<ProgramOnTheBus> program = ProgramOnTheBus::inAChildOnADesktop();
    if (!program)
        return;
    ScreenReader& reader = program->reader;
    MainWindowFixture& f = program->f;
    // The reader hears what is typed.
    MainWindowFixture::edit(f.doc(1), "a");
    QVERIFY(reader.waitToHear("insert", 0, "a"));

    // Edit > Paste of a block longer than one announcement.
    QAccessibleTextInterface* first = textOf(f.doc(1));
    QString block;
    for (int line = 0; block.size() <= 3 * Bound; ++line)
        block += "  rem pasted line " + QString::number(line) + "\r\n";
    const int before = first->characterCount();
    f.fake().clipboard().contents = block;
    f.frame().action("paste")->trigger();
    const int pasted = first->characterCount() - before;
    QVERIFY(pasted > 2 * Bound);
    const std::optional<ScreenReader::Heard> paste = reader.waitToHear("insert", 1, pasted);
    QVERIFY2(paste, qPrintable(QString("a paste of %1 characters was heard as %2")
                                   .arg(pasted)
                                   .arg(reader.lengthsHeard("insert", 1))));
    QCOMPARE(paste->text, first->text(1, 1 + Bound));

    // File > Open of a file larger than the bus carries.
    const LongLineProgram longLines;
    frmDoc* doc = longLines.open(f);
    QVERIFY(doc);
    QAccessibleTextInterface* text = textOf(doc);
    QCOMPARE(text->characterCount(), longLines.size());
    const std::optional<ScreenReader::Heard> load = reader.waitToHear("insert", 0, longLines.size());
    QVERIFY2(load, qPrintable(QString("a file of %1 characters was heard as %2")
                                  .arg(longLines.size())
                                  .arg(reader.lengthsHeard("insert", 0))));
    QCOMPARE(load->text, text->text(0, Bound));

    // Still on the bus: the reader hears the next key, from the object that told of the file.
    MainWindowFixture::edit(doc, "b");
    const std::optional<ScreenReader::Heard> key = reader.waitToHear("insert", 0, "b");
    QVERIFY2(key, "the reader heard nothing of the program after the file opened");
    QCOMPARE(key->sender, load->sender);
    QCOMPARE(key->path, load->path);

    // Edit > Select All, Edit > Delete: the whole text goes.
    f.frame().action("selectall")->trigger();
    f.frame().action("delete")->trigger();
    QCOMPARE(text->characterCount(), 0);
    const std::optional<ScreenReader::Heard> deletion = reader.waitToHear("delete", 0, longLines.size() + 1);
    QVERIFY2(deletion, qPrintable(QString("a deletion of %1 characters was heard as %2")
                                      .arg(longLines.size() + 1)
                                      .arg(reader.lengthsHeard("delete", 0))));
    QCOMPARE(deletion->text, "b" + load->text.left(Bound - 1));
    for (const ScreenReader::Heard& heard : reader.heard)
        QVERIFY(heard.text.size() <= Bound);
}

// A reader asking for a line over 128 MiB had an answer the bus could not carry, and the bus
// dropped the program for the rest of the session. An answer carries the line's beginning,
// with offsets that say where it lies; a reader wanting more asks on from its end.
void TestEditorAccessible::aReaderReadsALineLongerThanTheBusCarriesAndTheProgramStaysOnTheBus()
{
    const std::unique_ptr<ProgramOnTheBus> program = ProgramOnTheBus::inAChildOnADesktop();
    if (!program)
        return;
    const LongLineProgram longLines;
    frmDoc* doc = longLines.open(program->f);
    QVERIFY(doc);
    QAccessibleTextInterface* text = textOf(doc);
    // The reader hears of the file from its editor, and asks that editor.
    const QString start = text->text(0, Bound);
    const std::optional<ScreenReader::Heard> load = program->reader.waitToHear(
        [&](const ScreenReader::Heard& h) { return h.detail == "insert" && h.offset == 0 && h.text == start; });
    QVERIFY2(load, "the file was not heard");

    const int longLine = longLines.longLineStart();
    const struct {
        const char* method;
        int offset;
    } questions[] = {
        {"GetTextAtOffset", longLine + int(LongLineProgram::LongLineBytes / 2)},
        {"GetTextAfterOffset", longLine - 1},
        {"GetTextBeforeOffset", longLines.lastLineStart()},
    };
    for (const auto& question : questions) {
        const QList<QVariant> answer =
            program->reader.ask(*load, question.method, {question.offset, AtspiLineBoundary});
        QVERIFY2(answer.size() == 3, qPrintable(QString("no answer to %1").arg(question.method)));
        const QString got = answer[0].toString();
        QCOMPARE(got.size(), Bound);
        QCOMPARE(answer[1].toInt(), longLine);
        QCOMPARE(answer[2].toInt(), longLine + Bound);
        QCOMPARE(got, text->text(longLine, longLine + Bound));
    }
    const QList<QVariant> whole = program->reader.ask(*load, "GetText", {0, -1});
    QVERIFY2(whole.size() == 1, "no answer to GetText");
    QCOMPARE(whole[0].toString(), text->text(0, Bound));

    // Still on the bus: the reader hears the next key.
    MainWindowFixture::edit(doc, "b");
    QVERIFY2(program->reader.waitToHear("insert", 0, "b"), "the reader heard nothing of the program after it asked");
}

// What one answer of the text interface carries: at most the bound's worth of a range, a line,
// a word or a character (its beginning, cut at a character's end), with the offsets where the
// text given lies.
void TestEditorAccessible::answersOfTheTextInterfaceAreBounded_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("question");   // "range" (offset to end), "at", "before" or "after"
    QTest::addColumn<int>("boundary");       // a QAccessible::TextBoundaryType
    QTest::addColumn<int>("offset");         // of the question (a range's start)
    QTest::addColumn<int>("end");            // of a range asked for
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("answerStart");    // the answer's offsets, for a line, word or character
    QTest::addColumn<int>("answerEnd");
    const QByteArray e2 = "\xC3\xA9", e4 = "\xF0\x9F\x98\x80";   // two and four bytes
    const QString emoji = QString::fromUtf8(e4);
    const QByteArray tail = "\n  drawscreen\n";
    const int line = QAccessible::LineBoundary, word = QAccessible::WordBoundary, character = QAccessible::CharBoundary;
    const QByteArray threeLines = "short\n" + QByteArray(3 * Bound, 'x') + "\nlast\n";
    const int second = 6, third = second + 3 * Bound + 1;
    const QString cut(Bound, 'x');

    QTest::newRow("a range longer than the bound")
        << threeLines << "range" << 0 << 0 << third << "short\n" + cut.left(Bound - 6) << -1 << -1;
    QTest::newRow("a range within the bound")
        << threeLines << "range" << 0 << third << third + 5 << QString("last\n") << -1 << -1;
    QTest::newRow("a two-byte character across the bound")
        << QByteArray(Bound - 1, 'a') + e2 + tail << "range" << 0 << 0 << Bound + 20 << QString(Bound - 1, 'a') << -1
        << -1;
    QTest::newRow("a four-byte character across the bound")
        << QByteArray(Bound - 2, 'a') + e4 + tail << "range" << 0 << 0 << Bound + 20 << QString(Bound - 2, 'a') << -1
        << -1;
    QTest::newRow("a four-byte character ending at the bound")
        << QByteArray(Bound - 4, 'a') + e4 + tail << "range" << 0 << 0 << Bound + 20
        << QString(Bound - 4, 'a') + emoji << -1 << -1;
    QTest::newRow("the line at an offset, longer than the bound")
        << threeLines << "at" << line << second + 2 * Bound << 0 << cut << second << second + Bound;
    QTest::newRow("the line at an offset, whole with its line end")
        << threeLines << "at" << line << 2 << 0 << QString("short\n") << 0 << second;
    QTest::newRow("the line after a short one")
        << threeLines << "after" << line << 2 << 0 << cut << second << second + Bound;
    QTest::newRow("the line after a long one, asked from past the bound")
        << threeLines << "after" << line << second + 2 * Bound << 0 << QString("last\n") << third << third + 5;
    QTest::newRow("the line before the last")
        << threeLines << "before" << line << third << 0 << cut << second << second + Bound;
    QByteArray words;
    while (words.size() < 3 * Bound)
        words += "a word ";
    const int deepWord = 6 + 7 * (Bound / 7) + 2;
    QTest::newRow("a word far into a long line")
        << "short\n" + words + tail << "at" << word << deepWord + 1 << 0 << QString("word") << deepWord << deepWord + 4;
    const int deepEmoji = 6 + 2 * Bound;
    QTest::newRow("a character of two units far into a long line")
        << "short\n" + QByteArray(2 * Bound, 'a') + e4 + tail << "at" << character << deepEmoji << 0 << emoji
        << deepEmoji << deepEmoji + 2;
}

void TestEditorAccessible::answersOfTheTextInterfaceAreBounded()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, question);
    QFETCH(int, boundary);
    QFETCH(int, offset);
    QFETCH(int, end);
    QFETCH(QString, answer);
    QFETCH(int, answerStart);
    QFETCH(int, answerEnd);
    platform::EditorControl e;
    e.resize(400, 300);
    e.show();
    e.SetText(QString::fromUtf8(document));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(probe::keyTarget(e))->textInterface();
    QVERIFY(text);
    const auto type = QAccessible::TextBoundaryType(boundary);
    int start = -1, stop = -1;
    const QString got = question == "range"   ? text->text(offset, end)
                        : question == "at"    ? text->textAtOffset(offset, type, &start, &stop)
                        : question == "after" ? text->textAfterOffset(offset, type, &start, &stop)
                                              : text->textBeforeOffset(offset, type, &start, &stop);
    QCOMPARE(got.size(), answer.size());
    QCOMPARE(got, answer);
    QCOMPARE(start, answerStart);
    QCOMPARE(stop, answerEnd);
}

QTEST_MAIN(TestEditorAccessible)
#include "tst_editoraccessible.moc"
