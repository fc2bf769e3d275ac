// The service's command layer in-process, with a seeded store in a scratch directory and the
// clock passed in, so that expiry and day windows are tested without waiting.
#include "CommandProcessor.h"
#include "Commands.h"
#include "DemoData.h"
#include "FieldText.h"
#include "ProtocolText.h"
#include "SessionStore.h"
#include "TenderStore.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The protocol version string placed in every command and given to CommandProcessor.
const QByteArray V = "2.0.0";

// Converts text into the byte form the service sends and expects, used both to build Turkish
// inputs and to compare against returned fields.
QByteArray wire(const QString &text)
{
    return FieldText::ToWireBytes(text);
}

} // namespace

class ServiceCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void passwordsAreNotStoredRecoverably();
    void loginRefusals_data();
    void loginRefusals();
    void turkishUserName();
    void sessionsExpireWhenSilent();
    void logoutOfClosedSessionSucceeds();
    void everyRecordKeepsItsShape();
    void entrylistMatchesTheData_data();
    void entrylistMatchesTheData();
    void visitorSeesLimitedList();
    void detailNeedsSessionAndMatchesList();
    void largeCategory();
    void singleLine_data();
    void singleLine();
    void multiLineKeepsBreaksOnly();
    void formDecode_data();
    void formDecode();

private:
    // Each request is handled as if at Now plus offsetMs, so expiry and day windows are tested by
    // moving this clock rather than by waiting.
    CommandProcessor::Result run(const QByteArray &payload, qint64 offsetMs = 0)
    {
        return Processor->HandlePayload(payload, Now.addMSecs(offsetMs));
    }
    // Logs in as the demo subscriber and returns the second reply field, the session id, which is
    // empty if the reply has fewer than two fields.
    QByteArray login(qint64 offsetMs = 0)
    {
        const CommandProcessor::Result r = run(Commands::Login(V, "demo", "demo"), offsetMs);
        return SplitFields(r.Body).value(1);
    }

    // The directory, store, sessions and processor are set up once in initTestCase and shared by
    // every slot. Sessions and store changes therefore carry over between slots, which run in
    // declaration order.
    QTemporaryDir Dir;
    std::unique_ptr<TenderStore> Store;
    std::unique_ptr<SessionStore> Sessions;
    // The processor is built from *Store and *Sessions and is declared after them, so it is
    // destroyed before either of them.
    std::unique_ptr<CommandProcessor> Processor;
    QDateTime Now = QDateTime::currentDateTime();
    // In seconds: sessionsExpireWhenSilent multiplies it by 1000 to get a period in milliseconds,
    // and login replies echo it as their third field.
    static constexpr int KeepAlive = 60;
};

void ServiceCommandsTest::initTestCase()
{
    QVERIFY(Dir.isValid());
    QString error;
    Store = std::make_unique<TenderStore>();
    QVERIFY2(Store->Open(Dir.filePath("data"), &error), qPrintable(error));
    // The subscriber is stored with the MD5 hex digest of the password, the same form
    // Commands::Login sends.
    QVERIFY2(Store->SetDemoSubscriber("demo", MD5Hex("demo"), &error), qPrintable(error));
    Sessions = std::make_unique<SessionStore>(KeepAlive);
    Processor = std::make_unique<CommandProcessor>(*Store, *Sessions, V);
}

