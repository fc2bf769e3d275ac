/*
 * Tests ServiceClient::Exchange and SocketThread::Base64Encode against a local ScriptedPeer, which
 * plays queued replies and records the bytes it receives. A MessageRecorder counts any message
 * boxes the client raises. The Fixture aims a client at the peer either directly or with the peer
 * acting as its proxy. The tests check the exact request bytes and how a reply splits into header
 * and body. They also check the returned status: 1, 0 or -1 according to the cases below. Further
 * cases cover truncation on time-out, refusal of a bad proxy port before any connection, restoring
 * the override cursor, bypassing the application proxy, and that no events are processed while the
 * exchange waits.
 */
#include "MessageRecorder.h"
#include "ScriptedPeer.h"
#include "ServiceClient.h"
#include "SocketThread.h"

#include <QGuiApplication>
#include <QHostInfo>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

namespace {

const QByteArray Path = "/ihaleservis/sorgu";
// The same value is produced by Commands::RequestBody in the protocol text tests. Its 62 bytes are
// the Content-Length expected in the POST requests below.
const QByteArray Body = "q=440264302441380427364124239864193642220350437024210032973360";
// A status line, one header and the blank line. A parsed ReplyHeader keeps the last header's CR LF
// but not the blank line.
const QByteArray Ok = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";

// A client aimed at the peer: directly (host 127.0.0.1 on the peer's port) or through it as the
// proxy of the service host.
struct Fixture
{
    ScriptedPeer peer;
    MessageRecorder messages;
    ServiceClient client;
    // Members are built in declaration order, so the peer exists and its port is known before the
    // constructor points the client at it.
    ProxySettings proxy;

    Fixture()
    {
        client.DirectPort = peer.port();
        client.TimeoutMs = 5000;
        // The lambda reads proxy at the moment of each exchange, so a useProxy call after
        // construction still takes effect. It captures this, so a Fixture must not be copied or
        // moved.
        client.ProxySource = [this] { return proxy; };
    }
    void useProxy(const QByteArray &user = {}, const QByteArray &password = {})
    {
        // The proxy is the peer itself, so the peer receives the request in proxy form.
        proxy = {true, "127.0.0.1", QByteArray::number(peer.port()), user, password};
    }
    int exchange(const QByteArray &method = "POST")
    {
        const QByteArray host = proxy.UseProxy ? "sunucu1.ihale.example" : "127.0.0.1";
        return client.Exchange(host, Path, method, Body);
    }
};

quint16 closedPort()
{
    // Port 0 lets the system choose a free port. Once the server is destroyed nothing listens
    // there, so a connection to it is refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort(); // closed again when the server goes
}

} // namespace

class TestExchange : public QObject
{
    Q_OBJECT

private slots:
    void base64_data();
    void base64();
    void requestBytes_data();
    void requestBytes();
    void replies_data();
    void replies();
    void refusedConnectionShowsOneBox();
    void silentPeerEndsByTimeOut_data();
    void silentPeerEndsByTimeOut();
    void workerIgnoresApplicationProxy();
    void badProxyPortSendsNothing_data();
    void badProxyPortSendsNothing();
    void exchangeRunsNothingElseWhileWaiting();
};

void TestExchange::base64_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    // These rows cover each remainder of the length divided by 3. A remainder of 1 pads with "=="
    // ("ali:" has 4 bytes), a remainder of 2 pads with "=", and no remainder needs no padding.
    QTest::newRow("remainder 0") << QByteArray("abc") << QByteArray("YWJj");
    QTest::newRow("remainder 1") << QByteArray("ali:") << QByteArray("YWxpOg==");
    QTest::newRow("remainder 2") << QByteArray("ab") << QByteArray("YWI=");
    // The bits of FB EF FF form the groups 62, 62, 63, 63, which are the last two characters of
    // the alphabet, '+' and '/'.
    QTest::newRow("high bytes, + and /") << QByteArray("\xFB\xEF\xFF") << QByteArray("++//");
}

void TestExchange::base64()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, encoded);
    QCOMPARE(SocketThread::Base64Encode(text), encoded);
}

