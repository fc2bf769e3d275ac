// Throughput and latency of the reference service on loopback: catlist and a 1,000-record
// entrylist with 1, 8 and 64 connections at once. Starts its own ihale-servis (with a benchmark
// category of 100,000 tenders) in a scratch directory unless --port names a running one.
//
//   bench_service [--port N] [--seconds S]
#include "Commands.h"
#include "ProtocolText.h"
#include "StoredConstants.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Wraps a command payload in a complete HTTP/1.0 POST; Content-Length is taken from the body that
// Commands::RequestBody built, so it matches whatever encoding that applies.
QByteArray request(const QByteArray &payload)
{
    const QByteArray body = Commands::RequestBody(payload);
    return "POST /ihaleservis/sorgu HTTP/1.0\r\nHost: sunucu1.ihale.example\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Returns everything after the first blank line, which is the HTTP body; a reply with no end of
// headers gives an empty array.
QByteArray bodyOf(const QByteArray &raw)
{
    const qsizetype blank = raw.indexOf("\r\n\r\n");
    return blank < 0 ? QByteArray() : raw.mid(blank + 4);
}

// One request over a blocking socket, for set-up.
QByteArray exchange(quint16 port, const QByteArray &payload)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    // Gives an empty body if no connection is made within 5 s, and the caller then sees no "OK"
    // first field.
    if (!socket.waitForConnected(5000))
        return {};
    socket.write(request(payload));
    QByteArray raw;
    // Reading goes on until no data arrives for 10 s or the socket closes; the final readAll
    // collects bytes left after the last wait.
    while (socket.waitForReadyRead(10000))
        raw += socket.readAll();
    return bodyOf(raw + socket.readAll());
}

// Results of one load run; latencies are in milliseconds and cover successful exchanges only.
struct Figures
{
    int Requests = 0;
    int Failures = 0;
    double Seconds = 0;
    double P50Ms = 0;
    double P99Ms = 0;
    // Holds the size of the last successful reply, not a sum over all replies.
    qint64 ReplyBytes = 0;
};

// Keeps `concurrency` connections busy, each sending the next request as soon as its previous
// reply has arrived, for the given time; all on this thread's event loop.
class Load : public QObject
{
public:
    // raw is the complete HTTP request, written unchanged on every connection.
    Load(quint16 port, QByteArray raw, int concurrency, int milliseconds)
        : Port(port), Raw(std::move(raw)), Concurrency(concurrency), Milliseconds(milliseconds)
    {}

    ~Load() override
    {
        // A socket still open reports its end while it is destroyed; nobody must listen by then.
        for (QTcpSocket *socket : findChildren<QTcpSocket *>())
            socket->disconnect();
    }

    // Starts Concurrency connections at once, then runs a local event loop until startOne finds
    // the time up and no exchange active, so Run blocks for at least Milliseconds.
    Figures Run()
    {
        Clock.start();
        for (int i = 0; i < Concurrency; ++i)
            startOne();
        Loop.exec();
        Figures f;
        f.Seconds = double(Clock.nsecsElapsed()) / 1e9;
        f.Requests = int(Latencies.size());
        f.Failures = Failures;
        std::sort(Latencies.begin(), Latencies.end());
        if (!Latencies.empty()) {
            // p50 is the element at half the count. p99 sits at 99% of the count, capped at the
            // last index: with 250 latencies that is index 247, and with 50 it is index 49.
            f.P50Ms = Latencies[Latencies.size() / 2];
            f.P99Ms = Latencies[std::min(Latencies.size() - 1, Latencies.size() * 99 / 100)];
        }
        f.ReplyBytes = ReplyBytes;
        return f;
    }

private:
    void startOne()
    {
        // Once time is up no new exchange starts; the loop quits only when the last active one has
        // finished, so replies already in flight are still counted.
        if (Clock.elapsed() >= Milliseconds) {
            if (Active == 0)
                Loop.quit();
            return;
        }
        ++Active;
        struct Pending
        {
            QByteArray Reply;
            QElapsedTimer Started;
            bool Done = false;
        };
        // The pending state is shared by the lambdas of this one socket and lives as long as any
        // of them does.
        auto pending = std::make_shared<Pending>();
        pending->Started.start();
        // A new connection for every request; the end of each exchange is taken from the
        // connection closing or failing.
        auto *socket = new QTcpSocket(this);
        // The request is written only after the connection is established.
        connect(socket, &QTcpSocket::connected, socket, [this, socket] { socket->write(Raw); });
        connect(socket, &QTcpSocket::readyRead, socket,
                [socket, pending] { pending->Reply += socket->readAll(); });
        // Both "disconnected" and "error" may report the end of one exchange; it counts once.
        auto done = [this, socket, pending](bool ok) {
            if (pending->Done)
                return;
            pending->Done = true;
            const double ms = double(pending->Started.nsecsElapsed()) / 1e6;
            const QByteArray &reply = pending->Reply;
            // An exchange counts only if it ended normally, the status is 200 and the body starts
            // with "OK|"; anything else, including an error reply, counts as a failure.
            if (ok && reply.startsWith("HTTP/1.0 200") && bodyOf(reply).startsWith("OK|")) {
                Latencies.push_back(ms);
                ReplyBytes = reply.size();
            } else {
                ++Failures;
            }
            // deleteLater, because this runs inside a signal of that same socket.
            socket->deleteLater();
            --Active;
            // Each finished exchange starts the next one at once, which keeps Concurrency
            // connections busy until time is up.
            startOne();
        };
        connect(socket, &QTcpSocket::disconnected, socket, [done] { done(true); });
        connect(socket, &QTcpSocket::errorOccurred, socket, [done](QAbstractSocket::SocketError e) {
            // A close from the service side that arrives as an error still counts as a normal end.
            done(e == QAbstractSocket::RemoteHostClosedError);
        });
        socket->connectToHost(QStringLiteral("127.0.0.1"), Port);
    }

