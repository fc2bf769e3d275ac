// The sample panel: random choice, the month cache, and previews that fail without losing the
// sample shown before.
#include "BusyCursor.h"
#include "DetailsFixture.h"
#include "MessageRecorder.h"
#include "SamplePanel.h"
#include "ScriptedPeer.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTextEdit>

using namespace Qt::StringLiterals;

// Tests the sample panel on its own, with a client bound to a ScriptedPeer and a draw replaced so
// that each preview uses the number chosen by the test.
class SamplePanelTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TemporaryCurrentDir> cwd;
    std::unique_ptr<ScriptedPeer> peer;
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<ServiceClient> client;
    std::unique_ptr<SamplePanel> panel;
    QStringList statuses;
    // Whether the preview button was enabled at each status text; it runs parallel to statuses.
    QList<bool> buttonEnabledAtStatus;
    int number = 1;

    // For a given n, builds a record with company "Kurum n", title "Örnek iş n" and a two-line
    // notice joined by CRLF.
    static QByteArray SampleBody(int n)
    {
        return DetailBody(u"Kurum %1"_s.arg(n), u"Örnek iş %1"_s.arg(n),
                          u"Birinci satır\r\nİkinci satır %1"_s.arg(n));
    }

    QString Value(const char *label) const
    {
        return panel->findChild<QLabel *>(QLatin1String(label))->text();
    }
    QString Text() const
    {
        return panel->findChild<QTextEdit *>(u"redtEntrySample"_s)->toPlainText();
    }

    // Clears the earlier records first, so the checks after a click only see what that click
    // caused.
    void Preview(int n)
    {
        number = n;
        statuses.clear();
        buttonEnabledAtStatus.clear();
        messages->clear();
        panel->SamplePreviewBtn()->click();
    }

    void VerifyShowsSample(int n)
    {
        QCOMPARE(Value("Label_company"), u"Kurum %1"_s.arg(n));
        QCOMPARE(Value("Label_title"), u"Örnek iş %1"_s.arg(n));
        QCOMPARE(Value("Label_datetime"), u"05.03.2027 14:30"_s);
        QCOMPARE(Value("Label_contractprice"), u"150 TL"_s);
        // The CRLF in the record must show as a single line break in the text box.
        QCOMPARE(Text(), u"Birinci satır\nİkinci satır %1"_s.arg(n));
    }