void TestExchange::requestBytes_data()
{
    QTest::addColumn<bool>("useProxy");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("request");

    const QByteArray type = "Content-Type: application/x-www-form-urlencoded\r\n";
    const QByteArray length = "Content-Length: 62\r\n";
    const QByteArray direct =
        "POST " + Path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n" + type + length + "\r\n" + Body;
    // In proxy form the request line carries the absolute URL, and Host names the service host
    // instead of 127.0.0.1.
    const QByteArray proxied =
        "POST http://sunucu1.ihale.example" + Path + " HTTP/1.0\r\nHost: sunucu1.ihale.example\r\n";

    QTest::newRow("direct") << false << QByteArray() << QByteArray() << QByteArray("POST")
                            << direct;
    // The credentials are set, but UseProxy is false, so no Proxy-Authorization header is sent.
    QTest::newRow("direct ignores proxy credentials")
        << false << QByteArray("ali") << QByteArray("gizli") << QByteArray("POST") << direct;
    // Every method other than exactly "GET" is sent as POST, including a lower-case "get".
    QTest::newRow("lower-case get is posted")
        << false << QByteArray() << QByteArray() << QByteArray("get") << direct;
    QTest::newRow("other method is posted")
        << false << QByteArray() << QByteArray() << QByteArray("PUT") << direct;
    // A GET puts the body after '?' in the path. It keeps the Content-Type header but sends no
    // Content-Length and no body.
    QTest::newRow("direct GET") << false << QByteArray() << QByteArray() << QByteArray("GET")
                                << "GET " + Path + '?' + Body + " HTTP/1.0\r\nHost: 127.0.0.1\r\n" +
                                       type + "\r\n";
    QTest::newRow("proxy") << true << QByteArray() << QByteArray() << QByteArray("POST")
                           << proxied + type + length + "\r\n" + Body;
    QTest::newRow("proxy with credentials")
        << true << QByteArray("ali") << QByteArray("gizli") << QByteArray("POST")
        << proxied + "Proxy-Authorization: Basic YWxpOmdpemxp\r\n" + type + length + "\r\n" + Body;
    // A user with an empty password still sends "user:" encoded. A password without a user, in the
    // next row, sends no header at all.
    QTest::newRow("proxy user without password")
        << true << QByteArray("ali") << QByteArray() << QByteArray("POST")
        << proxied + "Proxy-Authorization: Basic YWxpOg==\r\n" + type + length + "\r\n" + Body;
    QTest::newRow("proxy password without user")
        << true << QByteArray() << QByteArray("gizli") << QByteArray("POST")
        << proxied + type + length + "\r\n" + Body;
    QTest::newRow("proxy GET") << true << QByteArray("ali") << QByteArray("gizli")
                               << QByteArray("GET")
                               << "GET http://sunucu1.ihale.example" + Path + '?' + Body +
                                      " HTTP/1.0\r\nHost: sunucu1.ihale.example\r\n"
                                      "Proxy-Authorization: Basic YWxpOmdpemxp\r\n" +
                                      type + "\r\n";
}

void TestExchange::requestBytes()
{
    QFETCH(bool, useProxy);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, request);

    Fixture f;
    // The credentials go into the proxy settings even when the proxy is off, so the direct rows
    // show that they are left out. useProxy then writes the same values again.
    f.proxy.User = user;
    f.proxy.Password = password;
    if (useProxy)
        f.useProxy(user, password);
    f.peer.enqueue(ScriptedPeer::Reply(Ok + "OK|x"));
    QCOMPARE(f.exchange(method), 1);
    QCOMPARE(f.peer.request(), request);
    QCOMPARE(f.client.ReplyBody, QByteArray("OK|x"));
    QCOMPARE(f.messages.count(), 0);
}

