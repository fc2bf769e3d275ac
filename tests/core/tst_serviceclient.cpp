/*
 * Tests ServiceClient against a scripted peer on loopback: the HTTP request it sends, how a reply
 * body is split into fields and judged as success, refusal or no reply, and the boxes
 * ReportOutcome shows afterwards. SendCommand only judges; messages appear only when ReportOutcome
 * is called with its result. ReadyToSend is checked for the session rule, the proxy check and the
 * busy state. FetchCached is checked together with the reply cache: which outcomes are stored, how
 * hits skip the network, and how empty or too-short cached files count as misses and are replaced.
 */
#include "BusyCursor.h"
#include "Commands.h"
#include "MessageRecorder.h"
#include "ReplyCache.h"
#include "ScriptedPeer.h"
#include "ServiceClient.h"
#include "TemporaryCurrentDir.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

// Lets the two enums travel as QTest data columns.
Q_DECLARE_METATYPE(ReplyOutcome)
Q_DECLARE_METATYPE(ReplyShape)

namespace {

// The status line and the blank line that end the HTTP head; each test appends its body.
const QByteArray Ok = "HTTP/1.0 200 OK\r\n\r\n";
const QByteArray Payload = "2.0.0|catlist";

// A client whose endpoint is the scripted peer, in a scratch current directory with a cache.
struct Fixture
{
    // Members are built in declaration order, so the scratch directory, peer and recorder exist
    // before the client, and are destroyed in reverse.
    TemporaryCurrentDir dir;
    ScriptedPeer peer;
    MessageRecorder messages;
    ServiceClient client;

    Fixture()
    {
        // The client connects straight to the peer's port; the 5 s limit keeps a stalled exchange
        // from hanging the test.
        client.DirectPort = peer.port();
        client.TimeoutMs = 5000;
        // Host, directory and script, which together form the request line checked below.
        client.Endpoint = {"127.0.0.1", "/ihaleservis", "sorgu"};
    }
};

} // namespace

class TestServiceClient : public QObject
{
    Q_OBJECT

private slots:
    void sendCommandSendsTheScrambledPayload();
    void judging_data();
    void judging();
    void exchangeFailureIsNotJudged();
    void readyToSend();
    void fetchCached_data();
    void fetchCached();
    void cacheHitSendsNothing();
    void emptyCacheFileIsAMiss();
    void shortRecordIsNoAnswer();
};

void TestServiceClient::sendCommandSendsTheScrambledPayload()
{
    Fixture f;
    f.peer.enqueue(ScriptedPeer::Reply(Ok + "OK|"));
    // OK followed by one empty field already counts as success, unlike OK alone in the judging
    // cases.
    QCOMPARE(f.client.SendCommand(Payload), ReplyOutcome::Success);
    const QByteArray request = f.peer.request();
    QVERIFY(request.startsWith("POST /ihaleservis/sorgu HTTP/1.0\r\nHost: 127.0.0.1\r\n"));
    // The body is the payload as Commands::RequestBody wraps it, right after the blank line.
    QVERIFY(request.endsWith("\r\n\r\n" + Commands::RequestBody(Payload)));
}

void TestServiceClient::judging_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<ReplyShape>("shape");
    QTest::addColumn<ReplyOutcome>("outcome");
    QTest::addColumn<QList<QByteArray>>("fields");
    QTest::addColumn<QString>("box"); // "" none, else "kind:caption:text"

    const auto record = ReplyShape::Record;
    // Record shape splits the whole body on bars.
    QTest::newRow("login") << Ok + "OK|S1.2|300|31.12.2025" << record << ReplyOutcome::Success
                           << QList<QByteArray>{"OK", "S1.2", "300", "31.12.2025"} << "";
    // Line breaks inside a record field survive, so long texts keep their lines.
    QTest::newRow("detail keeps line breaks")
        << Ok + "OK||Kurum|\xDD\xFE|01.02.2024|5 TL|a\r\nb" << record << ReplyOutcome::Success
        << QList<QByteArray>{"OK", "", "Kurum", "\xDD\xFE", "01.02.2024", "5 TL", "a\r\nb"} << "";
    // List shape keeps only the first line's fields; the record lines stay in the body.
    QTest::newRow("list: status line only")
        << Ok + "OK|2\r\n1|a|b|c|d\r\n2|e|f|g|h" << ReplyShape::List << ReplyOutcome::Success
        << QList<QByteArray>{"OK", "2"} << "";
    // OK without a second field is no reply and gets an error box.
    QTest::newRow("OK alone") << Ok + "OK" << record << ReplyOutcome::NoReply
                              << QList<QByteArray>{"OK"} << "E:Hata:Yanıt alınamadı";
    // An empty body, or a head without its blank line, leaves no fields at all.
    QTest::newRow("empty body") << Ok << ReplyShape::List << ReplyOutcome::NoReply
                                << QList<QByteArray>{} << "E:Hata:Yanıt alınamadı";
    QTest::newRow("no blank line")
        << QByteArray("HTTP/1.0 200 OK\r\nOK|x") << record << ReplyOutcome::NoReply
        << QList<QByteArray>{} << "E:Hata:Yanıt alınamadı";
    // Any first field other than OK is a refusal, shown as a warning whose text is field 1
    // converted from the wire bytes.
    QTest::newRow("refusal") << Ok + "HATA|Oturum s\xFCresi doldu." << record
                             << ReplyOutcome::Refused
                             << QList<QByteArray>{"HATA", "Oturum s\xFCresi doldu."}
                             << "W:Uyarı:Oturum süresi doldu.";
    // The comparison with OK is case-sensitive.
    QTest::newRow("lower-case ok is a refusal")
        << Ok + "ok|Bak\xFDm" << ReplyShape::List << ReplyOutcome::Refused
        << QList<QByteArray>{"ok", "Bak\xFDm"} << "W:Uyarı:Bakım";
    // Field 0 of the whole body decides, even when a line break hides the bar.
    QTest::newRow("status line without bar")
        << Ok + "OK\r\n1|a" << ReplyShape::List << ReplyOutcome::Refused
        << QList<QByteArray>{"OK\r\n1", "a"} << "W:Uyarı:a";
}