void ServiceCommandsTest::passwordsAreNotStoredRecoverably()
{
    // A separate connection named "peek" reads the store's SQLite file directly to inspect what is
    // kept for the subscriber.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "peek");
    db.setDatabaseName(Dir.filePath("data/ihale-servis.sqlite"));
    QVERIFY(db.open());
    {
        QSqlQuery q(db);
        QVERIFY(q.exec("SELECT salt, password_hash, iterations FROM subscribers"));
        QVERIFY(q.next());
        const QByteArray salt = q.value(0).toByteArray();
        const QByteArray hash = q.value(1).toByteArray();
        // A 16-byte salt, a 32-byte hash and at least 10000 iterations are required, and neither
        // salt nor hash may contain the password, its hex digest or the raw digest bytes.
        QCOMPARE(salt.size(), 16);
        QCOMPARE(hash.size(), 32);
        QVERIFY(q.value(2).toInt() >= 10000);
        for (const QByteArray &secret :
             {QByteArray("demo"), MD5Hex("demo"), QByteArray::fromHex(MD5Hex("demo"))}) {
            QVERIFY(!hash.contains(secret));
            QVERIFY(!salt.contains(secret));
        }
    }
    db.close();
    // The handle is dropped first because removeDatabase expects no QSqlDatabase object to still
    // use the connection.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("peek");

    // A second subscriber record of the same password gets another salt, hence another hash.
    const PasswordRecord a = PasswordHash::Create(MD5Hex("demo"), 1000);
    const PasswordRecord b = PasswordHash::Create(MD5Hex("demo"), 1000);
    QVERIFY(a.Salt != b.Salt && a.Hash != b.Hash);
    QVERIFY(PasswordHash::Verify(a, MD5Hex("demo")));
    QVERIFY(!PasswordHash::Verify(a, MD5Hex("demO")));
}

// Failed credentials (wrong password, unknown or differently cased user, empty user) give
// GIRIS_HATASI. Malformed input (a digest that is not lower-case hex, a cut percent escape) gives
// HATALI_ISTEK. A bar in the user name is encoded by Commands::Login, so it reaches the service as
// one field and simply matches no user.
void ServiceCommandsTest::loginRefusals_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("code");
    QTest::newRow("wrong password")
        << Commands::Login(V, "demo", "nope") << QByteArray("GIRIS_HATASI");
    QTest::newRow("unknown user") << Commands::Login(V, "kimse", "demo")
                                  << QByteArray("GIRIS_HATASI");
    QTest::newRow("user differs in case")
        << Commands::Login(V, "Demo", "demo") << QByteArray("GIRIS_HATASI");
    QTest::newRow("bar in user name stays one field")
        << Commands::Login(V, "demo|x", "demo") << QByteArray("GIRIS_HATASI");
    QTest::newRow("digest not hex")
        << (V + "|login|demo|" + QByteArray(32, 'z')) << QByteArray("HATALI_ISTEK");
    QTest::newRow("digest upper case")
        << (V + "|login|demo|" + MD5Hex("demo").toUpper()) << QByteArray("HATALI_ISTEK");
    QTest::newRow("broken percent escape")
        << (V + "|login|de%7|" + MD5Hex("demo")) << QByteArray("HATALI_ISTEK");
    QTest::newRow("empty user") << (V + "|login||" + MD5Hex("demo")) << QByteArray("GIRIS_HATASI");
}

void ServiceCommandsTest::loginRefusals()
{
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, code);
    // Every refusal is exactly two fields: the code and a non-empty message.
    const QList<QByteArray> fields = SplitFields(run(payload).Body);
    QCOMPARE(fields.size(), 2);
    QCOMPARE(fields[0], code);
    QVERIFY(!fields[1].isEmpty());
}

void ServiceCommandsTest::turkishUserName()
{
    QString error;
    // The demo subscriber is temporarily replaced by one with a Turkish name and password, both
    // sent in wire form.
    QVERIFY(Store->SetDemoSubscriber(u"şükrü çağ"_qs, MD5Hex(wire(u"İşçi1"_qs)), &error));
    const QList<QByteArray> fields =
        SplitFields(run(Commands::Login(V, wire(u"şükrü çağ"_qs), wire(u"İşçi1"_qs))).Body);
    // The demo subscriber is restored before any check, so a failing QCOMPARE below, which returns
    // at once, cannot leave later slots unable to log in.
    QVERIFY(Store->SetDemoSubscriber("demo", MD5Hex("demo"), &error));
    QCOMPARE(fields.value(0), QByteArray("OK"));
    // A successful login is OK, session, keep-alive seconds, and a date one year after Now in
    // dd.MM.yyyy form.
    QCOMPARE(fields.size(), 4);
    QCOMPARE(fields[2], QByteArray::number(KeepAlive));
    QCOMPARE(QDate::fromString(QString::fromLatin1(fields[3]), "dd.MM.yyyy"),
             Now.date().addYears(1));
}

