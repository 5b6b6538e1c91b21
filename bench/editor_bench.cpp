// Loads a generated 10 MB batari Basic source into the editor control, shows it, scrolls to its
// end and types 1,000 characters there. Prints the load time, the peak memory and the typing
// time. Run by hand: QT_QPA_PLATFORM=offscreen ./editor_bench
// BENCH_LANG=<name> loads under another language, BENCH_NONUM=1 hides the line numbers,
// BENCH_KEYS=<n> types n characters instead of 1,000.
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

#include "platform/editor/EditorControl.h"

namespace {

QByteArray generateSource(qsizetype target)
{
    const char* const lines[] = {
        "main\r\n",
        "  COLUBK = $4A : COLUPF = %01010101\r\n",
        "  rem move the player with the joystick\r\n",
        "  if joy0left then player0x = player0x - 1 ; left\r\n",
        "  if joy0right then player0x = player0x + 1\r\n",
        "  pfpixel 4 5 on\r\n",
        "  drawscreen\r\n",
        "  goto main\r\n",
    };
    QByteArray out;
    out.reserve(target + 64);
    for (int i = 0; out.size() < target; ++i)
        out += lines[i % 8];
    return out;
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("big.bas");
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(generateSource(10 * 1024 * 1024));
    }
    const long before = peakKilobytes();

    platform::EditorControl editor;
    editor.SetLanguageName(qEnvironmentVariableIsSet("BENCH_LANG") ? qEnvironmentVariable("BENCH_LANG") : QStringLiteral("basic"));
    if (qEnvironmentVariableIsSet("BENCH_NONUM")) editor.SetNumberingOption(false);
    editor.resize(800, 600);
    editor.show();
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    if (!editor.LoadFromFile(path)) {
        std::fprintf(stderr, "load failed\n");
        return 1;
    }
    QApplication::processEvents();
    const qint64 loadMs = timer.elapsed();

    // A language chosen after loading (as the document window does) restyles only what shows.
    timer.restart();
    editor.SetLanguageName(QStringLiteral("c/c++"));
    editor.SetLanguageName(QStringLiteral("basic"));
    QApplication::processEvents();
    const qint64 languageMs = timer.elapsed();

    timer.restart();
    editor.MoveCaret(editor.LineTotal() - 1, 1);
    QApplication::processEvents();
    const qint64 scrollMs = timer.elapsed();

    QsciScintilla* sci = editor.scintilla();
    timer.restart();
    for (int i = 0; i < (qEnvironmentVariableIsSet("BENCH_KEYS") ? qEnvironmentVariableIntValue("BENCH_KEYS") : 1000); ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(sci, &press);
        QApplication::processEvents();
    }
    const qint64 typeMs = timer.elapsed();

    std::printf("lines:                   %d\n", editor.LineTotal());
    std::printf("load (10 MB):            %lld ms\n", static_cast<long long>(loadMs));
    std::printf("language set twice:      %lld ms\n", static_cast<long long>(languageMs));
    std::printf("scroll to the end:       %lld ms\n", static_cast<long long>(scrollMs));
    std::printf("1,000 keystrokes at end: %lld ms (%.3f ms each)\n",
                static_cast<long long>(typeMs), typeMs / 1000.0);
    std::printf("peak memory:             %ld MB (%ld MB before loading)\n",
                peakKilobytes() / 1024, before / 1024);
    return 0;
}
