// Large batari Basic sources as a user feels them: the program's own main window and document
// window against a bare QScintilla editor with Scintilla's own FreeBASIC lexer, which loads the
// file's bytes straight into Scintilla. Every figure is measured in a process of its own (so
// peak memory is that case's alone), several runs alternating the two, and printed as
// min / median / max with the ratio of the medians.
//
//   xvfb-run -a ./editor_bench [--runs N] [--cases open1,jump10,...]
//
// Cases: open1, open10, open50 (open to a shown window; peak memory with open50), jump10,
// jump50 (first Ctrl+End), jump10-block (the same with batari Basic given block comments, so
// every line above must be coloured: a full pass of our lexer against Scintilla's), find10 (Find
// of a text found only at the end), replace10 (Replace All of a frequent word), type10 and
// typeSmall (50 characters typed at the end of 10 MB and of a 10-line file), type10-reader and
// typeSmall-reader (the same with an assistive tool reading the editor: accessibility active,
// the caret and its line read after each event), open-line5, jump-line5, idle-line5 and
// type-line5 (a document of one line of 5 MB: opened, its end reached with Ctrl+End, the
// longest the window then stays unresponsive within 3 s of doing nothing, while the caret
// blinks, and 5 characters typed at its end; the same ending in -line50 for 50 MB, which take
// minutes).
#include <Qsci/qsciscintilla.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <map>

#include "BareEditor.h"
#include "BenchSupport.h"

#include "app/frmDoc.h"
#include "app/frmMain.h"
#include "app/modApp.h"
#include "platform/ProgramFolder.h"
#include "platform/StartupReport.h"
#include "platform/editor/EditorControl.h"
#include "platform/editor/EditorDialogs.h"
#include "platform/editor/EditorGlobals.h"
#include "platform/editor/EditorLexers.h"

namespace {

using B = QsciScintillaBase;

// BENCH_KEYS=n types n characters instead (for a profiler to see the typing).
const int TypedKeys = qEnvironmentVariableIsSet("BENCH_KEYS") ? qEnvironmentVariableIntValue("BENCH_KEYS") : 50;
const char* const FrequentWord = "player0x";

// ---- Sources -----------------------------------------------------------------------------

// One line of statements joined by ":", as a generated or minified source has.
QByteArray generateOneLine(qsizetype target)
{
    const QByteArray statement = "player0x = player0x + 1 : COLUBK = $4A : pfpixel 4 5 on : ";
    QByteArray out;
    out.reserve(target + statement.size());
    while (out.size() < target)
        out += statement;
    out.truncate(target);
    return out;
}

// ---- The two editors under test ----------------------------------------------------------

// What a case needs of an editor: open a file to a shown window, and the widget keys go to.
struct Subject {
    virtual ~Subject() = default;
    virtual void open(const QString& path) = 0;
    virtual QWidget* keyTarget() = 0;
    virtual void find(const QString& text) = 0;
    virtual void replaceAll(const QString& text, const QString& with) = 0;
};

// Shows a window and waits until the window system has shown it and its text was drawn once,
// so the first paint's set-up (fonts, buffers) is part of no figure.
void settle(QWidget* keyTarget);

void showAndWait(QWidget* window, QWidget* keyTarget)
{
    window->show();
    QElapsedTimer waited;
    waited.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) && waited.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    settle(keyTarget);
}