void ServiceCommandsTest::sessionsExpireWhenSilent()
{
    // Worked timeline: pings at 1 and 2 periods and a list at 3.5 periods keep the session alive.
    // The ping at 6 periods comes 2.5 periods after the last sign of life, which is more than two,
    // so the session is gone.
    const qint64 period = KeepAlive * 1000;
    const QByteArray session = login();
    QCOMPARE(session.size(), 32);
    QVERIFY(session != login()); // a fresh identifier each time

    // Pinged in time it lives on, well past two periods from its start.
    QVERIFY(run(Commands::Ping(V, session), period).Body.startsWith("OK|"));
    QVERIFY(run(Commands::Ping(V, session), 2 * period).Body.startsWith("OK|"));
    // A list request counts as a sign of life as well.
    QVERIFY(run(Commands::Entrylist(V, session, "1", Now.date(), Now.date().addYears(5), 0),
                3 * period + period / 2)
                .Body.startsWith("OK|"));
    // Silent for more than two periods: gone, and stays gone.
    QVERIFY(run(Commands::Ping(V, session), 6 * period).Body.startsWith("OTURUM_GECERSIZ|"));
    // Even one millisecond later the expired session stays invalid, and a well-formed id that was
    // never issued is refused the same way.
    QVERIFY(run(Commands::Ping(V, session), 6 * period + 1).Body.startsWith("OTURUM_GECERSIZ|"));
    QVERIFY(run(Commands::Ping(V, "0123456789abcdef0123456789abcdef"))
                .Body.startsWith("OTURUM_GECERSIZ|"));
}

// After logout the session is refused for both ping and detail requests, yet a second logout still
// answers OK.
void ServiceCommandsTest::logoutOfClosedSessionSucceeds()
{
    const QByteArray session = login();
    QVERIFY(run(Commands::Logout(V, session)).Body.startsWith("OK|"));
    QVERIFY(run(Commands::Ping(V, session)).Body.startsWith("OTURUM_GECERSIZ|"));
    QVERIFY(run(Commands::Entrydetail(V, session, "10001")).Body.startsWith("OTURUM_GECERSIZ|"));
    // Already closed (or expired): ending it again still leaves the client free to close it.
    QVERIFY(run(Commands::Logout(V, session)).Body.startsWith("OK|"));
}

void ServiceCommandsTest::everyRecordKeepsItsShape()
{
    const QByteArray session = login();
    const QByteArray catlist = run(Commands::Catlist(V)).Body;
    QVERIFY(catlist.endsWith("\r\n"));
    const QList<QByteArrayView> lines = CutLines(catlist);
    QCOMPARE(SplitFields(lines[0]).value(0), QByteArray("OK"));
    // A category whose third field (its count) is below 1 is counted as empty; the demo data must
    // give 35 to 45 categories, at least 3 of them empty.
    int empty = 0, total = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f = SplitFields(lines[i]);
        QCOMPARE(f.size(), 4);
        bool ok = false;
        const int count = f[2].toInt(&ok);
        QVERIFY(ok);
        empty += count < 1;
        ++total;
        // Every tender of every category, over a wide window: all records of exactly five fields.
        const QByteArray list = run(Commands::Entrylist(V, session, f[0], Now.date().addYears(-1),
                                                        Now.date().addYears(2), 0))
                                    .Body;
        const QList<QByteArrayView> records = CutLines(list);
        QCOMPARE(SplitFields(records[0]).value(0), QByteArray("OK"));
        for (qsizetype r = 1; r < records.size(); ++r) {
            const QList<QByteArray> rf = SplitFields(records[r]);
            QCOMPARE(rf.size(), 5);
            QVERIFY(
                QDateTime::fromString(QString::fromLatin1(rf[3]), "dd.MM.yyyy hh:mm").isValid());
        }
    }
    QVERIFY(total >= 35 && total <= 45);
    QVERIFY(empty >= 3);
    // Lines use CR LF only, no lone CR or LF.
    QCOMPARE(catlist.count('\n'), catlist.count("\r\n"));
    QCOMPARE(catlist.count('\r'), catlist.count("\r\n"));

    // Samples 1 to 5 each have seven fields, a multi-line last field and no '{' left over.
    for (int n = 1; n <= 5; ++n) {
        const QList<QByteArray> f = SplitFields(run(Commands::Sample(V, n)).Body);
        QCOMPARE(f.size(), 7);
        QCOMPARE(f[0], QByteArray("OK"));
        QVERIFY(f[6].contains("\r\n"));
        QVERIFY(!f[6].contains("{")); // placeholders filled in
    }
}