    quint16 Port;
    QByteArray Raw;
    int Concurrency;
    int Milliseconds;
    // Exchanges started and not yet finished; Run's loop may only quit when this is zero.
    int Active = 0;
    int Failures = 0;
    qint64 ReplyBytes = 0;
    std::vector<double> Latencies;
    QElapsedTimer Clock;
    QEventLoop Loop;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    quint16 port = 0;
    double seconds = 3;
    // Flags are read together with the argument that follows them; a flag given as the last
    // argument has no value and is ignored.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--port"))
            port = quint16(args[i + 1].toUInt());
        if (args[i] == QLatin1String("--seconds"))
            seconds = args[i + 1].toDouble();
    }

    QTemporaryDir dir;
    QProcess service;
    // Port 0 means no --port was given, so a service is started here in the scratch directory.
    if (port == 0) {
        service.setStandardErrorFile(dir.filePath("service.log"));
        QElapsedTimer startUp;
        startUp.start();
        // The service is started with --port 0, and the port it actually listens on is read back
        // from its log below.
        service.start(
            QStringLiteral(IHALE_SERVIS_PATH),
            {"--port", "0", "--data-dir", dir.filePath("data"), "--large-category", "100000"});
        static const QRegularExpression listening(QStringLiteral("listening on [^\\s]*:(\\d+)"));
        // Polls the log every 100 ms for up to two minutes, stopping early if the process exits.
        while (port == 0 && startUp.elapsed() < 120000 && !service.waitForFinished(100)) {
            QFile log(dir.filePath("service.log"));
            if (log.open(QIODevice::ReadOnly)) {
                const auto m = listening.match(QString::fromUtf8(log.readAll()));
                // A log line ending in ":45678" gives port 45678.
                if (m.hasMatch())
                    port = quint16(m.captured(1).toUInt());
            }
        }
        if (port == 0) {
            std::fprintf(stderr, "ihale-servis did not start\n");
            return 1;
        }
        std::printf(
            "ihale-servis started with 100,000 tenders in the benchmark category in %lld ms "
            "(first start, seeding included)\n",
            startUp.elapsed());
    }

    const QByteArray version = DecodeStoredConstant(StoredConstant::ProgramVersion);
    const QList<QByteArray> login =
        SplitFields(exchange(port, Commands::Login(version, "demo", "demo")));
    // The first field of the login reply must be "OK"; the second is then the session used in
    // every entrylist request.
    if (login.value(0) != "OK") {
        std::fprintf(stderr, "login failed: %s\n", login.value(1).constData());
        return 1;
    }
    const QByteArray session = login[1];
    // The benchmark category holds one hundred tenders a day from today: ten days make 1,000.
    const QDate today = QDate::currentDate();
    const QByteArray entrylist =
        Commands::Entrylist(version, session, "900", today, today.addDays(9), 0);
    const QByteArray probe = exchange(port, entrylist);
    // One probe reply, counted as its lines minus the status line, shows how many records each
    // timed request returns.
    const qsizetype records = CutLines(probe).size() - 1;
    std::printf("entrylist records per reply: %lld (%lld bytes)\n\n", qint64(records),
                qint64(probe.size()));

    struct Scenario
    {
        const char *Name;
        QByteArray Payload;
    };
    const Scenario scenarios[] = {{"catlist", Commands::Catlist(version)},
                                  {"entrylist 1000", entrylist}};
    std::printf("%-16s %5s %9s %10s %9s %9s %8s\n", "command", "conns", "requests", "req/s",
                "p50 ms", "p99 ms", "failed");
    for (const Scenario &s : scenarios) {
        for (const int concurrency : {1, 8, 64}) {
            // A 300 ms run whose figures are thrown away warms up the connections and the service
            // before each measured run.
            Load(port, request(s.Payload), concurrency, 300).Run(); // warm-up
            const Figures f =
                Load(port, request(s.Payload), concurrency, int(seconds * 1000)).Run();
            std::printf("%-16s %5d %9d %10.0f %9.2f %9.2f %8d\n", s.Name, concurrency, f.Requests,
                        f.Requests / f.Seconds, f.P50Ms, f.P99Ms, f.Failures);
            std::fflush(stdout);
        }
    }
    // Only a service started here is stopped; when --port is given this QProcess never ran.
    if (service.state() != QProcess::NotRunning) {
        service.terminate();
        service.waitForFinished(5000);
    }
    return 0;
}