void settle(QWidget* keyTarget)
{
    QApplication::processEvents();
    // Whatever the window system did meanwhile, the text on screen is drawn once more now.
    if (auto* viewport = keyTarget->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport")))
        viewport->repaint();
}

// The find and replace dialogs answered at once, as a user who knows what to type.
class AnsweringDialogs : public platform::EditorDialogs {
public:
    QString text, replacement;
    bool replaced = false;
    std::optional<int> askLine(QWidget*, int, int) override { return std::nullopt; }
    std::optional<platform::FindRequest> askFind(QWidget*, const platform::FindRequest&) override
    {
        return platform::FindRequest{text, false, true, false};
    }
    std::optional<platform::ReplaceRequest> askReplace(QWidget*, const platform::ReplaceRequest&) override
    {
        if (replaced)
            return std::nullopt;
        replaced = true;
        return platform::ReplaceRequest{{text, false, true, false}, replacement,
                                        platform::ReplaceAction::ReplaceAll};
    }
    bool editOptions(QWidget*, platform::EditorOptions&) override { return false; }
    void notFound(QWidget*, const platform::FindRequest&) override {}
};

// The program: its main window, the file opened as the program opens a named file.
class Quenvo : public Subject {
public:
    explicit Quenvo(bool blockComments)
    {
        if (blockComments) {
            platform::LanguageDefinition basic = platform::editorlexers::batariBasicDefinition();
            basic.blockCommentStart = QStringLiteral("/*");
            basic.blockCommentEnd = QStringLiteral("*/");
            platform::EditorGlobals::instance().RegisterLanguageDefinition(QStringLiteral("basic"), basic);
        }
        platform::setProgramFolder(m_folder.path());
        for (const char* folder : {"lang", "temp", "macros", "templates", "plugin", "snippets"})
            QDir(m_folder.path()).mkpath(QString::fromLatin1(folder));
        auto dialogs = std::make_unique<AnsweringDialogs>();
        m_dialogs = dialogs.get();
        platform::setEditorDialogs(std::move(dialogs));
        // Started without a file, the program shows its first, untitled document.
        m_frame = std::make_unique<frmMain>();
        m_frame->SetCommandLine(QByteArray());
        m_frame->Form_Load();
        frmDoc* first = modApp::ActiveDocument();
        showAndWait(m_frame.get(), first ? first->rt->focusProxy() : m_frame.get());
    }
    void open(const QString& path) override
    {
        modApp::OpenDocument(path);
        m_doc = modApp::ActiveDocument();
        if (!m_doc) {
            std::fprintf(stderr, "the document did not open\n");
            std::exit(1);
        }
        m_doc->rt->setFocus();
        settle(keyTarget());
    }
    QWidget* keyTarget() override { return m_doc->rt->focusProxy(); }
    void find(const QString& text) override
    {
        m_dialogs->text = text;
        m_doc->rt->ExecuteEditorCommand(178);
    }
    void replaceAll(const QString& text, const QString& with) override
    {
        m_dialogs->text = text;
        m_dialogs->replacement = with;
        m_doc->rt->ExecuteEditorCommand(169);
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<frmMain> m_frame;
    frmDoc* m_doc = nullptr;
    AnsweringDialogs* m_dialogs = nullptr;
};

// The reference (BareEditor.h).
class BareQScintilla : public Subject {
public:
    BareQScintilla()
    {
        bench::setUpBareEditor(m_sci);
        m_sci.setText(QStringLiteral("rem an empty document"));
        showAndWait(&m_sci, &m_sci);
    }
    void open(const QString& path) override
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            std::exit(1);
        bench::loadIntoBareEditor(m_sci, file.readAll());
        m_sci.setFocus();
        settle(keyTarget());
    }
    QWidget* keyTarget() override { return &m_sci; }
    void find(const QString& text) override { m_sci.findFirst(text, false, true, false, true); }
    void replaceAll(const QString& text, const QString& with) override
    {
        const QByteArray needle = text.toUtf8();
        const QByteArray replacement = with.toUtf8();
        m_sci.SendScintilla(B::SCI_SETSEARCHFLAGS, B::SCFIND_MATCHCASE);
        m_sci.SendScintilla(B::SCI_BEGINUNDOACTION);
        long from = 0;
        for (;;) {
            m_sci.SendScintilla(B::SCI_SETTARGETRANGE, from, m_sci.SendScintilla(B::SCI_GETLENGTH));
            if (m_sci.SendScintilla(B::SCI_SEARCHINTARGET, needle.size(), needle.constData()) < 0)
                break;
            m_sci.SendScintilla(B::SCI_REPLACETARGET, replacement.size(), replacement.constData());
            from = m_sci.SendScintilla(B::SCI_GETTARGETEND);
        }
        m_sci.SendScintilla(B::SCI_ENDUNDOACTION);
    }

private:
    QsciScintilla m_sci;
};

// ---- An assistive tool reading the editor -----------------------------------------------

long g_readerSink = 0;

// After each change of text or caret, read what a screen reader reads: the caret, its line and
// the text's length.
void readLikeAScreenReader(QAccessibleEvent* event)
{
    switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
        break;
    default:
        return;
    }
    QAccessibleInterface* iface = event->accessibleInterface();
    QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
    if (!text)
        return;
    const int caret = text->cursorPosition();
    int start = 0, end = 0;
    g_readerSink += text->textAtOffset(caret, QAccessible::LineBoundary, &start, &end).size();
    g_readerSink += text->textBeforeOffset(caret, QAccessible::CharBoundary, &start, &end).size();
    g_readerSink += text->characterCount();
}

