// Start-up as a user meets it: the program's own executable started as a process of its own,
// from its start to its main window shown, with no file and with a file named on the command
// line, and its peak memory by then, against a bare QScintilla editor with Scintilla's FreeBASIC
// lexer (reference_editor) started the same way. Runs alternate the two; figures are printed as
// min / median / max with the ratio of the medians.
//
//   xvfb-run -a ./startup_bench [--runs N] [--cases start,open1,open10] [--program PATH]
//
// --program times another build of the program (an earlier one, say) in place of this one's.
//
// Both programs report their first show on standard output when QUENVO_REPORT_SHOWN is set,
// with the monotonic clock this driver reads before it starts them.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <map>

#include "BenchSupport.h"

namespace {

struct Subject {
    const char* label;
    QString program;
};

long long nowMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Starts program (with file, if any) and waits for its report.
struct Start {
    double ms = 0;      // from the start to the window shown
    double mib = 0;     // peak memory by then
    double cpuMs = 0;   // processor time the process used by then
};

bool runOnce(const QString& program, const QString& file, const QProcessEnvironment& environment,
             Start* start)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QStringList arguments = file.isEmpty() ? QStringList() : QStringList{file};
    const long long started = nowMicroseconds();
    child.start(program, arguments);
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        return false;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("SHOWN "))
            continue;
        const QList<QByteArray> parts = line.split(' ');
        start->ms = (parts.value(1).toLongLong() - started) / 1000.0;
        start->mib = parts.value(2).toDouble() / 1024.0;
        start->cpuMs = parts.value(3).toDouble() / 1000.0;
        return true;
    }
    return false;
}

// The ratios the program should stay within, by case; 0 where none is set.
struct Goals {
    double time;
    double peak;
};
const std::map<QString, Goals> kGoals = {
    {QStringLiteral("start"), {1.3, 1.5}},
    {QStringLiteral("open1"), {1.3, 0}},
    {QStringLiteral("open10"), {0, 1.1}},
};

int drive(const QString& program, int runs, const QStringList& cases)
{
    QTemporaryDir dir;
    // A home of their own: no settings, recent files or caches of the user are read.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString path = dir.filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QString::fromLatin1(name), path);
    }
    if (environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QUENVO_REPORT_SHOWN"), QStringLiteral("1"));

    std::map<QString, QString> files = {{QStringLiteral("start"), QString()}};
    for (int mb : {1, 10}) {
        const QString path = dir.filePath(QStringLiteral("big%1.bas").arg(mb));
        bench::writeFile(path, bench::generateSource(qsizetype(mb) * 1024 * 1024));
        files[QStringLiteral("open%1").arg(mb)] = path;
    }

    const Subject subjects[] = {{"Quenvo", program},
                                {"bare QScintilla", QStringLiteral(REFERENCE_PROGRAM)}};
    // One start of each first, so the first measured run does not read the libraries from disk.
    for (const Subject& subject : subjects) {
        Start start;
        if (!runOnce(subject.program, QString(), environment, &start)) {
            std::fprintf(stderr, "%s did not report its window\n", subject.label);
            return 1;
        }
    }

    std::map<std::pair<QString, int>, bench::Figures> times, memory, processor;
    for (int run = 0; run < runs; ++run) {
        for (const QString& name : cases) {
            // Alternate which goes first, so neither always meets a warm or cold cache.
            for (int k = 0; k < 2; ++k) {
                const int subject = (run + k) % 2;
                Start start;
                if (!runOnce(subjects[subject].program, files[name], environment, &start)) {
                    std::fprintf(stderr, "%s %s failed\n", qPrintable(name), subjects[subject].label);
                    continue;
                }
                times[{name, subject}].values.append(start.ms);
                memory[{name, subject}].values.append(start.mib);
                processor[{name, subject}].values.append(start.cpuMs);
            }
        }
        std::fprintf(stderr, "run %d of %d done\n", run + 1, runs);
    }

    std::printf("%d runs each, min / median / max; ratio = Quenvo median / reference median\n", runs);
    std::printf("%-13s %-30s %-30s %-6s %s\n", "case", "Quenvo", "bare QScintilla", "ratio", "goal");
    auto row = [&](const QString& label, const bench::Figures& q, const bench::Figures& b, const char* unit,
                   double goal) {
        const double ratio = b.median() > 0 ? q.median() / b.median() : 0;
        const QString verdict = goal <= 0 ? QString()
            : QStringLiteral("<= %1 %2").arg(goal, 0, 'f', 1).arg(ratio <= goal ? "met" : "MISSED");
        std::printf("%-13s %-30s %-30s %-6.2f %s\n", qPrintable(label), qPrintable(bench::figureText(q, unit)),
                    qPrintable(bench::figureText(b, unit)), ratio, qPrintable(verdict));
    };
    for (const QString& name : cases) {
        const Goals& goals = kGoals.at(name);
        row(name, times[{name, 0}], times[{name, 1}], "ms", goals.time);
        row(name + QStringLiteral(" peak"), memory[{name, 0}], memory[{name, 1}], "MiB", goals.peak);
    }
    // Processor time moves less than the clock on a busy machine: it shows where a change in
    // the clock comes from.
    for (const QString& name : cases)
        row(name + QStringLiteral(" cpu"), processor[{name, 0}], processor[{name, 1}], "ms", 0);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    int runs = 11;
    QString program = QStringLiteral(QUENVO_PROGRAM);
    QStringList cases = {QStringLiteral("start"), QStringLiteral("open1"), QStringLiteral("open10")};
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs"))
            runs = qMax(1, args.value(++i).toInt());
        else if (args[i] == QLatin1String("--cases"))
            cases = args.value(++i).split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (args[i] == QLatin1String("--program"))
            program = args.value(++i);
    }
    for (const QString& name : cases) {
        if (!kGoals.count(name)) {
            std::fprintf(stderr, "unknown case %s\n", qPrintable(name));
            return 2;
        }
    }
    return drive(program, runs, cases);
}