void TestServiceClient::judging()
{
    QFETCH(QByteArray, reply);
    QFETCH(ReplyShape, shape);
    QFETCH(ReplyOutcome, outcome);
    QFETCH(QList<QByteArray>, fields);
    QFETCH(QString, box);

    Fixture f;
    f.peer.enqueue(ScriptedPeer::Reply(reply));
    const ReplyOutcome got = f.client.SendCommand(Payload, shape);
    QCOMPARE(got, outcome);
    QCOMPARE(f.client.ReplyFields, fields);
    // SendCommand raises nothing by itself.
    QCOMPARE(f.messages.count(), 0);
    f.client.ReportOutcome(got);
    if (box.isEmpty()) {
        QCOMPARE(f.messages.count(), 0);
    } else {
        QCOMPARE(f.messages.count(), 1);
        const RecordedMessage &m = f.messages.last();
        // Only error and warning kinds occur here, so anything not an error is written as W.
        const QString kind = m.kind == RecordedMessage::Kind::Error ? "E" : "W";
        QCOMPARE(kind + ':' + m.caption + ':' + m.text, box);
    }
}

void TestServiceClient::exchangeFailureIsNotJudged()
{
    Fixture f;
    // Fields from an earlier exchange, to prove that a failed exchange leaves them alone.
    f.client.ReplyFields = {"OK", "previous"};
    f.peer.enqueue(ScriptedPeer::Reply(Ok + "OK|x"));
    // With this proxy setting the exchange fails before any reply is judged.
    f.client.ProxySource = [] { return ProxySettings{true, "127.0.0.1", "x", {}, {}}; };
    QCOMPARE(f.client.SendCommand(Payload), ReplyOutcome::ExchangeFailed);
    QCOMPARE(f.client.ReplyFields, (QList<QByteArray>{"OK", "previous"}));
    // Cleared so that only what ReportOutcome adds is counted.
    f.messages.clear();
    // An exchange failure gets no box from ReportOutcome.
    f.client.ReportOutcome(ReplyOutcome::ExchangeFailed);
    QCOMPARE(f.messages.count(), 0);
}

void TestServiceClient::readyToSend()
{
    // A bare client; only ReadyToSend is exercised and nothing is sent.
    ServiceClient client;
    int checks = 0;
    bool proxyComplete = true;
    // Counts proxy checks and lets the test switch their answer.
    client.ProxyCheck = [&] {
        ++checks;
        return proxyComplete;
    };
    // The argument says whether a session is needed: false passes without SessionId, true refuses
    // until one is set.
    QVERIFY(client.ReadyToSend(false));
    QVERIFY(!client.ReadyToSend(true)); // no session
    client.SessionId = "S1";
    QVERIFY(client.ReadyToSend(true));
    proxyComplete = false;
    // An incomplete proxy setting refuses even when no session is needed.
    QVERIFY(!client.ReadyToSend(false));
    proxyComplete = true;
    const int before = checks;
    {
        BusyCursorScope busy; // an exchange in progress
        // While a BusyCursorScope is alive, another exchange is refused.
        QVERIFY(!client.ReadyToSend(false));
    }
    QCOMPARE(checks, before); // refused before the proxy check could warn
    // Once the scope ends the client is ready again, with the session set above.
    QVERIFY(client.ReadyToSend(true));
}

void TestServiceClient::fetchCached_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("silentAfterwards");
    QTest::addColumn<ReplyOutcome>("outcome");
    QTest::addColumn<bool>("stored");

    // Success is stored, even a list of only its status line.
    QTest::newRow("success is stored")
        << Ok + "OK|1\r\n7|a|b|c|d" << false << ReplyOutcome::Success << true;
    QTest::newRow("status line only is stored")
        << Ok + "OK|0" << false << ReplyOutcome::Success << true;
    QTest::newRow("refusal is not stored")
        << Ok + "HATA|Yetkisiz" << false << ReplyOutcome::Refused << false;
    QTest::newRow("no reply is not stored") << Ok + "OK" << false << ReplyOutcome::NoReply << false;
    // The peer holds the connection open for 10 s after the reply; with a 300 ms limit the read
    // ends by time-out, the outcome is still Success and the body is marked truncated, yet nothing
    // is cached.
    QTest::newRow("cut short by the time-out is not stored")
        << Ok + "OK|2\r\n7|a|b|c|d" << true << ReplyOutcome::Success << false;
}

