/*
 * Tests the scrambler that turns a payload into a string of decimal digits and back, and the
 * program constants kept in that scrambled form. Each character becomes a group: one digit giving
 * how many value digits follow, then the value, which is the character's alphabet index times a
 * weight that depends on its position. Known answers pin the exact digits, round trips cover the
 * whole alphabet and long inputs, and decoder cases show how stray groups, short input and
 * non-digits are handled.
 */
#include "Scrambler.h"
#include "StoredConstants.h"

#include <QTest>

class TestScrambler : public QObject
{
    Q_OBJECT

private slots:
    void knownAnswers_data();
    void knownAnswers();
    void roundTrip_data();
    void roundTrip();
    void outsideAlphabetTravelsAsFirstCharacter();
    void decoderEdgeCases_data();
    void decoderEdgeCases();
    void storedConstants_data();
    void storedConstants();
};

void TestScrambler::knownAnswers_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("scrambled");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    // The alphabet's first character at position 1 carries weight B - 1 = 22.
    QTest::newRow("?") << QByteArray("?") << QByteArray("222");
    QTest::newRow("catlist") << QByteArray("2.0.0|catlist")
                             << QByteArray("44026430244138042736412423986419364222035043702421003"
                                           "2973360");
    QTest::newRow("sample") << QByteArray("2.0.0|sample|3")
                            << QByteArray("440264302441380427364124239863432422204182037673648390"
                                          "235803108");
    // A title with a Windows-1254 letter, the same text DecodeStoredConstant yields for
    // ProgramTitle.
    QTest::newRow("title") << QByteArray("\xDDhale Takip")
                           << QByteArray("436744241542960410264147642312421284222041526422753708");
}

void TestScrambler::knownAnswers()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, scrambled);
    QCOMPARE(ScramblePayload(plain), scrambled);
    bool ok = false;
    // Decoding must give the plain text back and set ok.
    QCOMPARE(UnscrambleText(scrambled, &ok), plain);
    QVERIFY(ok);
}

void TestScrambler::roundTrip_data()
{
    QTest::addColumn<QByteArray>("plain");
    // Every byte the scrambler accepts: 0x20 to 0x7E, 0xA0 to 0xFF, and 0x80.
    QByteArray everyAlphabetByte;
    for (int c = 0x20; c <= 0x7E; ++c)
        everyAlphabetByte += char(c);
    for (int c = 0xA0; c <= 0xFF; ++c)
        everyAlphabetByte += char(c);
    everyAlphabetByte += char(0x80);
    // 192 characters: positions far beyond B, where the weights rise again.
    QTest::newRow("whole alphabet") << everyAlphabetByte;
    // Positions B - 1, B and B + 1 all weigh 1.
    QTest::newRow("around the base") << QByteArray("abcdefghijklmnopqrstuvwxyz0123456789");
    QTest::newRow("turkish") << QByteArray("\xDE\x65hir \xFEirketi \xDD\xE7 \xC7\xF0\xFD");
    QTest::newRow("payload") << QByteArray("2.0.0|entrylist|S1.2|C7|2004|3|9|2009|12|31|0");
    // 5000 characters, so positions run many times past the base.
    QTest::newRow("long payload") << QByteArray(5000, 'x');
}

void TestScrambler::roundTrip()
{
    QFETCH(QByteArray, plain);
    const QByteArray scrambled = ScramblePayload(plain);
    // Whatever the input, the scrambled text holds decimal digits only.
    for (const char c : scrambled)
        QVERIFY(c >= '0' && c <= '9');
    // Without the ok argument only the returned text is checked.
    QCOMPARE(UnscrambleText(scrambled), plain);
}

void TestScrambler::outsideAlphabetTravelsAsFirstCharacter()
{
    // Control bytes and 0x81 to 0x9F lie outside the alphabet; each is sent as the alphabet's
    // first character, which decodes as a question mark, so the original byte is lost.
    for (const char outside : {'\0', '\r', '\n', '\x1F', '\x81', '\x9F'}) {
        const QByteArray text = QByteArray("a") + outside + "b";
        QCOMPARE(ScramblePayload(text), ScramblePayload("a?b"));
        QCOMPARE(UnscrambleText(ScramblePayload(text)), QByteArray("a?b"));
    }
}

void TestScrambler::decoderEdgeCases_data()
{
    QTest::addColumn<QByteArray>("digits");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<bool>("ok");
    // Group 1 weighs 22: 22 * 193 = 4246 names no character, yet the next group still uses the
    // weight of position 2 (21): 21 * 1 = 21 -> "?".
    QTest::newRow("value above alphabet skipped")
        << QByteArray("44246221") << QByteArray("?") << true;
    // A zero value names nothing but still uses up position 1, so the next group, 21, takes weight
    // 21 and gives a question mark.
    QTest::newRow("zero value skipped") << QByteArray("10221") << QByteArray("?") << true;
    // 21 / 22 = 0 after the integer division: nothing.
    QTest::newRow("value below weight") << QByteArray("221") << QByteArray() << true;
    // A final group that announces more digits than remain uses what is there: 22 -> "?".
    QTest::newRow("short final group") << QByteArray("922") << QByteArray("?") << true;
    // The first group, 22, gives a question mark, then a count of 2 has no digits at all: the
    // decode fails, ok is false and even the character already decoded is dropped.
    QTest::newRow("count without digits") << QByteArray("2222") << QByteArray() << false;
    // A count of 0 is rejected outright.
    QTest::newRow("count zero") << QByteArray("0222") << QByteArray() << false;
    // Any non-digit, whether a count or part of a value, fails the whole decode.
    QTest::newRow("count not a digit") << QByteArray("x22") << QByteArray() << false;
    QTest::newRow("value not a digit") << QByteArray("22x") << QByteArray() << false;
    // Nine-digit values, the largest the format holds, do not overflow.
    QTest::newRow("nine digits") << QByteArray("9999999999") << QByteArray() << true;
}

void TestScrambler::decoderEdgeCases()
{
    QFETCH(QByteArray, digits);
    QFETCH(QByteArray, plain);
    QFETCH(bool, ok);
    // Starts opposite to the expected flag, so the check proves UnscrambleText writes it either
    // way.
    bool decodedOk = !ok;
    QCOMPARE(UnscrambleText(digits, &decodedOk), plain);
    QCOMPARE(decodedOk, ok);
}

void TestScrambler::storedConstants_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QByteArray>("plain");
    QTest::newRow("title") << int(StoredConstant::ProgramTitle) << QByteArray("\xDDhale Takip");
    QTest::newRow("version") << int(StoredConstant::ProgramVersion) << QByteArray("2.0.0");
    QTest::newRow("server 1") << int(StoredConstant::Server1Host)
                              << QByteArray("sunucu1.ihale.example");
    QTest::newRow("server 2") << int(StoredConstant::Server2Host)
                              << QByteArray("sunucu2.ihale.example");
    QTest::newRow("local") << int(StoredConstant::LocalServerHost) << QByteArray("localhost");
    QTest::newRow("dir") << int(StoredConstant::ServiceDirName) << QByteArray("ihaleservis");
    QTest::newRow("script") << int(StoredConstant::ServiceScriptName) << QByteArray("sorgu");
}

void TestScrambler::storedConstants()
{
    QFETCH(int, which);
    QFETCH(QByteArray, plain);
    // Each stored constant decodes to its expected plain text.
    QCOMPARE(DecodeStoredConstant(StoredConstant(which)), plain);
}

// Runs the tests without creating any application object.
QTEST_APPLESS_MAIN(TestScrambler)
#include "tst_scrambler.moc"
