// Session start, end, keep-alive and the close query against a scripted loopback peer.
#include "BusyCursor.h"
#include "Commands.h"
#include "ProtocolText.h"
#include "ScriptedPeer.h"
#include "SessionHarness.h"

#include <QDate>
#include <QTcpServer>
#include <QtTest>

using Kind = RecordedMessage::Kind;
using Answer = UserMessages::Answer;

namespace {

// The text expected both in the error box and in the status panel whenever a reply cannot be used.
const QString NoReply = QStringLiteral("Yanıt alınamadı");
const QString ConnectionFailedCaption = QStringLiteral("Bağlantı Hatası");

// Same day format as the controller's date line, so the expected "Bugün: …" texts can be built
// from it.
QString today()
{
    return QDate::currentDate().toString(u"dd.MM.yyyy");
}

// A loopback port on which nothing listens.
quint16 closedPort()
{
    // Listens on a free loopback port and returns that number. The server is destroyed on return,
    // so connecting to the port fails, which drives the failed-exchange cases.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

} // namespace

// Drives SessionController through SessionHarness against a ScriptedPeer. Each test queues the
// peer's replies first, then calls the controller's handlers directly and inspects the widgets,
// the status texts, the recorded message boxes and the captured requests.
class TestSessionFlows : public QObject
{
    Q_OBJECT
private slots:
    void loginSucceeds();
    void loginNotAccepted_data();
    void loginNotAccepted();
    void loginPeriod_data();
    void loginPeriod();
    void loginReplyEndingInLineBreak();
    void loginFailedExchange();
    void loginSendsTypedTextsEncoded();
    void loginStopsBeforeSending_data();
    void loginStopsBeforeSending();
    void loginGuards();
    void pingOutcomes_data();
    void pingOutcomes();
    void pingSkippedWhileBusy();
    void pingWarnsOnEveryTickWithIncompleteProxy();
    void logoutSucceeds();
    void logoutFailureKeepsSession_data();
    void logoutFailureKeepsSession();
    void closeQuery_data();
    void closeQuery();
    void closeQueryWithoutSession();

private:
    // Opens a session "s1" with a 60-second period.
    static bool startSession(SessionHarness &h, ScriptedPeer &peer);
};

// The reply must be queued before the click, because the click sends the login at once. The login
// prompt is answered from the harness's default credentials.
bool TestSessionFlows::startSession(SessionHarness &h, ScriptedPeer &peer)
{
    peer.enqueue(ScriptedPeer::Reply(httpReply("OK|s1|60|31.12.2025")));
    h.session.ConnectBtnClick();
    return h.client.SessionId == "s1";
}

// A 60-second period gives a 55000 ms timer, five seconds short of the period. The status panel
// shows the start text and is then cleared, and the date line joins today's date with the reply's
// last field. After success, Disconnect is enabled and has focus.
void TestSessionFlows::loginSucceeds()
{
    MessageRecorder messages;
    ScriptedPeer peer;
    SessionHarness h(peer.port());
    QVERIFY(QTest::qWaitForWindowExposed(&h.window));
    peer.enqueue(ScriptedPeer::Reply(httpReply("OK|s1|60|31.12.2025")));

    h.session.ConnectBtnClick();

    QCOMPARE(messages.count(), 0);
    QCOMPARE(h.client.SessionId, "s1");
    QVERIFY(h.session.Timer1()->isActive());
    QCOMPARE(h.session.Timer1()->interval(), 55000);
    QCOMPARE(h.statusHistory, QStringList({"Oturum başlatılıyor...", ""}));
    QCOMPARE(h.dateLine, "Bugün: " + today() + "  Abonelik Bitiş Tarihi: 31.12.2025");
    QCOMPARE(h.Label_SessionStatus->text(), "Oturum başlatıldı");
    QVERIFY(h.Label_SessionStatus->font().bold());
    QCOMPARE(pictureColour(h.SessionImage), QColor(Qt::green));
    QVERIFY(!h.ConnectBtn->isEnabled());
    QVERIFY(h.DisconnectBtn->isEnabled());
    QCOMPARE(h.window.focusWidget(), h.DisconnectBtn);

    // Request 0 is the login. Its plain payload has four fields, with the password sent as the MD5
    // hex of its text.
    const QList<QByteArray> fields = payloadOf(peer.request(0)).split('|');
    QCOMPARE(fields.size(), 4);
    QCOMPARE(fields.at(1), "login");
    QCOMPARE(fields.at(2), "demo");
    QCOMPARE(fields.at(3), MD5Hex("demo"));
}

// A body whose first field is exactly "OK" but which cannot be turned into a session is an error
// box with NoReply. Any other first field is a refusal: a warning showing the second field, with
// the status cleared. Even "ok|s1|…" is refused, and its box shows "s1".
void TestSessionFlows::loginNotAccepted_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("statusAfter");