void TestExchange::replies_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<bool>("closeAtOnce");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("body");

    // A bare header gives status 1 and an empty body. The header keeps the status line's CR LF.
    QTest::newRow("header only") << QList<QByteArray>{"HTTP/1.0 200 OK\r\n\r\n"} << false << 1
                                 << QByteArray("HTTP/1.0 200 OK\r\n") << QByteArray();
    // Whether the peer closes after reading the request or at once, nothing arrives, so the status
    // is 0 and both header and body are cleared.
    QTest::newRow("closes after the request")
        << QList<QByteArray>{} << false << 0 << QByteArray() << QByteArray();
    QTest::newRow("closes at once")
        << QList<QByteArray>{} << true << 0 << QByteArray() << QByteArray();
    // Bytes arrived but no blank line ended the header, so the status is 0 and the header stays
    // empty.
    QTest::newRow("no blank line") << QList<QByteArray>{"HTTP/1.0 500 Hata\r\nX: y\r\n"} << false
                                   << 0 << QByteArray() << QByteArray();
    // Only the first blank line splits the reply; later ones remain part of the body.
    QTest::newRow("second blank line stays in the body")
        << QList<QByteArray>{Ok + "OK|a\r\n\r\nb|c"} << false << 1
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n")
        << QByteArray("OK|a\r\n\r\nb|c");
    // A zero byte cuts off the rest of its own chunk only. "OK|a\0dropped" gives "OK|a" and
    // "|b\0x" gives "|b". The explicit lengths keep the zero bytes inside the literals.
    QTest::newRow("zero byte ends its chunk only")
        << QList<QByteArray>{Ok + QByteArray("OK|a\0dropped", 12), QByteArray("|b\0x", 4), "|c"}
        << false << 1 << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n")
        << QByteArray("OK|a|b|c");
    // The blank line is still found when its CR and LF arrive in different reads.
    QTest::newRow("blank line split across chunks")
        << QList<QByteArray>{"HTTP/1.0 200 OK\r\n\r", "\nOK|1"} << false << 1
        << QByteArray("HTTP/1.0 200 OK\r\n") << QByteArray("OK|1");
    QTest::newRow("body of many reads")
        << QList<QByteArray>{Ok + QByteArray(5000, 'a'), QByteArray(3000, 'b')} << false << 1
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n")
        << QByteArray(5000, 'a') + QByteArray(3000, 'b');
}

void TestExchange::replies()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(bool, closeAtOnce);
    QFETCH(int, status);
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, body);

    Fixture f;
    // Earlier values are planted here, so each row shows the exchange replaces them, even when it
    // returns 0.
    f.client.ReplyHeader = "previous header";
    f.client.ReplyBody = "previous body";
    f.peer.enqueue(closeAtOnce ? ScriptedPeer::CloseAtOnce() : ScriptedPeer::Chunks(chunks));
    QCOMPARE(f.exchange(), status);
    QCOMPARE(f.client.ExchangeStatus, status);
    QCOMPARE(f.client.ReplyHeader, header);
    QCOMPARE(f.client.ReplyBody, body);
    QVERIFY(!f.client.ReplyTruncated);
    QCOMPARE(f.messages.count(), 0);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestExchange::refusedConnectionShowsOneBox()
{
    MessageRecorder messages;
    // The lambda samples the cursor at the moment the message box appears.
    bool busyWhileShown = false;
    messages.onMessage = [&](const RecordedMessage &) {
        busyWhileShown = QGuiApplication::overrideCursor() != nullptr;
    };
    ServiceClient client;
    client.DirectPort = closedPort();
    client.ReplyBody = "OK|previous";

    QCOMPARE(client.Exchange("127.0.0.1", Path, "POST", Body), -1);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().kind, RecordedMessage::Kind::Warning);
    QCOMPARE(messages.last().caption, QStringLiteral("Bağlantı Hatası"));
    QCOMPARE(messages.last().text,
             QStringLiteral("Sunucu ile iletişim kurulamıyor.\r\n\r\nBilgisayarınız şu anda "
                            "internete bağlı değil\r\nveya internet bağlantınızda bir sorun var."));
    // The box is shown from within the exchange, which restores the cursor only afterwards.
    QVERIFY(busyWhileShown);
    QVERIFY(!QGuiApplication::overrideCursor());
    // On failure the earlier reply body is left untouched.
    QCOMPARE(client.ReplyBody, QByteArray("OK|previous"));
}

void TestExchange::silentPeerEndsByTimeOut_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("nothing sent") << QByteArray() << 0 << QByteArray();
    // The header arrived in full, so the status is 1; the body holds what came before the silence,
    // and the reply is marked as truncated.
    QTest::newRow("cut short") << Ok + "OK|1\r\n2|a" << 1 << QByteArray("OK|1\r\n2|a");
}