// Day columns are offsets from today, and dayLast 0 means no limit on when a tender was added.
// 1826 days is 5 × 365 + 1, about five years. Start after end and a past window check edge cases
// of the date range.
void ServiceCommandsTest::entrylistMatchesTheData_data()
{
    QTest::addColumn<QByteArray>("category");
    QTest::addColumn<int>("fromDay");
    QTest::addColumn<int>("toDay");
    QTest::addColumn<int>("dayLast");
    QTest::newRow("category 1, five years") << QByteArray("1") << 0 << 1826 << 0;
    QTest::newRow("added today") << QByteArray("6") << 0 << 1826 << 1;
    QTest::newRow("last 2 days") << QByteArray("7") << 0 << 1826 << 2;
    QTest::newRow("last 7 days") << QByteArray("8") << 0 << 1826 << 7;
    QTest::newRow("one single day") << QByteArray("14") << 20 << 20 << 0;
    QTest::newRow("window in the past") << QByteArray("3") << -30 << -1 << 0;
    QTest::newRow("start after end") << QByteArray("3") << 10 << 5 << 0;
    QTest::newRow("empty category") << QByteArray("40") << 0 << 1826 << 0;
}

void ServiceCommandsTest::entrylistMatchesTheData()
{
    QFETCH(QByteArray, category);
    QFETCH(int, fromDay);
    QFETCH(int, toDay);
    QFETCH(int, dayLast);
    const QDate today = Now.date();
    QList<qint64> expected;
    // The expected ids come straight from the demo data. With dayLast set, AddedDay must be at
    // least 1 - dayLast: dayLast 1 keeps AddedDay ≥ 0 (today), and dayLast 7 keeps ≥ -6, seven
    // days including today.
    DemoData::ForEachTender([&](const TenderStore::Tender &t) {
        if (QByteArray::number(t.CategoryId) == category && t.TenderDay >= fromDay &&
            t.TenderDay <= toDay && (dayLast == 0 || t.AddedDay >= 1 - dayLast))
            expected.append(t.Id);
    });
    const QByteArray body = run(Commands::Entrylist(V, login(), category, today.addDays(fromDay),
                                                    today.addDays(toDay), dayLast))
                                .Body;
    const QList<QByteArrayView> lines = CutLines(body);
    // The status line carries OK and the number of records that follow.
    QCOMPARE(SplitFields(lines[0]), QList<QByteArray>({"OK", QByteArray::number(expected.size())}));
    QList<qint64> listed;
    QByteArray previousKey;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f = SplitFields(lines[i]);
        listed.append(f[0].toLongLong());
        const QDateTime when = QDateTime::fromString(QString::fromLatin1(f[3]), "dd.MM.yyyy hh:mm");
        QVERIFY(when.date() >= today.addDays(fromDay) && when.date() <= today.addDays(toDay));
        const QByteArray key = when.toString("yyyyMMddhhmm").toLatin1();
        // yyyyMMddhhmm keys compare as bytes in date order. previousKey starts empty, so the first
        // record always passes.
        QVERIFY(key >= previousKey); // ordered by date
        previousKey = key;
    }
    // The reply is ordered by date, so the listed ids are sorted before comparing them as a set of
    // ids.
    std::sort(listed.begin(), listed.end());
    QCOMPARE(listed, expected);
    // For these rows an empty reply matching empty expectations would pass without checking
    // anything, so the data must have matches.
    if (dayLast == 1 || dayLast == 7 || category == "1")
        QVERIFY(!expected.isEmpty()); // the demo data has something to show here
}