    const int error = int(Kind::Error), warning = int(Kind::Warning);
    QTest::newRow("OK alone") << "OK" << error << NoReply << NoReply;
    QTest::newRow("empty body") << "" << error << NoReply << NoReply;
    QTest::newRow("no separator") << "Sunucu bakımda" << error << NoReply << NoReply;
    QTest::newRow("refusal") << "HATA|Kullanıcı adı veya şifre hatalı" << warning
                             << "Kullanıcı adı veya şifre hatalı"
                             << "";
    QTest::newRow("lower-case ok is a refusal") << "ok|s1|60|31.12.2025" << warning << "s1"
                                                << "";
    // Success replies the session cannot be built from count as no usable reply.
    QTest::newRow("two fields") << "OK|s1" << error << NoReply << NoReply;
    QTest::newRow("three fields") << "OK|s1|60" << error << NoReply << NoReply;
    QTest::newRow("period not a number")
        << "OK|s1|altmış|31.12.2025" << error << NoReply << NoReply;
    QTest::newRow("period empty") << "OK|s1||31.12.2025" << error << NoReply << NoReply;
    // The period must be a plain integer, so a leading blank, a fraction or an empty field all
    // make the reply unusable.
    QTest::newRow("period with blank") << "OK|s1| 60|31.12.2025" << error << NoReply << NoReply;
    QTest::newRow("period fraction") << "OK|s1|60.5|31.12.2025" << error << NoReply << NoReply;
    QTest::newRow("session id empty") << "OK||60|31.12.2025" << error << NoReply << NoReply;
}

// The box hook records the state at the moment the box appears, which proves that the status text
// and the Connect button were restored before the message.
void TestSessionFlows::loginNotAccepted()
{
    QFETCH(QString, body);
    QFETCH(int, kind);
    QFETCH(QString, boxText);
    QFETCH(QString, statusAfter);

    MessageRecorder messages;
    ScriptedPeer peer;
    SessionHarness h(peer.port());
    // The status text and the button are restored before the box appears.
    QString statusAtBox;
    bool connectEnabledAtBox = false;
    messages.onMessage = [&](const RecordedMessage &) {
        statusAtBox = h.status;
        connectEnabledAtBox = h.ConnectBtn->isEnabled();
    };
    peer.enqueue(ScriptedPeer::Reply(httpReply(body)));

    h.session.ConnectBtnClick();

    QCOMPARE(messages.count(), 1);
    QCOMPARE(int(messages.last().kind), kind);
    QCOMPARE(messages.last().text, boxText);
    QCOMPARE(statusAtBox, statusAfter);
    QVERIFY(connectEnabledAtBox);
    QCOMPARE(h.status, statusAfter);
    // Nothing half-changed: no session, no timer, indicators untouched.
    QVERIFY(h.client.SessionId.isEmpty());
    QVERIFY(!h.session.Timer1()->isActive());
    QVERIFY(h.ConnectBtn->isEnabled());
    QVERIFY(!h.DisconnectBtn->isEnabled());
    QVERIFY(h.dateLine.isEmpty());
    QCOMPARE(h.Label_SessionStatus->text(), "Oturum Başlatılmamış");
    QVERIFY(!h.Label_SessionStatus->font().bold());
    QVERIFY(h.SessionImage->pixmap().isNull());
}

