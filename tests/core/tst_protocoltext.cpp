/*
 * Table-driven tests for the protocol's text helpers. They cover form encoding, splitting on "|",
 * cutting into lines, MD5 hex digests, the command payload builders and the request body they are
 * wrapped in, and conversion to and from the wire's single-byte text. None of these helpers needs
 * an application object, so the tests run under QTEST_APPLESS_MAIN.
 */
#include "Commands.h"
#include "ProtocolText.h"
#include "Scrambler.h"
#include "WireText.h"

#include <QTest>

using Fields = QList<QByteArray>;

class TestProtocolText : public QObject
{
    Q_OBJECT

private slots:
    void formEncode_data();
    void formEncode();
    void splitFields_data();
    void splitFields();
    void cutLines_data();
    void cutLines();
    void md5Hex_data();
    void md5Hex();
    void payloads_data();
    void payloads();
    void loginUserNameCannotSplitThePayload();
    void requestBodyIsDigits();
    void wireText();
    void wireTextRefusesUnencodable_data();
    void wireTextRefusesUnencodable();
};

void TestProtocolText::formEncode_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    // Leading and trailing blanks and control characters are trimmed, so a text made only of them
    // encodes to nothing.
    QTest::newRow("blanks and controls only") << QByteArray(" \t\r\n\x01 ") << QByteArray();
    QTest::newRow("outer blanks trimmed") << QByteArray("  ali  ") << QByteArray("ali");
    QTest::newRow("inner space") << QByteArray("ali veli") << QByteArray("ali+veli");
    // Inner CR and LF are removed entirely, while an inner tab is kept and percent-encoded.
    QTest::newRow("inner CR LF vanish") << QByteArray("a\r\nb\rc\nd") << QByteArray("abcd");
    QTest::newRow("inner tab kept encoded") << QByteArray("a\tb") << QByteArray("a%09b");
    QTest::newRow("unreserved kept") << QByteArray("A-z.0_9") << QByteArray("A-z.0_9");
    // Only letters, digits, '-', '.' and '_' pass through unchanged. Every other byte becomes '%'
    // and two upper-case hex digits.
    QTest::newRow("star tilde slash") << QByteArray("*~/") << QByteArray("%2A%7E%2F");
    QTest::newRow("bar") << QByteArray("a|b") << QByteArray("a%7Cb");
    // A byte above 127 is encoded as it is, one byte to one escape.
    QTest::newRow("turkish s") << QByteArray("\xFE") << QByteArray("%FE");
    QTest::newRow("plus and percent") << QByteArray("+%") << QByteArray("%2B%25");
}

void TestProtocolText::formEncode()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, encoded);
    QCOMPARE(FormEncode(text), encoded);
}

void TestProtocolText::splitFields_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Fields>("fields");
    // Empty text gives no fields at all, while a lone "|" gives two empty fields.
    QTest::newRow("empty") << QByteArray() << Fields{};
    QTest::newRow("no bar") << QByteArray("OK") << Fields{"OK"};
    QTest::newRow("one bar") << QByteArray("|") << Fields{"", ""};
    QTest::newRow("leading bar") << QByteArray("|a") << Fields{"", "a"};
    QTest::newRow("trailing bar") << QByteArray("OK|") << Fields{"OK", ""};
    QTest::newRow("double bar") << QByteArray("a||b") << Fields{"a", "", "b"};
    // Only '|' splits; line breaks and blanks stay inside the fields.
    QTest::newRow("line breaks inside")
        << QByteArray("OK|x\r\ny|z\n") << Fields{"OK", "x\r\ny", "z\n"};
    QTest::newRow("blanks kept") << QByteArray(" a | b ") << Fields{" a ", " b "};
}

void TestProtocolText::splitFields()
{
    QFETCH(QByteArray, text);
    QFETCH(Fields, fields);
    QCOMPARE(SplitFields(text), fields);
}

void TestProtocolText::cutLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Fields>("lines");
    QTest::newRow("empty") << QByteArray() << Fields{};
    QTest::newRow("one line") << QByteArray("OK|") << Fields{"OK|"};
    // A final line break adds no empty line at the end.
    QTest::newRow("break at end adds nothing") << QByteArray("a\r\n") << Fields{"a"};
    QTest::newRow("CR LF") << QByteArray("a\r\nb") << Fields{"a", "b"};
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << Fields{"a", "b"};
    QTest::newRow("lone LF") << QByteArray("a\nb\n") << Fields{"a", "b"};
    // Only a CR directly followed by LF counts as one break, so LF followed by CR makes an empty
    // line between them.
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << Fields{"a", "", "b"};
    QTest::newRow("empty line inside") << QByteArray("a\r\n\r\nb") << Fields{"a", "", "b"};
    QTest::newRow("only a break") << QByteArray("\n") << Fields{""};
    QTest::newRow("mixed") << QByteArray("a\rb\nc\r\nd") << Fields{"a", "b", "c", "d"};
}

void TestProtocolText::cutLines()
{
    QFETCH(QByteArray, text);
    QFETCH(Fields, lines);
    Fields got;
    // CutLines yields views into text; they are copied to byte arrays so they can be compared with
    // the table.
    for (QByteArrayView line : CutLines(text))
        got.append(line.toByteArray());
    QCOMPARE(got, lines);
}

