// The reference service as a process on loopback: the HTTP front, its limits and its log.
#include "Commands.h"
#include "ProtocolText.h"
#include "RawHttp.h"
#include "ReferenceService.h"

#include <QProcess>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

// Drives the reference service at the byte level through RawHttp and plain sockets rather than
// through the client core, so each test controls exactly what reaches the HTTP front. One service
// instance, started in initTestCase, serves every test except commandLine, which launches the
// executable itself.
class ServiceHttpTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void servicePaths_data();
    void servicePaths();
    void httpErrors_data();
    void httpErrors();
    void malformedPayloads_data();
    void malformedPayloads();
    void silentAndSlowClientsAreDropped();
    void halfRequestsAndResetsDoNotHurt();
    void manyClientsAtOnce();
    void logKeepsSecretsOut();
    void commandLine_data();
    void commandLine();

private:
    // Wraps the payload with Commands::RequestBody, posts it to the service path unless another
    // target is given, and returns only the reply body. The status code and connection state are
    // dropped, so callers check the first field with startsWith or SplitFields.
    QByteArray command(const QByteArray &payload, const QByteArray &target = "/ihaleservis/sorgu")
    {
        return RawHttp::Send(Service->port(), RawHttp::Post(target, Commands::RequestBody(payload)))
            .Body();
    }

    std::unique_ptr<ReferenceService> Service;
};

void ServiceHttpTest::initTestCase()
{
    ReferenceService::Options options;
    // A one-second request timeout lets silentAndSlowClientsAreDropped see stalled connections
    // closed well inside its 4000 ms bounds.
    options.requestTimeoutSeconds = 1;
    Service = std::make_unique<ReferenceService>(options);
    QVERIFY2(Service->isRunning(), qPrintable(Service->errorString()));
}

// Each row pairs a request target with the expected status. The service path is accepted in path
// form, behind a known host segment as in local mode, and in absolute form as through a proxy, and
// a query string is ignored. Any other path or host segment gets 404.
void ServiceHttpTest::servicePaths_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::newRow("path form") << QByteArray("/ihaleservis/sorgu") << 200;
    QTest::newRow("local mode, server 1")
        << QByteArray("/sunucu1.ihale.example/ihaleservis/sorgu") << 200;
    QTest::newRow("local mode, server 2")
        << QByteArray("/sunucu2.ihale.example/ihaleservis/sorgu") << 200;
    QTest::newRow("absolute form (proxy)")
        << QByteArray("http://sunucu1.ihale.example/ihaleservis/sorgu") << 200;
    QTest::newRow("absolute form, local mode, port")
        << QByteArray("http://localhost:8780/sunucu2.ihale.example/ihaleservis/sorgu") << 200;
    QTest::newRow("query ignored") << QByteArray("/ihaleservis/sorgu?x=1") << 200;
    QTest::newRow("other path") << QByteArray("/ihaleservis/baska") << 404;
    QTest::newRow("unknown host segment")
        << QByteArray("/sunucu3.ihale.example/ihaleservis/sorgu") << 404;
    QTest::newRow("root") << QByteArray("/") << 404;
    // An absolute form that stops at the host has no path to match, so it is refused rather than
    // served.
    QTest::newRow("absolute form without path")
        << QByteArray("http://sunucu1.ihale.example") << 404;
}

void ServiceHttpTest::servicePaths()
{
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    // catlist needs no session, so the same payload serves every row.
    const RawHttp::Answer answer = RawHttp::Send(
        Service->port(), RawHttp::Post(target, Commands::RequestBody("2.0.0|catlist")));
    QCOMPARE(answer.Status(), status);
    // Every answer, success or refusal, must end with the service closing the connection.
    QVERIFY(answer.Closed);
    if (status == 200) {
        QVERIFY(answer.Body().startsWith("OK|"));
        // The header line is matched byte for byte, including its CRLF.
        QVERIFY(answer.Raw.contains("Content-Type: text/plain; charset=windows-1254\r\n"));
    }
}