// The timer interval is the period minus 5 s, in milliseconds: 6 s gives 1000 and 60 s gives
// 55000. A period of 5 s or less would leave nothing to wait, so no pings run, yet the session
// still opens. A period too large for int is still accepted and clamps the interval to INT_MAX.
void TestSessionFlows::loginPeriod_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<bool>("pings");
    QTest::addColumn<int>("interval");
    QTest::newRow("60 s") << "60" << true << 55000;
    QTest::newRow("6 s") << "6" << true << 1000;
    QTest::newRow("5 s: no pings") << "5" << false << 0;
    QTest::newRow("0 s: no pings") << "0" << false << 0;
    QTest::newRow("negative: no pings") << "-30" << false << 0;
    QTest::newRow("beyond a timer's range")
        << "99999999999999999999" << true << std::numeric_limits<int>::max();
}

void TestSessionFlows::loginPeriod()
{
    QFETCH(QString, period);
    QFETCH(bool, pings);
    QFETCH(int, interval);

    MessageRecorder messages;
    ScriptedPeer peer;
    SessionHarness h(peer.port());
    peer.enqueue(ScriptedPeer::Reply(httpReply("OK|s1|" + period + "|31.12.2025")));
    h.session.ConnectBtnClick();

    QCOMPARE(h.client.SessionId, "s1");
    QCOMPARE(h.session.Timer1()->isActive(), pings);
    if (pings)
        QCOMPARE(h.session.Timer1()->interval(), interval);
    QCOMPARE(messages.count(), 0);
}

// A trailing CR LF after the last field must not end up in the end date or the session id.
void TestSessionFlows::loginReplyEndingInLineBreak()
{
    MessageRecorder messages;
    ScriptedPeer peer;
    SessionHarness h(peer.port());
    peer.enqueue(ScriptedPeer::Reply(httpReply("OK|s1|60|31.12.2025\r\n")));
    h.session.ConnectBtnClick();
    QCOMPARE(h.client.SessionId, "s1");
    QCOMPARE(h.dateLine, "Bugün: " + today() + "  Abonelik Bitiş Tarihi: 31.12.2025");
}

// Port refused: the exchange shows its own box with the connection-failure caption and the status
// is cleared again. The session stays closed.
void TestSessionFlows::loginFailedExchange()
{
    MessageRecorder messages;
    SessionHarness h(closedPort());
    h.session.ConnectBtnClick();

    // Only the exchange's own box; the flow adds none.
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().caption, ConnectionFailedCaption);
    QCOMPARE(h.statusHistory, QStringList({"Oturum başlatılıyor...", ""}));
    QVERIFY(h.ConnectBtn->isEnabled());
    QVERIFY(h.client.SessionId.isEmpty());
    QVERIFY(!h.session.Timer1()->isActive());
}

// The user name is sent as Windows-1254 bytes in percent-encoding. ş becomes %FE, | becomes %7C
// and Ö becomes %D6, so the escaped bar cannot split the payload beyond four fields. The password
// hash is taken over its Windows-1254 bytes, not its UTF-8 ones.
void TestSessionFlows::loginSendsTypedTextsEncoded()
{
    MessageRecorder messages;
    ScriptedPeer peer;
    SessionHarness h(peer.port());
    h.credentials = {true, QStringLiteral("Ayşe|Öz"), QStringLiteral("şifre€")};
    peer.enqueue(ScriptedPeer::Reply(httpReply("OK|s1|60|31.12.2025")));
    h.session.ConnectBtnClick();
    QCOMPARE(h.client.SessionId, "s1");

    const QList<QByteArray> fields = payloadOf(peer.request(0)).split('|');
    QCOMPARE(fields.size(), 4);
    QCOMPARE(fields.at(2), "Ay%FEe%7C%D6z");
    QCOMPARE(fields.at(3), MD5Hex(ToWire(QStringLiteral("şifre€")).value()));
}

// A cancelled dialog stops without any box. An empty field, or a character outside the Turkish
// code page (✓, Cyrillic letters), stops with one warning naming the fault.
void TestSessionFlows::loginStopsBeforeSending_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("warning");

    QTest::newRow("dialog cancelled") << false << ""
                                      << ""
                                      << "";
    QTest::newRow("user name missing") << true << ""
                                       << "demo"
                                       << "Kullanıcı adı ve/veya şifre eksik";
    QTest::newRow("password missing") << true << "demo"
                                      << ""
                                      << "Kullanıcı adı ve/veya şifre eksik";
    QTest::newRow("user name outside the code page")
        << true << "demo✓"
        << "demo"
        << "Kullanıcı adında Türkçe karakter kümesinde bulunmayan bir karakter var.\r\n"
           "Lütfen kullanıcı adınızı kontrol ediniz.";
    QTest::newRow("password outside the code page")
        << true << "demo"
        << "пароль"
        << "Şifrede Türkçe karakter kümesinde bulunmayan bir karakter var.\r\n"
           "Lütfen şifrenizi kontrol ediniz.";
}

