// Start-up benchmark: time from process start to the main window's first paint, and resident
// memory when idle, for the program and for a bare Qt window of the same size (the floor).
// Usage: bench_startup [runs]   (the platform is the one of the environment: QT_QPA_PLATFORM
// or the display; run it once as is with offscreen and once under xvfb-run).
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

qint64 monotonicNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

struct Sample
{
    double ms = -1;
    double rssMb = -1;
};

Sample runOnce(const QString &child)
{
    QTemporaryDir work;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.path());
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(work.path());
    p.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 start = monotonicNs();
    p.start(child, {});
    Sample s;
    if (!p.waitForFinished(30000))
        return s;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        if (line.startsWith("shown "))
            s.ms = double(line.mid(6).toLongLong() - start) / 1e6;
        else if (line.startsWith("rss "))
            s.rssMb = line.mid(4).toDouble() / 1024.0;
    }
    return s;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? -1 : v.at(v.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = app.arguments().value(1, QStringLiteral("11")).toInt();
    const QString dir = QCoreApplication::applicationDirPath();
    const QString program = dir + QStringLiteral("/bench_startup_child");
    const QString floor = dir + QStringLiteral("/bench_startup_bare");
    const QString platform = qEnvironmentVariable(
        "QT_QPA_PLATFORM",
        qEnvironmentVariableIsSet("DISPLAY") ? QStringLiteral("xcb") : QStringLiteral("default"));

    QList<double> appMs, bareMs, appRss, bareRss;
    // One warm-up of each, then alternate so that both see the same machine load.
    runOnce(floor);
    runOnce(program);
    for (int i = 0; i < runs; ++i) {
        const Sample bare = runOnce(floor);
        const Sample prog = runOnce(program);
        if (bare.ms < 0 || prog.ms < 0) {
            std::fprintf(stderr, "a run did not report its window\n");
            return 1;
        }
        bareMs << bare.ms;
        appMs << prog.ms;
        bareRss << bare.rssMb;
        appRss << prog.rssMb;
    }
    const double a = median(appMs), b = median(bareMs);
    const double ra = median(appRss), rb = median(bareRss);
    std::printf("platform %s, %d runs each (medians)\n", qPrintable(platform), runs);
    std::printf("  start to window shown: program %.1f ms, bare window %.1f ms, ratio %.2f "
                "(target <= 1.50)\n",
                a, b, a / b);
    std::printf("  idle resident memory:  program %.1f MB, bare window %.1f MB, above floor "
                "%.1f MB (target <= 20)\n",
                ra, rb, ra - rb);
    return 0;
}