void ServiceHttpTest::httpErrors_data()
{
    const QByteArray body = Commands::RequestBody("2.0.0|catlist");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::newRow("GET") << QByteArray("GET /ihaleservis/sorgu?" + body + " HTTP/1.0\r\n\r\n")
                         << 405;
    QTest::newRow("no content length")
        << QByteArray("POST /ihaleservis/sorgu HTTP/1.0\r\nHost: x\r\n\r\n" + body) << 411;
    QTest::newRow("content length not a number")
        << QByteArray("POST /ihaleservis/sorgu HTTP/1.0\r\nContent-Length: 1x\r\n\r\n") << 400;
    QTest::newRow("negative content length")
        << QByteArray("POST /ihaleservis/sorgu HTTP/1.0\r\nContent-Length: -5\r\n\r\n") << 400;
    // Two lengths that disagree are refused even though the body fits the first.
    QTest::newRow("two different lengths")
        << QByteArray("POST /ihaleservis/sorgu HTTP/1.0\r\nContent-Length: 3\r\n"
                      "Content-Length: 4\r\n\r\nq=1")
        << 400;
    QTest::newRow("body too large")
        << QByteArray("POST /ihaleservis/sorgu HTTP/1.0\r\nContent-Length: 99999999\r\n\r\n")
        << 413;
    // A length with too many digits for any integer gets 400, not 413: it is refused as unreadable
    // rather than taken as a large number.
    QTest::newRow("huge length digits")
        << QByteArray("POST /ihaleservis/sorgu HTTP/1.0\r\nContent-Length: "
                      "999999999999999999999999\r\n\r\n")
        << 400;
    QTest::newRow("chunked")
        << QByteArray("POST /ihaleservis/sorgu HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n")
        << 501;
    // The header never gets its blank line; the 20000-byte field alone passes the header limit, so
    // the service answers without waiting for more.
    QTest::newRow("header too large")
        << QByteArray("POST /ihaleservis/sorgu HTTP/1.0\r\nX: " + QByteArray(20000, 'a')) << 431;
    QTest::newRow("request line of two words")
        << QByteArray("POST /ihaleservis/sorgu\r\n\r\n") << 400;
    QTest::newRow("not HTTP") << QByteArray("HELLO there friend\r\n\r\n") << 400;
    // The explicit length 9 keeps the leading NUL, which the plain char-pointer constructor would
    // take as the end.
    QTest::newRow("binary garbage") << QByteArray("\x00\x01\x02\xff\xfe\r\n\r\n", 9) << 400;
}

void ServiceHttpTest::httpErrors()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    const RawHttp::Answer answer = RawHttp::Send(Service->port(), request);
    QCOMPARE(answer.Status(), status);
    QVERIFY(answer.Closed);
}

// These requests are valid HTTP but carry a bad payload. The service still answers 200 and puts
// the refusal code in the body's first field, so protocol refusals stay apart from HTTP errors.
void ServiceHttpTest::malformedPayloads_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("code");
    QTest::newRow("empty body") << QByteArray() << QByteArray("HATALI_ISTEK");
    QTest::newRow("empty q") << QByteArray("q=") << QByteArray("HATALI_ISTEK");
    QTest::newRow("no q") << QByteArray("x=123") << QByteArray("HATALI_ISTEK");
    // Raw q values that do not decode to text are refused the same way as an empty or absent q.
    QTest::newRow("letters in q") << QByteArray("q=12ab") << QByteArray("HATALI_ISTEK");
    QTest::newRow("count digit 0") << QByteArray("q=0123") << QByteArray("HATALI_ISTEK");
    QTest::newRow("count without value") << QByteArray("q=4") << QByteArray("HATALI_ISTEK");
    QTest::newRow("groups naming no character")
        << QByteArray("q=199999999") << QByteArray("HATALI_ISTEK");
    QTest::newRow("one field") << Commands::RequestBody("2.0.0") << QByteArray("HATALI_ISTEK");
    QTest::newRow("wrong version")
        << Commands::RequestBody("1.9.9|catlist") << QByteArray("SURUM_HATASI");
    QTest::newRow("unknown command")
        << Commands::RequestBody("2.0.0|format|c") << QByteArray("BILINMEYEN_KOMUT");
    QTest::newRow("extra field") << Commands::RequestBody("2.0.0|catlist|x")
                                 << QByteArray("HATALI_ISTEK");
    QTest::newRow("sample 6") << Commands::RequestBody("2.0.0|sample|6")
                              << QByteArray("HATALI_ISTEK");
    // The start date fields form a day that does not exist, so the command is refused.
    QTest::newRow("entrylist with bad date")
        << Commands::RequestBody("2.0.0|entrylist||1|2026|2|30|2027|1|1|0")
        << QByteArray("HATALI_ISTEK");
    // q is found among other form fields, before and after it, and the request succeeds.
    QTest::newRow("q among other fields")
        << QByteArray("a=1&" + Commands::RequestBody("2.0.0|sample|1") + "&b=2")
        << QByteArray("OK");
}