// In every case the prompt is shown once, no status text is set and the Connect button stays
// usable. The 50 ms wait gives a stray connection time to reach the peer before none is asserted.
void TestSessionFlows::loginStopsBeforeSending()
{
    QFETCH(bool, accepted);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, warning);

    MessageRecorder messages;
    ScriptedPeer peer;
    SessionHarness h(peer.port());
    h.credentials = {accepted, user, password};
    h.session.ConnectBtnClick();

    QCOMPARE(h.prompts, 1);
    QCOMPARE(messages.count(), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty()) {
        QCOMPARE(messages.last().kind, Kind::Warning);
        QCOMPARE(messages.last().text, warning);
    }
    QVERIFY(h.statusHistory.isEmpty());
    QVERIFY(h.ConnectBtn->isEnabled());
    QTest::qWait(50);
    QCOMPARE(peer.connections(), 0);
}

// While a busy cursor is up, the click is ignored before the prompt. With the proxy settings
// incomplete, the proxy check's warning is the only box and the prompt is never shown, so that
// check runs before the dialog.
void TestSessionFlows::loginGuards()
{
    MessageRecorder messages;
    ScriptedPeer peer;
    SessionHarness h(peer.port());
    {
        BusyCursorScope busy;
        h.session.ConnectBtnClick();
    }
    QCOMPARE(h.prompts, 0);
    QCOMPARE(messages.count(), 0);

    h.proxyComplete = false;
    h.session.ConnectBtnClick();
    QCOMPARE(h.prompts, 0);
    QCOMPARE(messages.count(), 1); // the proxy check's own warning
    QVERIFY(h.statusHistory.isEmpty());
}

// Only a reply with at least two fields changes the status: "OK|" shows "Hazır" and a refusal
// shows its message without a box. A bare "OK", headers with no blank line and a peer that closes
// at once all just clear the status silently.
void TestSessionFlows::pingOutcomes_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("statusAfter");
    QTest::addColumn<int>("boxes");

    QTest::newRow("OK and an empty field") << httpReply("OK|") << "Hazır" << 0;
    QTest::newRow("refusal") << httpReply("HATA|Oturum süresi doldu") << "Oturum süresi doldu" << 0;
    QTest::newRow("OK alone is silent") << httpReply("OK") << "" << 0;
    QTest::newRow("no blank line is silent") << QByteArray("HTTP/1.0 200 OK\r\n") << "" << 0;
    QTest::newRow("peer closes at once") << QByteArray() << "" << 0;
}

// The history is cleared after login, so entry 0 is the ping's own status text. The tick is called
// directly rather than waiting for the timer.
void TestSessionFlows::pingOutcomes()
{
    QFETCH(QByteArray, raw);
    QFETCH(QString, statusAfter);
    QFETCH(int, boxes);

    MessageRecorder messages;
    ScriptedPeer peer;
    SessionHarness h(peer.port());
    QVERIFY(startSession(h, peer));
    h.statusHistory.clear();

    peer.enqueue(raw.isEmpty() ? ScriptedPeer::CloseAtOnce() : ScriptedPeer::Reply(raw));
    h.session.Timer1Timer();

    QCOMPARE(messages.count(), boxes);
    QCOMPARE(h.statusHistory.value(0), "Ping...");
    QCOMPARE(h.status, statusAfter);
    // Request 1 follows the login. It is only checked when the peer replies, because the
    // close-at-once row may record no request body.
    if (!raw.isEmpty()) {
        const QList<QByteArray> fields = payloadOf(peer.request(1)).split('|');
        QCOMPARE(fields, QList<QByteArray>({"2.0.0", "ping", "s1"}));
    }
    // The client never ends a session on its own.
    QCOMPARE(h.client.SessionId, "s1");
    QVERIFY(h.session.Timer1()->isActive());
    QVERIFY(h.DisconnectBtn->isEnabled());
    QCOMPARE(h.Label_SessionStatus->text(), "Oturum başlatıldı");
}

