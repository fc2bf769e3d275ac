// One start of the program (or, built as the floor, of a bare window of the same size) for the
// start-up benchmark: prints the monotonic clock when the main window is first painted and the
// resident memory once the window has been idle for a second, then ends without touching the
// settings.
#ifndef BENCH_BARE_WINDOW
#include "MainForm.h"
#include "ProgramStart.h"
#endif

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

qint64 monotonicNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Reports the first paint, then the memory after a second of idling, and quits.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            std::printf("shown %lld\n", static_cast<long long>(monotonicNs()));
            std::fflush(stdout);
            QTimer::singleShot(1000, qApp, [] {
                std::printf("rss %ld\n", residentKb());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FirstPaint watch;
#ifdef BENCH_BARE_WINDOW
    // The floor: a program of nothing but Qt Widgets and one window of the same size.
    QMainWindow window;
    window.resize(790, 580);
    window.installEventFilter(&watch);
    window.show();
    return app.exec();
#else
    return RunProgram([&watch](MainForm &window) { window.installEventFilter(&watch); });
#endif
}