void startReader(QWidget* keyTarget)
{
    QAccessible::installUpdateHandler(&readLikeAScreenReader);
    QAccessible::setActive(true);
    // The tool finds the editor before the user types.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(keyTarget);
    if (iface && iface->textInterface())
        g_readerSink += iface->textInterface()->cursorPosition();
    else
        std::fprintf(stderr, "note: the editor offers no text interface\n");
    QApplication::processEvents();
}

// ---- One case in this process ------------------------------------------------------------

void sendKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

int runCase(const QString& name, const QString& subject, const QString& path)
{
    std::unique_ptr<Subject> s;
    if (subject == QLatin1String("quenvo"))
        s = std::make_unique<Quenvo>(name.endsWith(QLatin1String("-block")));
    else
        s = std::make_unique<BareQScintilla>();
    QElapsedTimer timer;
    double ms = 0;
    if (name.startsWith(QLatin1String("open"))) {
        timer.start();
        s->open(path);
        ms = timer.nsecsElapsed() / 1e6;
    } else {
        s->open(path);
        QWidget* target = s->keyTarget();
        if (name.startsWith(QLatin1String("jump"))) {
            timer.start();
            sendKey(target, Qt::Key_End, Qt::ControlModifier);
            settle(target);
            ms = timer.nsecsElapsed() / 1e6;
        } else if (name.startsWith(QLatin1String("idle"))) {
            sendKey(target, Qt::Key_End, Qt::ControlModifier);
            settle(target);
            // A timer that should fire every 10 ms: the longest gap between two of its ticks is
            // the longest the window could not answer.
            QElapsedTimer idle, gap;
            idle.start();
            gap.start();
            qint64 longest = 0;
            QTimer tick;
            QObject::connect(&tick, &QTimer::timeout, [&] { longest = qMax(longest, gap.restart()); });
            tick.start(10);
            while (idle.elapsed() < 3000)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            ms = double(longest);
        } else if (name.startsWith(QLatin1String("find"))) {
            timer.start();
            s->find(QString::fromLatin1(bench::FindTarget));
            settle(target);
            ms = timer.nsecsElapsed() / 1e6;
        } else if (name.startsWith(QLatin1String("replace"))) {
            timer.start();
            s->replaceAll(QString::fromLatin1(FrequentWord), QStringLiteral("player1x"));
            settle(target);
            ms = timer.nsecsElapsed() / 1e6;
        } else if (name.startsWith(QLatin1String("type"))) {
            sendKey(target, Qt::Key_End, Qt::ControlModifier);
            settle(target);
            if (name.endsWith(QLatin1String("-reader")))
                startReader(target);
            // Each key on a line of megabytes takes long enough that a few tell.
            const int keys = name.contains(QLatin1String("-line")) ? qMin(TypedKeys, 5) : TypedKeys;
            timer.start();
            for (int i = 0; i < keys; ++i) {
                const QChar c = QLatin1Char(char('a' + i % 26));
                sendKey(target, Qt::Key(Qt::Key_A + i % 26), Qt::NoModifier, QString(c));
                QApplication::processEvents();
            }
            ms = timer.nsecsElapsed() / 1e6 / keys;   // per keystroke
        }
    }
    std::printf("RESULT %.3f %ld\n", ms, platform::peakResidentKibibytes());
    std::fflush(stdout);
    // The windows go away with the process: their teardown is no part of any figure.
    std::_Exit(0);
}

// ---- The driver --------------------------------------------------------------------------


bool runChild(const QString& program, const QString& name, const QString& subject,
              const QString& path, double* ms, double* mib)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {QStringLiteral("--case"), name, subject, path});
    if (!child.waitForFinished(600000))
        return false;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("RESULT "))
            continue;
        const QList<QByteArray> parts = line.split(' ');
        *ms = parts.value(1).toDouble();
        *mib = parts.value(2).toDouble() / 1024.0;
        return true;
    }
    return false;
}

QString fileFor(const QString& name, const QMap<QString, QString>& files)
{
    if (name.contains(QLatin1String("Small")))
        return files.value(QStringLiteral("small"));
    if (name.endsWith(QLatin1String("-line50")))
        return files.value(QStringLiteral("line50"));
    if (name.endsWith(QLatin1String("-line5")))
        return files.value(QStringLiteral("line5"));
    for (const char* size : {"50", "10", "1"})
        if (name.contains(QLatin1String(size)))
            return files.value(QString::fromLatin1(size));
    return {};
}