// Before any session, a tick touches nothing. With a session but a busy cursor, it sends nothing,
// so the peer only ever saw the login connection.
void TestSessionFlows::pingSkippedWhileBusy()
{
    MessageRecorder messages;
    ScriptedPeer peer;
    SessionHarness h(peer.port());
    // No session: the tick does nothing at all.
    h.session.Timer1Timer();
    QVERIFY(h.statusHistory.isEmpty());

    QVERIFY(startSession(h, peer));
    h.statusHistory.clear();
    {
        BusyCursorScope busy;
        h.session.Timer1Timer();
    }
    QVERIFY(h.statusHistory.isEmpty());
    QTest::qWait(50);
    QCOMPARE(peer.connections(), 1);
    QCOMPARE(messages.count(), 0);
}

// The 20 ms interval lets the real timer tick many times. On every tick the incomplete proxy check
// warns again and no request follows, and repeated failures never end the session.
void TestSessionFlows::pingWarnsOnEveryTickWithIncompleteProxy()
{
    MessageRecorder messages;
    ScriptedPeer peer;
    SessionHarness h(peer.port());
    QVERIFY(startSession(h, peer));
    h.session.Timer1()->setInterval(20);
    h.proxyComplete = false;

    QTRY_VERIFY_WITH_TIMEOUT(messages.count() >= 3, 2000);
    for (const RecordedMessage &m : messages.messages)
        QVERIFY(m.text.startsWith("Yerel ağ ayarlarında"));
    QCOMPARE(peer.connections(), 1);
    QCOMPARE(h.client.SessionId, "s1");
}

// The logout sends version, "logout" and the session id. On success the date line keeps only
// today's date, the picture turns red and focus moves back to Connect.
void TestSessionFlows::logoutSucceeds()
{
    MessageRecorder messages;
    ScriptedPeer peer;
    SessionHarness h(peer.port());
    QVERIFY(QTest::qWaitForWindowExposed(&h.window));
    QVERIFY(startSession(h, peer));
    h.statusHistory.clear();
    peer.enqueue(ScriptedPeer::Reply(httpReply("OK|")));

    h.session.DisconnectBtnClick();

    QCOMPARE(messages.count(), 0);
    QCOMPARE(payloadOf(peer.request(1)).split('|'), QList<QByteArray>({"2.0.0", "logout", "s1"}));
    QVERIFY(h.client.SessionId.isEmpty());
    QVERIFY(!h.session.Timer1()->isActive());
    QCOMPARE(h.statusHistory, QStringList({"Oturum sonlandırılıyor...", ""}));
    QCOMPARE(h.dateLine, "Bugün: " + today());
    QCOMPARE(pictureColour(h.SessionImage), QColor(Qt::red));
    QCOMPARE(h.Label_SessionStatus->text(), "Oturum sonlandırıldı");
    QVERIFY(!h.Label_SessionStatus->font().bold());
    QVERIFY(h.ConnectBtn->isEnabled());
    QVERIFY(!h.DisconnectBtn->isEnabled());
    QCOMPARE(h.window.focusWidget(), h.ConnectBtn);

    // Without a session the button does nothing.
    h.session.DisconnectBtnClick();
    QTest::qWait(50);
    QCOMPARE(peer.connections(), 2);
}

// The failed-exchange row has no reply bytes; the test points the client at a closed port instead.
// Its box text is only matched at the start.
void TestSessionFlows::logoutFailureKeepsSession_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("statusAfter");

    QTest::newRow("refusal") << httpReply("HATA|Oturum bulunamadı") << int(Kind::Warning)
                             << "Oturum bulunamadı"
                             << "";
    QTest::newRow("OK alone") << httpReply("OK") << int(Kind::Error) << NoReply << NoReply;
    QTest::newRow("failed exchange")
        << QByteArray() << int(Kind::Warning) << "Sunucu ile iletişim kurulamıyor."
        << "";
}