void TestServiceClient::fetchCached()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, silentAfterwards);
    QFETCH(ReplyOutcome, outcome);
    QFETCH(bool, stored);

    Fixture f;
    // A short limit so the silent case ends quickly.
    f.client.TimeoutMs = 300;
    f.peer.enqueue(silentAfterwards ? ScriptedPeer::ReplyThenSilence(reply, 10000)
                                    : ScriptedPeer::Reply(reply));
    // A detail-style key: E, a date, then the identifier.
    const QByteArray key = "E20240309"
                           "7";
    // Set to true beforehand so the call must clear it on a miss.
    bool fromCache = true;
    QCOMPARE(f.client.FetchCached(key, Payload, &fromCache, ReplyShape::List), outcome);
    QVERIFY(!fromCache);
    QCOMPARE(f.client.ReplyTruncated, silentAfterwards);
    const QString name = ReplyCache::CacheFileName(key);
    QCOMPARE(QFileInfo::exists(name), stored);
    if (stored)
        QCOMPARE(ReadCacheFile(name), f.client.ReplyBody);
    // Every case reaches the peer once; nothing came from the cache.
    QCOMPARE(f.peer.connections(), 1);
}

void TestServiceClient::cacheHitSendsNothing()
{
    Fixture f;
    // A sample-style key: S, 2024, month 03, number 5.
    const QByteArray key = "S2024035";
    // A cached body is used as it stands, without judging field 0.
    QVERIFY(WriteCacheFile("NOTOK|x|y", ReplyCache::CacheFileName(key)) > 0);
    bool fromCache = false;
    // Without a shape argument, the cached body is still split into its bar-separated fields.
    QCOMPARE(f.client.FetchCached(key, Payload, &fromCache), ReplyOutcome::Success);
    QVERIFY(fromCache);
    QCOMPARE(f.client.ReplyBody, QByteArray("NOTOK|x|y"));
    QCOMPARE(f.client.ReplyFields, (QList<QByteArray>{"NOTOK", "x", "y"}));
    // A short wait gives any stray connection time to reach the peer before counting.
    QTest::qWait(50);
    QCOMPARE(f.peer.connections(), 0);
    QCOMPARE(f.messages.count(), 0);
}

void TestServiceClient::emptyCacheFileIsAMiss()
{
    Fixture f;
    const QByteArray key = "2024030907";
    const QString name = ReplyCache::CacheFileName(key);
    {
        QFile damaged(name);
        QVERIFY(damaged.open(QIODevice::WriteOnly)); // empty, as a write cut off at its start
    }
    f.peer.enqueue(ScriptedPeer::Reply(Ok + "OK|fresh"));
    bool fromCache = true;
    // An empty cache file is no hit: the command goes to the peer.
    QCOMPARE(f.client.FetchCached(key, Payload, &fromCache), ReplyOutcome::Success);
    QVERIFY(!fromCache);
    QCOMPARE(f.peer.connections(), 1);
    // The damaged file has been replaced by the fresh reply.
    QCOMPARE(ReadCacheFile(name), QByteArray("OK|fresh"));
}

void TestServiceClient::shortRecordIsNoAnswer()
{
    Fixture f;
    const QByteArray key = "E20240309"
                           "9";
    const QString name = ReplyCache::CacheFileName(key);
    // Received too short: no reply, nothing stored.
    f.peer.enqueue(ScriptedPeer::Reply(Ok + "OK|1|a|b|c|d"));
    // With 7 as the last argument a six-field record is too short: no reply and nothing stored; a
    // null fromCache pointer is accepted.
    QCOMPARE(f.client.FetchCached(key, Payload, nullptr, ReplyShape::Record, 7),
             ReplyOutcome::NoReply);
    QVERIFY(!QFileInfo::exists(name));

    // Stored too short (by an older run): a miss, replaced by the next whole record.
    QVERIFY(WriteCacheFile("OK|1|a|b|c|d", name) > 0);
    f.peer.enqueue(ScriptedPeer::Reply(Ok + "OK|1|a|b|c|d|text"));
    bool fromCache = true;
    // The seven-field record succeeds and replaces the short file, making two connections in all.
    QCOMPARE(f.client.FetchCached(key, Payload, &fromCache, ReplyShape::Record, 7),
             ReplyOutcome::Success);
    QVERIFY(!fromCache);
    QCOMPARE(f.peer.connections(), 2);
    QCOMPARE(ReadCacheFile(name), QByteArray("OK|1|a|b|c|d|text"));
}

QTEST_MAIN(TestServiceClient)
#include "tst_serviceclient.moc"
