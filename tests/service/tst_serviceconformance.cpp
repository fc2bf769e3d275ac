// The client core's own command builders and reply handling against the running reference
// service: the whole conversation over the real exchange, directly in local mode and through the
// proxy setting.
#include "Commands.h"
#include "MessageRecorder.h"
#include "ProtocolText.h"
#include "ReferenceService.h"
#include "ServiceClient.h"
#include "StoredConstants.h"
#include "WireText.h"

#include <QDateTime>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

enum class Route { LocalMode, Proxy };

// A client set up as the program sets itself up for the route, pointed at the service's port.
void configure(ServiceClient &client, Route route, quint16 port)
{
    client.ProgramVersion = DecodeStoredConstant(StoredConstant::ProgramVersion);
    client.TimeoutMs = 10000;
    const QByteArray dir = '/' + DecodeStoredConstant(StoredConstant::ServiceDirName);
    const QByteArray script = DecodeStoredConstant(StoredConstant::ServiceScriptName);
    const QByteArray server = DecodeStoredConstant(StoredConstant::Server1Host);
    if (route == Route::LocalMode) {
        // Local mode puts the server name in front of the path; the host is this machine.
        client.LocalServerMode = true;
        client.Endpoint = {"127.0.0.1", '/' + server + dir, script};
        client.DirectPort = port;
    } else {
        client.Endpoint = {server, dir, script};
        client.ProxySource = [port] {
            return ProxySettings{true, "127.0.0.1", QByteArray::number(port), "", ""};
        };
    }
}

} // namespace

Q_DECLARE_METATYPE(Route)

class ServiceConformanceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void conversation_data();
    void conversation();
    void refusalsReachTheUser();
    void sessionEndsWhenNotPinged();

private:
    std::unique_ptr<ReferenceService> Service;
};

void ServiceConformanceTest::initTestCase()
{
    Service = std::make_unique<ReferenceService>();
    QVERIFY2(Service->isRunning(), qPrintable(Service->errorString()));
}

void ServiceConformanceTest::conversation_data()
{
    QTest::addColumn<Route>("route");
    QTest::newRow("local mode") << Route::LocalMode;
    QTest::newRow("through the proxy setting") << Route::Proxy;
}

void ServiceConformanceTest::conversation()
{
    QFETCH(Route, route);
    MessageRecorder messages;
    ServiceClient client;
    configure(client, route, Service->port());
    const QByteArray &v = client.ProgramVersion;
    const QDate today = QDate::currentDate();

    // login
    QVERIFY(client.ReadyToSend(false));
    QCOMPARE(client.SendCommand(
                 Commands::Login(v, ReferenceService::DemoUser, ReferenceService::DemoPassword)),
             ReplyOutcome::Success);
    QCOMPARE(client.ReplyFields.size(), 4);
    client.SessionId = client.ReplyFields[1];
    QVERIFY(!client.SessionId.isEmpty());
    QCOMPARE(client.ReplyFields[2], QByteArray("300"));
    const QDate subscriptionEnd =
        QDate::fromString(QString::fromLatin1(client.ReplyFields[3]), "dd.MM.yyyy");
    QVERIFY(subscriptionEnd > today);

    // ping
    QVERIFY(client.ReadyToSend(true));
    QCOMPARE(client.SendCommand(Commands::Ping(v, client.SessionId)), ReplyOutcome::Success);

    // catlist: status line, then records of four fields with a decimal count
    QCOMPARE(client.SendCommand(Commands::Catlist(v), ReplyShape::List), ReplyOutcome::Success);
    QCOMPARE(client.ReplyFields.value(0), QByteArray("OK"));
    QByteArray categoryWithTenders;
    const QByteArray catlist = client.ReplyBody;
    const QList<QByteArrayView> categories = CutLines(catlist);
    QVERIFY(categories.size() > 30);
    for (qsizetype i = 1; i < categories.size(); ++i) {
        const QList<QByteArray> f = SplitFields(categories[i]);
        QCOMPARE(f.size(), 4);
        bool ok = false;
        if (f[2].toInt(&ok) > 0 && categoryWithTenders.isEmpty())
            categoryWithTenders = f[0];
        QVERIFY(ok);
    }
    QCOMPARE(FromWire(SplitFields(categories[1]).value(1)), u"Yapım İşleri"_qs);

    // entrylist with the session, the window the client sends by default
    QCOMPARE(client.SendCommand(Commands::Entrylist(v, client.SessionId, categoryWithTenders, today,
                                                    QDate(today.year() + 5, 12, 31), 0),
                                ReplyShape::List),
             ReplyOutcome::Success);
    const QByteArray list = client.ReplyBody;
    const QList<QByteArrayView> records = CutLines(list);
    QVERIFY(records.size() > 1);
    const QList<QByteArray> first = SplitFields(records[1]);
    QCOMPARE(first.size(), 5);
    QCOMPARE(first[3].size(), 16); // dd.mm.yyyy hh:nn
    QVERIFY(first[4].endsWith(" TL") || first[4] == "Bedelsiz");

    // entrydetail of the first record: the same tender, institution and work moved by one field
    QCOMPARE(client.SendCommand(Commands::Entrydetail(v, client.SessionId, first[0])),
             ReplyOutcome::Success);
    QVERIFY(client.ReplyFields.size() >= 7);
    QCOMPARE(client.ReplyFields[2], first[1]);
    QCOMPARE(client.ReplyFields[3], first[2]);
    QVERIFY(client.ReplyFields[6].contains("\r\n"));

    // sample 1-5, without a session
    for (int n = 1; n <= 5; ++n) {
        QCOMPARE(client.SendCommand(Commands::Sample(v, n)), ReplyOutcome::Success);
        QCOMPARE(client.ReplyFields.size(), 7);
    }

    // entrylist as a visitor, with the recently-added choice
    QCOMPARE(client.SendCommand(Commands::Entrylist(v, "", categoryWithTenders, today,
                                                    QDate(today.year() + 5, 12, 31), 7),
                                ReplyShape::List),
             ReplyOutcome::Success);

    // logout ends the session at the service
    QCOMPARE(client.SendCommand(Commands::Logout(v, client.SessionId)), ReplyOutcome::Success);
    QCOMPARE(client.SendCommand(Commands::Ping(v, client.SessionId)), ReplyOutcome::Refused);
    QCOMPARE(messages.count(), 0);
    QCOMPARE(client.ExchangeStatus, 1);
}