void ServiceCommandsTest::visitorSeesLimitedList()
{
    const QDate today = Now.date();
    // An empty session id lists as a visitor.
    const QByteArray asVisitor =
        run(Commands::Entrylist(V, "", "14", today, today.addYears(5), 0)).Body;
    const QByteArray asSubscriber =
        run(Commands::Entrylist(V, login(), "14", today, today.addYears(5), 0)).Body;
    const QList<QByteArrayView> visitor = CutLines(asVisitor);
    const QList<QByteArrayView> subscriber = CutLines(asSubscriber);
    // The visitor gets exactly VisitorListLimit records. Those records carry the same first four
    // fields as the subscriber's first ones, but the fifth field is replaced by fixed text, while
    // the subscriber's ends in " TL" or reads "Bedelsiz".
    QVERIFY(subscriber.size() - 1 > CommandProcessor::VisitorListLimit);
    QCOMPARE(visitor.size() - 1, CommandProcessor::VisitorListLimit);
    for (qsizetype i = 1; i < visitor.size(); ++i) {
        const QList<QByteArray> v = SplitFields(visitor[i]);
        const QList<QByteArray> s = SplitFields(subscriber[i]);
        QCOMPARE(v.mid(0, 4), s.mid(0, 4)); // the same first tenders
        QCOMPARE(v[4], wire(u"Abonelere özel"_qs));
        QVERIFY(s[4].endsWith(" TL") || s[4] == "Bedelsiz");
    }
    // A session that is not (or no longer) open is refused, not treated as a visitor.
    QVERIFY(run(Commands::Entrylist(V, "bogus", "14", today, today.addYears(5), 0))
                .Body.startsWith("OTURUM_GECERSIZ|"));
    // An unknown category gives BULUNAMADI even to a visitor.
    QVERIFY(run(Commands::Entrylist(V, "", "999", today, today.addYears(5), 0))
                .Body.startsWith("BULUNAMADI|"));
}

void ServiceCommandsTest::detailNeedsSessionAndMatchesList()
{
    const QByteArray session = login();
    const QDate today = Now.date();
    const QByteArray list =
        run(Commands::Entrylist(V, session, "2", today, today.addYears(5), 0)).Body;
    const QList<QByteArrayView> lines = CutLines(list);
    QVERIFY(lines.size() > 1);
    const QList<QByteArray> record = SplitFields(lines[1]);
    // A detail reply has seven fields. Fields 2 to 5 repeat list fields 1 to 4, and its text
    // contains the first 10 characters of the date, the dd.MM.yyyy part.
    const QList<QByteArray> detail =
        SplitFields(run(Commands::Entrydetail(V, session, record[0])).Body);
    QCOMPARE(detail.size(), 7);
    QCOMPARE(detail[0], QByteArray("OK"));
    QCOMPARE(detail[2], record[1]); // institution
    QCOMPARE(detail[3], record[2]); // work
    QCOMPARE(detail[4], record[3]); // date
    QCOMPARE(detail[5], record[4]); // price
    QVERIFY(detail[6].contains(record[3].left(10)));

    // Details need a session. An unknown numeric id is BULUNAMADI, and an id that is not a plain
    // number is HATALI_ISTEK.
    QVERIFY(run(Commands::Entrydetail(V, "", record[0])).Body.startsWith("OTURUM_GECERSIZ|"));
    QVERIFY(run(Commands::Entrydetail(V, session, "1")).Body.startsWith("BULUNAMADI|"));
    QVERIFY(run(Commands::Entrydetail(V, session, "1 OR 1=1")).Body.startsWith("HATALI_ISTEK|"));
}