void TestProtocolText::md5Hex_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("digest");
    // RFC 1321 test suite.
    QTest::newRow("empty") << QByteArray() << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
    QTest::newRow("a") << QByteArray("a") << QByteArray("0cc175b9c0f1b6a831c399e269772661");
    QTest::newRow("abc") << QByteArray("abc") << QByteArray("900150983cd24fb0d6963f7d28e17f72");
    QTest::newRow("digits")
        << QByteArray(
               "12345678901234567890123456789012345678901234567890123456789012345678901234567890")
        << QByteArray("57edf4a22be3c955ac49da2e2107b67a");
}

void TestProtocolText::md5Hex()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, digest);
    // The digest is 32 lower-case hex digits.
    QCOMPARE(MD5Hex(text), digest);
}

void TestProtocolText::payloads_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray v = "2.0.0";
    // The user name is form-encoded, so its space becomes '+'. The password is never sent as it
    // stands, only its MD5 hex digest.
    QTest::newRow("login") << Commands::Login(v, "ali veli", "gizli")
                           << QByteArray("2.0.0|login|ali+veli|") + MD5Hex("gizli");
    QTest::newRow("logout") << Commands::Logout(v, "S1") << QByteArray("2.0.0|logout|S1");
    QTest::newRow("ping") << Commands::Ping(v, "S1") << QByteArray("2.0.0|ping|S1");
    QTest::newRow("catlist") << Commands::Catlist(v) << QByteArray("2.0.0|catlist");
    // Dates go out as unpadded numbers, for example 3 and 9 rather than 03 and 09, in the order
    // year, month, day.
    QTest::newRow("entrylist") << Commands::Entrylist(v, "S", "C", QDate(2004, 3, 9),
                                                      QDate(2009, 12, 31), 0)
                               << QByteArray("2.0.0|entrylist|S|C|2004|3|9|2009|12|31|0");
    // An empty session still takes its place as an empty field, which gives "||".
    QTest::newRow("entrylist without session")
        << Commands::Entrylist(v, "", "7", QDate(2024, 1, 2), QDate(2024, 11, 20), 3)
        << QByteArray("2.0.0|entrylist||7|2024|1|2|2024|11|20|3");
    QTest::newRow("entrydetail") << Commands::Entrydetail(v, "S", "1234")
                                 << QByteArray("2.0.0|entrydetail|S|1234");
    QTest::newRow("sample") << Commands::Sample(v, 5) << QByteArray("2.0.0|sample|5");
}

void TestProtocolText::payloads()
{
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, expected);
    QCOMPARE(payload, expected);
}

void TestProtocolText::loginUserNameCannotSplitThePayload()
{
    // Bars in the user name are encoded as %7C, so the payload still splits into exactly four
    // fields. Bars in the password are harmless because only its digest is sent.
    const QByteArray payload = Commands::Login("2.0.0", "a|b||c", "p|w");
    const Fields fields = SplitFields(payload);
    QCOMPARE(fields.size(), 4);
    QCOMPARE(fields.at(2), QByteArray("a%7Cb%7C%7Cc"));
    QCOMPARE(fields.at(3), MD5Hex("p|w"));
}

void TestProtocolText::requestBodyIsDigits()
{
    const QByteArray body = Commands::RequestBody("2.0.0|catlist");
    // The request body is "q=" followed by the scrambled payload. It matches the Body constant
    // used by the exchange tests.
    QCOMPARE(body, "q=" + ScramblePayload("2.0.0|catlist"));
    QCOMPARE(body, QByteArray("q=440264302441380427364124239864193642220350437024210032973360"));
}

void TestProtocolText::wireText()
{
    const QString turkish = QStringLiteral("İhale Şartnamesi ğüşıöç €");
    const std::optional<QByteArray> bytes = ToWire(turkish);
    QVERIFY(bytes.has_value());
    // Each character becomes one byte, with İ as 0xDD and € as 0x80, and the round trip gives back
    // the same text.
    QCOMPARE(bytes->left(2), QByteArray("\xDDh"));
    QCOMPARE(bytes->right(1), QByteArray("\x80"));
    QCOMPARE(FromWire(*bytes), turkish);
    // Empty text gives an engaged optional holding empty bytes, not an empty optional.
    QCOMPARE(ToWire(QString()), std::optional<QByteArray>(QByteArray()));
}

void TestProtocolText::wireTextRefusesUnencodable_data()
{
    QTest::addColumn<QString>("text");
    // A single character outside the single-byte set makes the whole conversion fail, with nothing
    // substituted. The emoji is a surrogate pair in QString.
    QTest::newRow("cyrillic") << QStringLiteral("абв");
    QTest::newRow("cjk among latin") << QStringLiteral("ali\u6F22veli");
    QTest::newRow("emoji") << QStringLiteral("a\U0001F600");
}

void TestProtocolText::wireTextRefusesUnencodable()
{
    QFETCH(QString, text);
    QVERIFY(!ToWire(text).has_value());
}

QTEST_APPLESS_MAIN(TestProtocolText)
#include "tst_protocoltext.moc"
