// What pasting a large text takes, against what the memory check counts for it: texts of lines
// of 2, 12, 29, 80 and 1,000 bytes, pasted into a small batari Basic document (CR LF line ends,
// shown and drawn) through the program's own paste paths: Ctrl+V to the editor's key target and
// Edit > Paste (EditorControl::PasteClipboard), with no screen reader and with one listening.
// Besides the plain paste at the caret: a paste replacing a selection of the small document, a
// block copied as a rectangle, and the text pasted into a document holding it already, replacing
// all of it or at its end.
//
// Each paste runs in a process of its own. Its peak is measured twice, from just before the
// paste: the address space it adds (VmPeak less VmSize before: what an address-space limit
// binds, heap and mappings the allocator keeps aside included) and the resident memory it adds
// (VmHWM less VmRSS: what a memory control group charges). The estimate must be at or above the
// address-space peak in every row; "hid" marks a row whose peak stayed below one the process
// had reached before, so that its peak is a bound only. With --verify each row is pasted again,
// the check told of plenty, under an address-space limit at the estimate: the paste must go in
// whole there.
//
//   ./paste_memory_bench [--mib 4,16,64] [--lines 2,12,29,80,1000] [--heap fresh,aged]
//                        [--kinds plain,selection,rect,whole,append] [--rect-mib 1] [--verify]
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAccessibleEvent>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <malloc.h>
#include <new>
#include <sys/resource.h>

#include "BenchSupport.h"

#include "platform/Platform.h"
#include "platform/Prompter.h"
#include "platform/editor/EditorAccessible.h"
#include "platform/editor/EditorControl.h"
#include "platform/editor/EditorProbe.h"

namespace {

constexpr double MiB = 1024.0 * 1024.0;
const QByteArray SmallDocument = "10 rem saved\r\n20 goto 10\r\n";

// A text of lines of this many bytes, the line feed included, about `bytes` long.
QString linesOf(int length, qint64 bytes)
{
    const QString words = QStringLiteral("  player0x = player0x + 1 : COLUBK = $4A : pfpixel 4 5 on : drawscreen ");
    QString line;
    while (line.size() < length - 1)
        line += words;
    line.truncate(length - 1);
    line += u'\n';
    return line.repeated((bytes + length - 1) / length);
}

// Remembers that the program told the user it ran short of memory, and blocks nothing.
class QuietPrompter : public platform::Prompter {
public:
    bool told = false;
    platform::MsgAnswer message(const QString&, platform::MsgButtons, platform::MsgIcon, const QString&) override
    {
        told = true;
        return platform::MsgAnswer::Ok;
    }
    QString input(const QString&, const QString&, const QString&, int, const QString&) override { return {}; }
};

struct Case {
    QString how;      // "ctrl+v" or "menu"
    QString reader;   // "none" or "reader"
    int length = 0;   // bytes a line
    int mib = 0;      // of text pasted
    // "plain", "selection", "rect", or into a document holding the same text: "whole" (all of it
    // selected) or "append" (at its end)
    QString kind;
    QString heap;     // "fresh" or "aged" (see useHeap)
    int roomMib = 0;  // the address-space limit, over what is mapped before the paste; 0: none