// No kind of logout failure may end the session locally. The id, the timer and the button states
// all stay as they were after login.
void TestSessionFlows::logoutFailureKeepsSession()
{
    QFETCH(QByteArray, raw);
    QFETCH(int, kind);
    QFETCH(QString, boxText);
    QFETCH(QString, statusAfter);

    MessageRecorder messages;
    ScriptedPeer peer;
    SessionHarness h(peer.port());
    QVERIFY(startSession(h, peer));
    if (raw.isEmpty())
        h.client.DirectPort = closedPort();
    else
        peer.enqueue(ScriptedPeer::Reply(raw));
    bool disconnectEnabledAtBox = false;
    messages.onMessage = [&](const RecordedMessage &) {
        disconnectEnabledAtBox = h.DisconnectBtn->isEnabled();
    };

    h.session.DisconnectBtnClick();

    QCOMPARE(messages.count(), 1);
    QCOMPARE(int(messages.last().kind), kind);
    QVERIFY(messages.last().text.startsWith(boxText));
    QCOMPARE(h.status, statusAfter);
    // For refused or unusable replies, Disconnect must already be enabled again when the box
    // shows. The failed-exchange row is exempt from this.
    QVERIFY(disconnectEnabledAtBox || raw.isEmpty());
    QCOMPARE(h.client.SessionId, "s1");
    QVERIFY(h.session.Timer1()->isActive());
    QVERIFY(h.DisconnectBtn->isEnabled());
    QVERIFY(!h.ConnectBtn->isEnabled());
    QCOMPARE(h.Label_SessionStatus->text(), "Oturum başlatıldı");
}

// Yes sends a logout and closes even when the logout is refused, keeping the id. No closes without
// a logout. Cancel, or no answer at all, keeps the window open.
void TestSessionFlows::closeQuery_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("logoutReply");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("logoutSent");
    QTest::addColumn<bool>("sessionKept");

    QTest::newRow("yes, logout succeeds")
        << int(Answer::Yes) << httpReply("OK|") << true << true << false;
    QTest::newRow("yes, logout refused")
        << int(Answer::Yes) << httpReply("HATA|Olmadı") << true << true << true;
    QTest::newRow("no") << int(Answer::No) << QByteArray() << true << false << true;
    QTest::newRow("cancel") << int(Answer::Cancel) << QByteArray() << false << false << true;
    QTest::newRow("no answer") << int(Answer::None) << QByteArray() << false << false << true;
}

void TestSessionFlows::closeQuery()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, logoutReply);
    QFETCH(bool, closes);
    QFETCH(bool, logoutSent);
    QFETCH(bool, sessionKept);

    MessageRecorder messages;
    ScriptedPeer peer;
    SessionHarness h(peer.port());
    QVERIFY(startSession(h, peer));
    // The recorder returns this answer for the confirmation box.
    messages.scriptedAnswers = {Answer(answer)};
    if (!logoutReply.isEmpty())
        peer.enqueue(ScriptedPeer::Reply(logoutReply));

    QCOMPARE(h.session.FormCloseQuery(), closes);

    QVERIFY(messages.count() >= 1);
    QCOMPARE(messages.messages.first().kind, Kind::Confirm);
    QCOMPARE(messages.messages.first().text,
             "Oturumu sonlandırmadan programı kapatmak istediniz.\r\n\r\n"
             "Oturum sonlandırılsın mı?");
    // When a logout is expected, its connection has already happened during the close query.
    // Otherwise, the 50 ms wait lets any stray connection show up.
    QTest::qWait(logoutSent ? 0 : 50);
    QCOMPARE(peer.connections(), logoutSent ? 2 : 1);
    QCOMPARE(h.client.SessionId.isEmpty(), !sessionKept);
}

// With no session open, the window closes without asking anything.
void TestSessionFlows::closeQueryWithoutSession()
{
    MessageRecorder messages;
    ScriptedPeer peer;
    SessionHarness h(peer.port());
    QVERIFY(h.session.FormCloseQuery());
    QCOMPARE(messages.count(), 0);
}

// The moc include that follows is needed for the Q_OBJECT class declared in this file.
QTEST_MAIN(TestSessionFlows)
#include "tst_sessionflows.moc"