private slots:
    void init()
    {
        cwd = std::make_unique<TemporaryCurrentDir>();
        peer = std::make_unique<ScriptedPeer>();
        messages = std::make_unique<MessageRecorder>();
        client = MakeClient(peer->port()); // no session: the preview needs none
        panel = std::make_unique<SamplePanel>(*client);
        // The draw always returns the current value of number, which starts at 1.
        panel->DrawSampleNumber = [this] { return number; };
        connect(panel.get(), &SamplePanel::statusTextChanged, this, [this](const QString &text) {
            statuses << text;
            buttonEnabledAtStatus << panel->SamplePreviewBtn()->isEnabled();
        });
    }
    void cleanup()
    {
        panel.reset();
        client.reset();
        messages.reset();
        peer.reset();
        cwd.reset();
    }

    void startsEmpty()
    {
        // "&c" makes C the access key; the button is fixed at 145 by 27.
        QCOMPARE(panel->SamplePreviewBtn()->text(), u"Örnek İhale İn&cele"_s);
        QCOMPARE(panel->SamplePreviewBtn()->size(), QSize(145, 27));
        QVERIFY(Value("Label_company").isEmpty());
        QVERIFY(Text().isEmpty());
    }

    void theDrawIsOneToFive()
    {
        QSet<int> seen;
        for (int i = 0; i < 200; ++i) {
            // Every draw must lie between 1 and 5; 200 draws with pauses must give more than one
            // value.
            const int n = SamplePanel::DrawFromTimeOfDay();
            QVERIFY(n >= 1 && n <= 5);
            seen.insert(n);
            if (i % 20 == 0)
                QTest::qWait(3); // a new millisecond, a new seed
        }
        QVERIFY(seen.size() > 1);
    }

    void fetchedOnceAMonthPerNumber()
    {
        peer->enqueue(ScriptedPeer::Reply(HttpReply(SampleBody(3))));
        Preview(3);
        VerifyShowsSample(3);
        QVERIFY(messages->messages.isEmpty());
        QCOMPARE(statuses, (QStringList{u"Örnek ihale verisi alınıyor..."_s, u"Hazır"_s}));
        // The button is disabled while the record is fetched and enabled again at "Hazır".
        QCOMPARE(buttonEnabledAtStatus, (QList<bool>{false, true}));
        QVERIFY(peer->request(0).contains("q="));
        QVERIFY(IsCached(ReplyCache::SampleKey(QDate::currentDate(), 3)));

        // The same number again this month comes from the cache, not from the service.
        panel->findChild<QTextEdit *>(u"redtEntrySample"_s)->clear();
        Preview(3);
        VerifyShowsSample(3);
        QCOMPARE(peer->connections(), 1);
    }

    void lastMonthsFileIsNotUsed()
    {
        // A record for number 2 under last month's key is ignored; sample 2 comes from the peer.
        SeedCache(ReplyCache::SampleKey(QDate::currentDate().addMonths(-1), 2), SampleBody(9));
        peer->enqueue(ScriptedPeer::Reply(HttpReply(SampleBody(2))));
        Preview(2);
        VerifyShowsSample(2);
        QCOMPARE(peer->connections(), 1);
    }

    void failuresKeepTheSampleShown_data()
    {
        QTest::addColumn<QByteArray>("cached");
        QTest::addColumn<QByteArray>("replied");
        QTest::addColumn<bool>("peerCloses");
        // -1 marks the row where the connection is dropped; there the count and text of messages
        // are not checked.
        QTest::addColumn<int>("kind"); // -1: only the exchange's own report
        QTest::addColumn<QString>("text");
        const int error = int(RecordedMessage::Kind::Error);
        const int warning = int(RecordedMessage::Kind::Warning);
        const QString noReply = u"Yanıt alınamadı"_s;
        QTest::newRow("exchange failed") << QByteArray() << QByteArray() << true << -1 << QString();
        QTest::newRow("OK alone") << QByteArray() << QByteArray("OK") << false << error << noReply;
        QTest::newRow("refused") << QByteArray() << Wire(u"HATA|Örnek bulunamadı"_s) << false
                                 << warning << u"Örnek bulunamadı"_s;
        QTest::newRow("six fields")
            << QByteArray() << QByteArray("OK|1|a|b|c|d") << false << error << noReply;
        // A stored record too short to show is no answer: the service is asked again.
        QTest::newRow("cached six fields")
            << QByteArray("OK|1|a|b|c|d") << QByteArray("OK|1|a|b|c|d") << false << error
            << noReply;
    }
    void failuresKeepTheSampleShown()
    {
        QFETCH(QByteArray, cached);
        QFETCH(QByteArray, replied);
        QFETCH(bool, peerCloses);
        QFETCH(int, kind);
        QFETCH(QString, text);
        // Sample 1 is shown first from the cache, so a failed preview of number 4 can be seen to
        // leave it in place.
        SeedCache(ReplyCache::SampleKey(QDate::currentDate(), 1), SampleBody(1));
        Preview(1);
        VerifyShowsSample(1);

        if (!cached.isNull())
            SeedCache(ReplyCache::SampleKey(QDate::currentDate(), 4), cached);
        if (peerCloses)
            peer->enqueue(ScriptedPeer::CloseAtOnce());
        else
            peer->enqueue(ScriptedPeer::Reply(HttpReply(replied)));
        Preview(4);
        VerifyShowsSample(1);
        QCOMPARE(statuses.last(), u"Hazır"_s);
        QVERIFY(panel->SamplePreviewBtn()->isEnabled());
        // An unusable reply is not stored; with a short cached record, the peer is still asked
        // once.
        if (cached.isNull())
            QVERIFY(!IsCached(ReplyCache::SampleKey(QDate::currentDate(), 4)));
        else
            QCOMPARE(peer->connections(), 1);
        if (kind >= 0) {
            QCOMPARE(messages->count(), 1);
            QCOMPARE(int(messages->last().kind), kind);
            QCOMPARE(messages->last().text, text);
        }
    }

    void refusalIsNotCached()
    {
        // A refusal is not stored, so a second preview of number 5 asks the peer again and then
        // shows the sample.
        peer->enqueue(ScriptedPeer::Reply(HttpReply(Wire(u"HATA|Servis bakımda"_s))));
        Preview(5);
        QVERIFY(!IsCached(ReplyCache::SampleKey(QDate::currentDate(), 5)));
        peer->enqueue(ScriptedPeer::Reply(HttpReply(SampleBody(5))));
        Preview(5);
        QCOMPARE(peer->connections(), 2);
        VerifyShowsSample(5);
    }

    void guardsLeaveEverythingAlone()
    {
        {
            // While the busy cursor scope is open, the preview does nothing.
            BusyCursorScope busy;
            Preview(2);
        }
        // With the proxy check failing, the preview does nothing either: there is no status text,
        // no connection, and the button stays enabled.
        client->ProxyCheck = [] { return false; };
        Preview(2);
        QVERIFY(statuses.isEmpty());
        QVERIFY(panel->SamplePreviewBtn()->isEnabled());
        QCOMPARE(peer->connections(), 0);
    }
};

QTEST_MAIN(SamplePanelTest)
#include "tst_samplepanel.moc"