void ServiceHttpTest::malformedPayloads()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, code);
    const RawHttp::Answer answer =
        RawHttp::Send(Service->port(), RawHttp::Post("/ihaleservis/sorgu", body));
    QCOMPARE(answer.Status(), 200);
    const QList<QByteArray> fields = SplitFields(answer.Body());
    QVERIFY(fields.size() >= 2);
    QCOMPARE(fields[0], code);
    // Every refusal must carry a non-empty second field; an OK reply only needs to have one.
    if (code != "OK")
        QVERIFY(!fields[1].isEmpty());
}

// Three ways of holding a connection without finishing a request. With the one-second timeout, the
// service must close each long before the client's own 5000 ms wait runs out.
void ServiceHttpTest::silentAndSlowClientsAreDropped()
{
    // Silent: connects and sends nothing.
    RawHttp::Answer silent = RawHttp::Send(Service->port(), {}, 5000);
    QVERIFY(silent.Closed);
    // Closing under 4000 ms shows the service ended the connection, not the client's wait.
    QVERIFY2(silent.ElapsedMs < 4000, QByteArray::number(silent.ElapsedMs));

    // Slow: a complete header, then a body that never finishes.
    const RawHttp::Answer slowBody =
        RawHttp::Send(Service->port(),
                      "POST /ihaleservis/sorgu HTTP/1.0\r\nContent-Length: 100\r\n\r\nq=12", 5000);
    QVERIFY(slowBody.Closed);
    // A body stopping short of its declared 100 bytes gets 408 before the close.
    QCOMPARE(slowBody.Status(), 408);

    // Slow header: a byte now and then never completes the header in time.
    QTcpSocket trickle;
    trickle.connectToHost(QStringLiteral("127.0.0.1"), Service->port());
    QVERIFY(trickle.waitForConnected(2000));
    QElapsedTimer clock;
    clock.start();
    // Forty-one bytes at one per 100 ms would take over four seconds, and the header has no blank
    // line anyway. The loop stops as soon as the service drops the socket.
    for (const char c : QByteArray("POST /ihaleservis/sorgu HTTP/1.0\r\nHost: x")) {
        if (trickle.state() != QAbstractSocket::ConnectedState)
            break;
        trickle.write(&c, 1);
        trickle.waitForBytesWritten(200);
        QThread::msleep(100);
    }
    if (trickle.state() != QAbstractSocket::UnconnectedState)
        trickle.waitForDisconnected(3000);
    QCOMPARE(trickle.state(), QAbstractSocket::UnconnectedState);
    // The bound shows the service closed it before the trickle could finish.
    QVERIFY(clock.elapsed() < 4000);

    // The service still answers.
    QVERIFY(command("2.0.0|catlist").startsWith("OK|"));
}

// Twenty connections, each aborted right after writing. Afterwards the service must still answer a
// fresh request on a new connection.
void ServiceHttpTest::halfRequestsAndResetsDoNotHurt()
{
    for (int i = 0; i < 20; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), Service->port());
        QVERIFY(socket.waitForConnected(2000));
        // Odd i sends a header cut mid-name; even i sends a complete sample 1 request.
        socket.write(
            i % 2 ? QByteArray("POST /ihaleservis/sorgu HTTP/1.0\r\nContent-Len")
                  : RawHttp::Post("/ihaleservis/sorgu", Commands::RequestBody("2.0.0|sample|1")));
        socket.waitForBytesWritten(1000);
        socket.abort(); // gone before the reply
    }
    // The reply echoes the sample number as its second field, here 2.
    QVERIFY(command("2.0.0|sample|2").startsWith("OK|2|"));
}