void ServiceConformanceTest::refusalsReachTheUser()
{
    MessageRecorder messages;
    ServiceClient client;
    configure(client, Route::LocalMode, Service->port());
    QCOMPARE(client.SendCommand(Commands::Login(client.ProgramVersion, "demo", "yanlış")),
             ReplyOutcome::Refused);
    client.ReportOutcome(ReplyOutcome::Refused);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().kind, RecordedMessage::Kind::Warning);
    QCOMPARE(messages.last().text, u"Kullanıcı adı veya şifre hatalı."_qs);

    // A user name with "|" and Turkish letters still travels as one field.
    const QByteArray name = *ToWire(u"ş|ğ"_qs);
    QCOMPARE(client.SendCommand(Commands::Login(client.ProgramVersion, name, "x")),
             ReplyOutcome::Refused);
    QCOMPARE(client.ReplyFields.value(0), QByteArray("GIRIS_HATASI"));

    // An older program is told so.
    client.ProgramVersion = "1.0.0";
    QCOMPARE(client.SendCommand(Commands::Catlist(client.ProgramVersion)), ReplyOutcome::Refused);
    client.ReportOutcome(ReplyOutcome::Refused);
    QVERIFY(messages.last().text.contains(u"sürüm"_qs));
}

void ServiceConformanceTest::sessionEndsWhenNotPinged()
{
    // Keep-alive period of one second: a session silent for more than two ends.
    ReferenceService::Options options;
    options.keepAliveSeconds = 1;
    ReferenceService shortLived(options);
    QVERIFY2(shortLived.isRunning(), qPrintable(shortLived.errorString()));
    MessageRecorder messages;
    ServiceClient client;
    configure(client, Route::Proxy, shortLived.port());
    const QByteArray &v = client.ProgramVersion;
    QCOMPARE(client.SendCommand(Commands::Login(v, "demo", "demo")), ReplyOutcome::Success);
    QCOMPARE(client.ReplyFields.value(2), QByteArray("1"));
    const QByteArray session = client.ReplyFields[1];
    // Pinged every 0.7 s it outlives the two silent seconds that would end it.
    for (int i = 0; i < 4; ++i) {
        QThread::msleep(700);
        QCOMPARE(client.SendCommand(Commands::Ping(v, session)), ReplyOutcome::Success);
    }
    QThread::msleep(2600);
    QCOMPARE(client.SendCommand(Commands::Ping(v, session)), ReplyOutcome::Refused);
    QCOMPARE(client.ReplyFields.value(0), QByteArray("OTURUM_GECERSIZ"));
    QCOMPARE(client.SendCommand(Commands::Entrydetail(v, session, "10001")), ReplyOutcome::Refused);
}

QTEST_MAIN(ServiceConformanceTest)
#include "tst_serviceconformance.moc"