    QStringList arguments() const
    {
        return {how, reader, QString::number(length), QString::number(mib), kind, heap, QString::number(roomMib)};
    }
    static Case from(const QStringList& a)
    {
        return {a[0], a[1], a[2].toInt(), a[3].toInt(), a[4], a[5], a[6].toInt()};
    }
};

// The allocator gives a block of memory its own mapping from a size up that grows, as the
// program frees such blocks, from 128 KiB to 32 MiB; smaller blocks come from the heap, whose
// freed gaps stay mapped. A program that has just started ("fresh") maps every large block on
// its own; one that has loaded and closed large files ("aged") takes blocks up to 32 MiB from
// the heap. The bench fixes one or the other.
void useHeap(const QString& heap)
{
    const bool aged = heap == QLatin1String("aged");
    ::mallopt(M_MMAP_THRESHOLD, aged ? 32 << 20 : 128 << 10);
    ::mallopt(M_TRIM_THRESHOLD, aged ? 64 << 20 : 256 << 10);
}

// The painter fills large areas (a scroll bar that shows once the text is long) with threads it
// starts on first use and keeps a while, each reserving a stack: started here, beforehand, so
// that the figures are the paste's own.
void startPaintingThreads()
{
    QImage image(200, 2000, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 200, 0);
    gradient.setColorAt(0, Qt::gray);
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(image.rect(), gradient);
}

// In the child: pastes and prints "<lines added> <estimate> <address space added> <resident
// added> <hidden> <outcome>", the figures in bytes.
int pasteOnce(const Case& c, const QString& folder)
{
    auto* prompter = new QuietPrompter;
    platform::setPrompter(std::unique_ptr<platform::Prompter>(prompter));
    const QString text = linesOf(c.length, qint64(c.mib) << 20);
    const QString path = QDir(folder).filePath(QStringLiteral("game.bas"));
    {
        QString document = QString::fromLatin1(SmallDocument);
        if (c.kind == QLatin1String("whole") || c.kind == QLatin1String("append")) {
            document = text;
            document.replace(u'\n', QLatin1String("\r\n"));
        }
        bench::writeFile(path, document.toUtf8());
    }

    platform::EditorControl editor;
    editor.SetLanguageName(QStringLiteral("basic"));
    editor.resize(880, 440);
    editor.show();
    if (!editor.LoadFromFile(path)) {
        std::fprintf(stderr, "the editor refused %s\n", qPrintable(path));
        return 1;
    }
    QWidget* keys = platform::editorprobe::keyTarget(editor);
    if (c.reader == QLatin1String("reader")) {
        platform::editoraccessible::setListener([](QAccessibleEvent*) {});
        // A tool that listens has read the document already.
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(keys); face && face->textInterface())
            face->textInterface()->characterCount();
    }
    if (c.kind == QLatin1String("selection"))
        platform::editorprobe::select(editor, 0, 1, 0, 3);
    else if (c.kind == QLatin1String("whole"))
        platform::editorprobe::select(editor, 0, 1, editor.LineTotal() - 1, 1);
    else if (c.kind == QLatin1String("append"))
        platform::editorprobe::select(editor, editor.LineTotal() - 1, 1, editor.LineTotal() - 1, 1);
    else
        platform::editorprobe::select(editor, 0, 3, 0, 3);
    QApplication::processEvents();
    editor.repaint();

    auto* data = new QMimeData;
    data->setText(text);
    const bool rectangular = c.kind == QLatin1String("rect");
    if (rectangular)
        data->setData(QStringLiteral("text/x-qscintilla-rectangular"), QByteArray());
    QGuiApplication::clipboard()->setMimeData(data);

    const qint64 linesBefore = editor.LineTotal();
    const bool large = c.kind == QLatin1String("whole") || c.kind == QLatin1String("append");
    const QString small = large ? QString() : editor.Text();
    // The check's own figure, for the text as it comes off the clipboard (ASCII: its UTF-8 is
    // its Latin-1, which takes no more room than it needs).
    const qint64 estimate = platform::editorprobe::pastingBytes(editor, text.toLatin1(), rectangular);
    startPaintingThreads();
    useHeap(c.heap);

    const qint64 mappedBefore = bench::statusBytes("VmSize");
    const qint64 peakBefore = bench::statusBytes("VmPeak");
    const qint64 residentBefore = bench::statusBytes("VmRSS");
    bench::resetResidentPeak();
    rlimit old{};
    ::getrlimit(RLIMIT_AS, &old);
    if (c.roomMib > 0) {
        platform::editorprobe::setAvailableMemory(qint64(1) << 40);   // past the check
        rlimit limit = old;
        limit.rlim_cur = rlim_t(mappedBefore + (qint64(c.roomMib) << 20));
        ::setrlimit(RLIMIT_AS, &limit);
    }
    if (c.how == QLatin1String("menu")) {
        // As the menu runs it: a command that runs short of memory is a step that failed.
        try {
            editor.PasteClipboard();
        } catch (const std::bad_alloc&) {
            prompter->told = true;
        }
    } else {
        QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
    }
    QApplication::processEvents();
    editor.repaint();
    ::setrlimit(RLIMIT_AS, &old);
    const qint64 peak = bench::statusBytes("VmPeak");
    const qint64 resident = bench::statusBytes("VmHWM") - residentBefore;

    const bool unchanged = editor.LineTotal() == linesBefore && (small.isEmpty() || editor.Text() == small);
    const char* outcome = !prompter->told ? "whole" : unchanged ? "refused" : "PARTIAL";
    std::printf("%lld %lld %lld %lld %d %s\n", static_cast<long long>(editor.LineTotal() - linesBefore),
                static_cast<long long>(estimate), static_cast<long long>(peak - mappedBefore),
                static_cast<long long>(resident), peak <= peakBefore ? 1 : 0, outcome);
    return 0;
}

