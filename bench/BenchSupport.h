#pragma once
// What the benchmarks share: the batari Basic sources they open, the process's memory figures,
// and figures gathered over several runs.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/ProcessStatus.h"

namespace bench {

// Written once at the end of every generated source, so Find has something to find there.
inline const char* const FindTarget = "zyzzyva";

inline QByteArray generateSource(qsizetype target)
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
    out += QByteArray("  rem ") + FindTarget + "\r\n";
    return out;
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// A figure of this process's /proc/self/status ("VmSize", "VmPeak", "VmRSS", "VmHWM"), in bytes.
inline qint64 statusBytes(const char* name)
{
    return platform::processStatusKibibytes(name) * 1024;
}

// Peak resident memory (VmHWM) starts again from what is resident now.
inline void resetResidentPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The number given on the command line after name ("--mib 64"), or fallback.
inline int intOption(const char* name, int fallback)
{
    const QStringList args = QCoreApplication::arguments();
    const qsizetype at = args.indexOf(QLatin1String(name));
    return at > 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

// A benchmark that measures each case in a process of its own starts itself again with
// "--child" and the case's arguments. In such a child: those arguments (count of them); empty
// in the benchmark itself.
inline QStringList childArguments(qsizetype count)
{
    const QStringList args = QCoreApplication::arguments();
    return args.size() == count + 2 && args[1] == QLatin1String("--child") ? args.mid(2) : QStringList();
}

// Runs a case in a child and gives the count figures it printed, separated by blanks; exits,
// with what the child said, when it failed.
inline QList<QByteArray> childFigures(const QStringList& arguments, qsizetype count)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + arguments);
    child.waitForFinished(-1);
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || figures.size() != count) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(arguments.join(u' ')), child.readAllStandardError().constData());
        std::exit(1);
    }
    return figures;
}

struct Figures {
    QList<double> values;
    double median() const
    {
        QList<double> v = values;
        std::sort(v.begin(), v.end());
        if (v.isEmpty())
            return 0;
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    double min() const { return values.isEmpty() ? 0 : *std::min_element(values.begin(), values.end()); }
    double max() const { return values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end()); }
};

// "min / median / max unit"
inline QString figureText(const Figures& f, const char* unit)
{
    const int decimals = f.max() < 10 ? 2 : 1;
    return QStringLiteral("%1 / %2 / %3 %4")
        .arg(f.min(), 0, 'f', decimals).arg(f.median(), 0, 'f', decimals).arg(f.max(), 0, 'f', decimals)
        .arg(QString::fromLatin1(unit));
}

} // namespace bench