void ServiceHttpTest::manyClientsAtOnce()
{
    // 100 connections open at the same time, each sending its request only once all are open.
    constexpr int Clients = 100;
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (int i = 0; i < Clients; ++i) {
        sockets.push_back(std::make_unique<QTcpSocket>());
        sockets.back()->connectToHost(QStringLiteral("127.0.0.1"), Service->port());
    }
    for (auto &socket : sockets)
        QVERIFY(socket->waitForConnected(5000));
    // Writing only after every connection is up makes the service hold all 100 at once rather than
    // serve them in turn.
    for (int i = 0; i < Clients; ++i) {
        // Sample numbers cycle 1 to 5; for example, i = 7 asks for sample 3.
        sockets[i]->write(
            RawHttp::Post("/ihaleservis/sorgu",
                          Commands::RequestBody("2.0.0|sample|" + QByteArray::number(1 + i % 5))));
    }
    for (int i = 0; i < Clients; ++i) {
        QByteArray raw;
        QElapsedTimer clock;
        clock.start();
        // Reads until the service closes or 10 s pass; the readAll after the loop picks up bytes
        // that arrived with the close.
        while (sockets[i]->state() == QAbstractSocket::ConnectedState && clock.elapsed() < 10000) {
            sockets[i]->waitForReadyRead(100);
            raw += sockets[i]->readAll();
        }
        raw += sockets[i]->readAll();
        // The body follows the first blank line. Matching its sample number to i shows each reply
        // came back on its own connection.
        const QByteArray body = raw.mid(raw.indexOf("\r\n\r\n") + 4);
        QVERIFY2(body.startsWith("OK|" + QByteArray::number(1 + i % 5) + '|'), raw.left(200));
    }
}

void ServiceHttpTest::logKeepsSecretsOut()
{
    // The hex digests of both passwords and the full 32-character session id must stay out of the
    // log. The session's first six characters followed by three dots may appear instead.
    const QByteArray digest = MD5Hex("demo");
    const QByteArray login = command(Commands::Login("2.0.0", "demo", "demo"));
    const QList<QByteArray> fields = SplitFields(login);
    QCOMPARE(fields.value(0), QByteArray("OK"));
    const QByteArray session = fields.value(1);
    QCOMPARE(session.size(), 32);
    QCOMPARE(SplitFields(command(Commands::Ping("2.0.0", session))).value(0), QByteArray("OK"));
    QVERIFY(command(Commands::Login("2.0.0", "demo", "wrong")).startsWith("GIRIS_HATASI|"));

    // Polls, because the log line may land after the reply reaches the client. The ping is the
    // last successful request, so once its line appears the earlier lines are there to check.
    QTRY_VERIFY(Service->log().contains(" ping OK"));
    const QByteArray log = Service->log();
    QVERIFY(log.contains(" login OK"));
    QVERIFY(log.contains(" login GIRIS_HATASI"));
    QVERIFY(!log.contains(digest));
    QVERIFY(!log.contains(MD5Hex("wrong")));
    QVERIFY(!log.contains(session));
    QVERIFY(log.contains(session.left(6) + "..."));
    // One line per request, each with its time.
    for (const QByteArray &line : log.split('\n')) {
        if (line.contains(" ping OK"))
            QVERIFY(line.contains(" ms"));
    }
}

// Each row starts the executable with arguments and expects an exit code plus a fragment of its
// output. --help exits 0 and lists options; bad values or an unknown option exit 2 with a message
// naming the problem.
void ServiceHttpTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "--large-category";
    QTest::newRow("port not a number") << QStringList{"--port", "abc"} << 2 << "Geçersiz port";
    QTest::newRow("port too large") << QStringList{"--port", "70000"} << 2 << "Geçersiz port";
    QTest::newRow("bad address") << QStringList{"--bind", "yerel"} << 2 << "Geçersiz adres";
    QTest::newRow("empty demo password") << QStringList{"--demo-password", " "} << 2 << "boş";
    QTest::newRow("keepalive zero") << QStringList{"--keepalive", "0"} << 2 << "canlı tutma";
    QTest::newRow("unknown option") << QStringList{"--verbose"} << 2 << "verbose";
}

void ServiceHttpTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, expected);
    QProcess process;
    process.start(ReferenceService::executablePath(), arguments);
    QVERIFY(process.waitForFinished(10000));
    // NormalExit separates an exit with a code from a crash.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    const QString output =
        QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    QVERIFY2(output.contains(expected), qPrintable(output));
}

// Runs without a GUI application, which is enough for sockets and child processes.
QTEST_GUILESS_MAIN(ServiceHttpTest)
#include "tst_servicehttp.moc"