// Runs a case in a child; its figures, or one word saying how it ended when it did not end well.
QList<QByteArray> runCase(const Case& c, const QString& folder)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + c.arguments()
                                                             + QStringList{folder});
    child.waitForFinished(-1);
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (child.exitStatus() != QProcess::NormalExit)
        return {"CRASHED"};
    if (child.exitCode() != 0 || figures.size() != 6) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(c.arguments().join(u' ')), child.readAllStandardError().constData());
        return {"FAILED"};
    }
    return figures;
}

QList<int> listOption(const char* name, const QList<int>& fallback)
{
    const QStringList args = QCoreApplication::arguments();
    const qsizetype at = args.indexOf(QLatin1String(name));
    if (at <= 0 || at + 1 >= args.size())
        return fallback;
    QList<int> values;
    for (const QString& v : args[at + 1].split(u','))
        values.append(v.toInt());
    return values;
}

QStringList wordsOption(const char* name, const QStringList& fallback)
{
    const QStringList args = QCoreApplication::arguments();
    const qsizetype at = args.indexOf(QLatin1String(name));
    return at > 0 && at + 1 < args.size() ? args[at + 1].split(u',') : fallback;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the memory tests run the program: one allocation arena, so a thread the program makes
    // reserves none of its own.
    qputenv("MALLOC_ARENA_MAX", "1");
    QApplication app(argc, argv);
    if (const QStringList child = bench::childArguments(8); !child.isEmpty())
        return pasteOnce(Case::from(child), child[7]);
    const QList<int> sizes = listOption("--mib", {4, 16, 64});
    const QList<int> lengths = listOption("--lines", {2, 12, 29, 80, 1000});
    const QStringList heaps = wordsOption("--heap", {QStringLiteral("fresh"), QStringLiteral("aged")});
    const QStringList kinds = wordsOption("--kinds", {QStringLiteral("plain"), QStringLiteral("selection"),
                                                      QStringLiteral("rect"), QStringLiteral("whole"),
                                                      QStringLiteral("append")});
    // A block copied as a rectangle goes in a character at a time, each an edit of its own: it
    // takes over a hundred bytes a byte, and is measured at a size of its own.
    const int rectangleMib = bench::intOption("--rect-mib", 1);
    const bool verify = QCoreApplication::arguments().contains(QLatin1String("--verify"));
    QTemporaryDir dir;

    // A plain paste by every path and at every size; the others by Ctrl+V (Edit > Paste pastes
    // no rectangle), at the smallest size.
    QList<Case> cases;
    for (const QString& kind : kinds) {
        const bool plain = kind == QLatin1String("plain");
        const int smallest = kind == QLatin1String("rect") ? rectangleMib : sizes[0];
        for (int mib : plain ? sizes : QList<int>{smallest})
            for (int length : lengths)
                for (const char* how : {"ctrl+v", "menu"})
                    for (const char* reader : {"none", "reader"})
                        for (const QString& heap : heaps)
                            if (plain || how == QByteArrayView("ctrl+v"))
                                cases.append({QString::fromLatin1(how), QString::fromLatin1(reader), length, mib,
                                              kind, heap, 0});
    }

    std::printf("%-6s %-6s %-9s %-5s %5s %4s %10s %9s %9s %9s %7s %-4s %s\n", "how", "reader", "kind", "heap",
                "line", "MiB", "lines", "estimate", "AS peak", "resident", "above", "hid",
                verify ? "at the estimate" : "");
    for (const Case& c : cases) {
        const QList<QByteArray> figures = runCase(c, dir.path());
        std::printf("%-6s %-6s %-9s %-5s %5d %4d ", qPrintable(c.how), qPrintable(c.reader), qPrintable(c.kind),
                    qPrintable(c.heap), c.length, c.mib);
        if (figures.size() != 6) {
            std::printf("%s\n", figures.value(0).constData());
            continue;
        }
        const double estimate = figures[1].toDouble() / MiB;
        const double peak = figures[2].toDouble() / MiB;
        std::printf("%10lld %9.1f %9.1f %9.1f %6.0f%% %-4s", figures[0].toLongLong(), estimate, peak,
                    figures[3].toDouble() / MiB, 100.0 * (estimate / peak - 1), figures[4] == "1" ? "hid" : "");
        if (verify) {
            Case limited = c;
            limited.roomMib = int(figures[1].toLongLong() >> 20);
            const QList<QByteArray> again = runCase(limited, dir.path());
            std::printf(" %s", again.size() == 6 ? again[5].constData() : again.value(0).constData());
        }
        std::printf("%s\n", estimate < peak ? "  SHORT" : "");
        std::fflush(stdout);
    }
    return 0;
}