void ServiceCommandsTest::largeCategory()
{
    QString error;
    // Fills the large category with 1500 tenders; requesting ten days from today must give 100 ×
    // 10 = 1000 records plus the status line.
    QVERIFY2(Store->EnsureLargeCategory(1500, &error), qPrintable(error));
    QVERIFY(Store->HasCategory(TenderStore::LargeCategoryId));
    const QByteArray session = login();
    const QDate today = Now.date();
    // One hundred a day from today on: ten days give one thousand.
    const QByteArray body =
        run(Commands::Entrylist(V, session, "900", today, today.addDays(9), 0)).Body;
    QCOMPARE(CutLines(body).size(), 1 + 1000);
    // Asking for 300 leaves exactly 300 in a one-year window, so the category is rebuilt to the
    // new size rather than topped up.
    QVERIFY2(Store->EnsureLargeCategory(300, &error), qPrintable(error));
    const QByteArray smaller =
        run(Commands::Entrylist(V, session, "900", today, today.addYears(1), 0)).Body;
    QCOMPARE(CutLines(smaller).size(), 1 + 300);
}

void ServiceCommandsTest::singleLine_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // Bars become slashes. Line breaks and control characters become single spaces, with leading
    // and trailing ones trimmed: "  Satır\r\nbir\niki\r" gives "Satır bir iki". Characters outside
    // the code page become '?'.
    QTest::newRow("bar") << u"A|B"_qs << u"A/B"_qs;
    QTest::newRow("line breaks") << u"  Satır\r\nbir\niki\r"_qs << u"Satır bir iki"_qs;
    // The literal is split so that the \x01 escape does not take in the 'c', itself a hex digit.
    QTest::newRow("control characters") << u"a\tb\x01"
                                           u"c"_qs
                                        << u"a b c"_qs;
    QTest::newRow("Turkish letters kept") << u"İĞÜŞÖÇığüşöç €"_qs << u"İĞÜŞÖÇığüşöç €"_qs;
    QTest::newRow("outside the code page") << u"Ω ☃ 中"_qs << u"? ? ?"_qs;
}

void ServiceCommandsTest::singleLine()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(FieldText::SingleLine(input), expected);
}

void ServiceCommandsTest::multiLineKeepsBreaksOnly()
{
    // Bars become slashes, and LF, CR LF and lone CR all become CR LF. The trailing \x02 becomes a
    // space that is kept, giving "e ".
    QCOMPARE(FieldText::MultiLine(u"a|b\nc\r\nd\re\x02"_qs), u"a/b\r\nc\r\nd\r\ne "_qs);
}

void ServiceCommandsTest::formDecode_data()
{
    // '+' decodes to a space, and %XX accepts either hex case. A cut or non-hex escape fails and
    // yields an empty result.
    QTest::addColumn<QByteArray>("encoded");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("decoded");
    QTest::newRow("plain") << QByteArray("demo") << true << QByteArray("demo");
    QTest::newRow("plus and escapes") << QByteArray("a+b%7C%FE") << true << QByteArray("a b|\xFE");
    QTest::newRow("lower-case hex") << QByteArray("%fe") << true << QByteArray("\xFE");
    QTest::newRow("cut escape") << QByteArray("ab%F") << false << QByteArray();
    QTest::newRow("not hex") << QByteArray("%G1") << false << QByteArray();
}

void ServiceCommandsTest::formDecode()
{
    QFETCH(QByteArray, encoded);
    QFETCH(bool, ok);
    QFETCH(QByteArray, decoded);
    // The flag starts opposite to the expected value, so the check proves FormDecode actually
    // writes it.
    bool result = !ok;
    QCOMPARE(FieldText::FormDecode(encoded, &result), decoded);
    QCOMPARE(result, ok);
    // Every decodable input must survive a FormEncode and FormDecode round trip unchanged.
    if (ok)
        QCOMPARE(FieldText::FormDecode(FormEncode(decoded), &result), decoded);
}

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(ServiceCommandsTest)
#include "tst_servicecommands.moc"