int drive(const QString& program, int runs, const QStringList& cases)
{
    QTemporaryDir dir;
    QMap<QString, QString> files;
    for (int mb : {1, 10, 50}) {
        const QString path = dir.filePath(QStringLiteral("big%1.bas").arg(mb));
        bench::writeFile(path, bench::generateSource(qsizetype(mb) * 1024 * 1024));
        files.insert(QString::number(mb), path);
    }
    for (int mb : {5, 50}) {
        const QString key = QStringLiteral("line%1").arg(mb);
        if (std::any_of(cases.begin(), cases.end(), [&](const QString& c) { return c.endsWith(QLatin1Char('-') + key); })) {
            const QString path = dir.filePath(key + QStringLiteral(".bas"));
            bench::writeFile(path, generateOneLine(qsizetype(mb) * 1024 * 1024));
            files.insert(key, path);
        }
    }
    const QString small = dir.filePath(QStringLiteral("small.bas"));
    bench::writeFile(small, bench::generateSource(200));
    files.insert(QStringLiteral("small"), small);

    const QStringList subjects = {QStringLiteral("quenvo"), QStringLiteral("bare")};
    std::map<std::pair<QString, QString>, bench::Figures> times, memory;
    for (int run = 0; run < runs; ++run) {
        for (const QString& name : cases) {
            // Alternate which goes first, so neither always meets a warm or cold cache.
            for (int k = 0; k < 2; ++k) {
                const QString& subject = subjects[(run + k) % 2];
                double ms = 0, mib = 0;
                if (!runChild(program, name, subject, fileFor(name, files), &ms, &mib)) {
                    std::fprintf(stderr, "%s %s failed\n", qPrintable(name), qPrintable(subject));
                    continue;
                }
                times[{name, subject}].values.append(ms);
                memory[{name, subject}].values.append(mib);
            }
        }
        std::fprintf(stderr, "run %d of %d done\n", run + 1, runs);
    }

    std::printf("%d runs each, min / median / max; ratio = Quenvo median / reference median\n", runs);
    std::printf("%-18s %-30s %-30s %s\n", "case", "Quenvo", "bare QScintilla", "ratio");
    auto row = [&](const QString& label, const bench::Figures& q, const bench::Figures& b, const char* unit) {
        const double ratio = b.median() > 0 ? q.median() / b.median() : 0;
        std::printf("%-18s %-30s %-30s %.2f\n", qPrintable(label), qPrintable(bench::figureText(q, unit)),
                    qPrintable(bench::figureText(b, unit)), ratio);
    };
    for (const QString& name : cases) {
        const char* unit = name.startsWith(QLatin1String("type")) ? "ms/key"
                           : name.startsWith(QLatin1String("idle")) ? "ms stall" : "ms";
        row(name, times[{name, subjects[0]}], times[{name, subjects[1]}], unit);
    }
    for (const QString& name : cases)
        if (name.startsWith(QLatin1String("open")))
            row(name + QStringLiteral(" peak"), memory[{name, subjects[0]}], memory[{name, subjects[1]}], "MiB");
    // Typing at the end of a large text against typing in a small one, in the program alone.
    for (const QString& suffix : {QString(), QStringLiteral("-reader")}) {
        const auto large = times.find({QStringLiteral("type10") + suffix, subjects[0]});
        const auto smallText = times.find({QStringLiteral("typeSmall") + suffix, subjects[0]});
        if (large != times.end() && smallText != times.end() && smallText->second.median() > 0)
            std::printf("Quenvo typing%s, 10 MB / 10 lines: %.2f\n", qPrintable(suffix),
                        large->second.median() / smallText->second.median());
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (args.value(0) == QLatin1String("--case")) {
        // The configuration folder of a case is its own, so no settings of the user are read.
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        QApplication app(argc, argv);
        return runCase(args.value(1), args.value(2), args.value(3));
    }
    QCoreApplication app(argc, argv);
    int runs = 5;
    QStringList cases = {"open1", "open10", "open50", "jump10", "jump50", "jump10-block", "find10", "replace10",
                         "type10", "typeSmall", "type10-reader", "typeSmall-reader", "open-line5",
                         "jump-line5", "idle-line5", "type-line5"};
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs"))
            runs = qMax(1, args.value(++i).toInt());
        else if (args[i] == QLatin1String("--cases"))
            cases = args.value(++i).split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    return drive(QCoreApplication::applicationFilePath(), runs, cases);
}