void TestExchange::silentPeerEndsByTimeOut()
{
    QFETCH(QByteArray, sent);
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    Fixture f;
    // The client's 300 ms time-out is far shorter than the peer's silence of 10000, so the
    // client's time-out ends the exchange.
    f.client.TimeoutMs = 300;
    f.peer.enqueue(ScriptedPeer::ReplyThenSilence(sent, 10000));
    QCOMPARE(f.exchange(), status);
    QCOMPARE(f.client.ReplyBody, body);
    QVERIFY(f.client.ReplyTruncated);
    QCOMPARE(f.messages.count(), 0);
    QVERIFY(!QGuiApplication::overrideCursor());

    // The next complete reply is not marked.
    f.peer.enqueue(ScriptedPeer::Reply(Ok + "OK|x"));
    QCOMPARE(f.exchange(), 1);
    QVERIFY(!f.client.ReplyTruncated);
}

void TestExchange::workerIgnoresApplicationProxy()
{
    // Qt never proxies "localhost" or loopback literals, so the peer is reached under the
    // machine's own name, which the application proxy would otherwise apply to.
    const QString name = QHostInfo::localHostName();
    if (QHostInfo::fromName(name).addresses().isEmpty())
        QSKIP("the machine's own name does not resolve");
    ScriptedPeer peer(true);
    MessageRecorder messages;
    ServiceClient client;
    client.DirectPort = peer.port();
    peer.enqueue(ScriptedPeer::Reply(Ok + "OK|direct"));

    // A proxy nobody listens on: a socket that used it would fail to connect.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), closedPort()));
    const int status = client.Exchange(name.toLatin1(), Path, "POST", Body);
    // The application proxy is reset before the QCOMPAREs. A failing comparison returns early and
    // would otherwise leave the proxy set for later tests.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    QCOMPARE(status, 1);
    QCOMPARE(client.ReplyBody, QByteArray("OK|direct"));
    QCOMPARE(messages.count(), 0);
}

void TestExchange::badProxyPortSendsNothing_data()
{
    QTest::addColumn<QByteArray>("port");
    // A proxy port is accepted only as plain decimal digits in the range 1 to 65535. Empty text,
    // letters, blanks, signs, zero, values just out of range and values that overflow are all
    // refused.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("letter") << QByteArray("8o8o");
    QTest::newRow("blank") << QByteArray(" 8080");
    QTest::newRow("sign") << QByteArray("+8080");
    QTest::newRow("zero") << QByteArray("0");
    QTest::newRow("too large") << QByteArray("65536");
    QTest::newRow("huge") << QByteArray("99999999999999999999");
}

void TestExchange::badProxyPortSendsNothing()
{
    QFETCH(QByteArray, port);
    Fixture f;
    f.useProxy();
    f.proxy.Port = port;
    f.client.ReplyBody = "OK|previous";
    QCOMPARE(f.exchange(), -1);
    QCOMPARE(f.messages.count(), 1);
    QCOMPARE(f.messages.last().kind, RecordedMessage::Kind::Error);
    QVERIFY(f.messages.last().text.contains(QStringLiteral("Proxy port")));
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(f.client.ReplyBody, QByteArray("OK|previous"));
    // The short wait gives any stray connection time to reach the peer before the connections are
    // counted.
    QTest::qWait(50);
    QCOMPARE(f.peer.connections(), 0);
}

void TestExchange::exchangeRunsNothingElseWhileWaiting()
{
    Fixture f;
    bool fired = false;
    // A zero-delay single-shot fires at the next event processing, so it would fire if the
    // exchange ran an event loop.
    QTimer::singleShot(0, [&] { fired = true; });
    f.peer.enqueue(ScriptedPeer::Chunks({Ok + "OK|1", "|2"}, 100));
    QCOMPARE(f.exchange(), 1);
    // The timer was due all along, yet the exchange processed no event while it waited.
    QVERIFY(!fired);
    // QTRY_VERIFY processes events until the timer fires, which shows the timer was live all
    // along.
    QTRY_VERIFY(fired);
}

QTEST_MAIN(TestExchange)
#include "tst_exchange.moc"
