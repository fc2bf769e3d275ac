/*
 * Tests the reply cache: the keys built from dates and identifiers, the file name derived from a
 * key, and the gzip files that WriteCacheFile writes and ReadCacheFile reads. Each test runs in a
 * fresh temporary current directory made in init and dropped in cleanup, so the relative cache
 * directory belongs to that test alone. Reads must return either the exact bytes written or
 * nothing: a plain file comes back unchanged, while a damaged, truncated or missing file reads
 * empty. EnsureCacheDirectory is checked for its result and for the single warning it raises when
 * a file blocks the directory.
 */
#include "GzipBytes.h"
#include "MessageRecorder.h"
#include "ReplyCache.h"
#include "TemporaryCurrentDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <zlib.h>

namespace {

// Writes bytes as they stand, bypassing WriteCacheFile, to plant plain or damaged files. QVERIFY
// and QCOMPARE return from this helper only, so a failed write is recorded while the calling test
// goes on.
void writeRaw(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A list body bigger than one 16 KiB read block, with Windows-1254 letters in it.
QByteArray largeBody()
{
    // The status line announces 3000 records of about 60 bytes each, roughly 180 KB in all, so a
    // reader must go through many blocks.
    QByteArray body = "OK|3000\r\n";
    for (int i = 0; i < 3000; ++i)
        body += QByteArray::number(i) + "|\xDDstanbul B\xFCy\xFCk\xFE"
                                        "ehir|Yol yap\xFDm\xFD|01.02.2024 10:30|100 TL\r\n";
    return body;
}

} // namespace

class TestReplyCache : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keys_data();
    void keys();
    void cacheFileName();
    void roundTrip_data();
    void roundTrip();
    void rewriteReplacesAndLeavesNoTemporary();
    void readsPlainFileUnchanged();
    void damagedFileReadsEmpty_data();
    void damagedFileReadsEmpty();
    void missingFileReadsEmpty();
    void missingDirectory();
    void ensureDirectory();

private:
    // Owns the scratch current directory and is replaced for every test function.
    std::unique_ptr<TemporaryCurrentDir> m_dir;
};

void TestReplyCache::init()
{
    // A new directory per test function, so files left by one test never reach the next.
    m_dir = std::make_unique<TemporaryCurrentDir>();
}

void TestReplyCache::cleanup()
{
    m_dir.reset();
}

void TestReplyCache::keys_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("expected");
    // A fixed moment of 7:05 on 9 March 2024: keys use its date and hour, and the five minutes
    // never appear.
    const QDateTime now(QDate(2024, 3, 9), QTime(7, 5));
    // Category key: the date as yyyyMMdd followed by the two-digit hour, so 07:05 gives 07.
    QTest::newRow("category") << ReplyCache::CategoryKey(now) << QByteArray("2024030907");
    // Traced: identifier 123456 with its points dropped, category C7, 20040309, 20091231, hour 07,
    // then the final argument 3.
    QTest::newRow("entry list") << ReplyCache::EntryListKey("12.34.56", "C7", QDate(2004, 3, 9),
                                                            QDate(2009, 12, 31), now, 3)
                                << QByteArray("123456C720040309200912310"
                                              "73");
    // An identifier with points and the same without them share the key.
    QTest::newRow("entry list without points")
        << ReplyCache::EntryListKey("123456", "C7", QDate(2004, 3, 9), QDate(2009, 12, 31), now, 3)
        << QByteArray("123456C72004030920091231073");
    // An empty identifier adds nothing: 1, 20240101, 20240102, hour 23 taken from 23:59, then 0.
    QTest::newRow("entry list evening")
        << ReplyCache::EntryListKey("", "1", QDate(2024, 1, 1), QDate(2024, 1, 2),
                                    QDateTime(QDate(2024, 1, 2), QTime(23, 59)), 0)
        << QByteArray("120240101202401022"
                      "30");
    // Detail key: E, the date as yyyyMMdd, then the identifier as given.
    QTest::newRow("detail") << ReplyCache::EntryDetailKey(QDate(2024, 3, 9), "4711")
                            << QByteArray("E202403094711");
    // Sample key: S, the year, the two-digit month and the sample number; the day (30) is not part
    // of it, so every day of a month shares one key per number.
    QTest::newRow("sample") << ReplyCache::SampleKey(QDate(2024, 11, 30), 5)
                            << QByteArray("S2024115");
}

void TestReplyCache::keys()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);
    QCOMPARE(key, expected);
}

void TestReplyCache::cacheFileName()
{
    // The name is a 32-hex-digit digest of the key under the relative cache directory with a
    // .cache suffix; an empty key still yields a name.
    QCOMPARE(ReplyCache::CacheFileName(""),
             QStringLiteral("cache/d41d8cd98f00b204e9800998ecf8427e.cache"));
    QCOMPARE(ReplyCache::CacheFileName("abc"),
             QStringLiteral("cache/900150983cd24fb0d6963f7d28e17f72.cache"));
}

void TestReplyCache::roundTrip_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("short") << QByteArray("OK|1|x\r\n");
    // Exactly 16384 bytes, one whole read block, to catch an error at the block edge.
    QTest::newRow("exactly one block") << QByteArray(16384, 'z');
    QTest::newRow("above 16 KiB") << largeBody();
}

void TestReplyCache::roundTrip()
{
    QFETCH(QByteArray, content);
    const QString name = ReplyCache::CacheFileName("key");
    // The return value is the number of uncompressed bytes taken, not the size of the file
    // written.
    QCOMPARE(WriteCacheFile(content, name), int(content.size()));
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    QCOMPARE(stored.left(2), QByteArray("\x1F\x8B")); // a standard gzip file
    // Compression must shrink the body; only a very short body, such as the 8-byte short row, may
    // grow from the gzip header and trailer.
    QVERIFY(stored.size() < content.size() || content.size() < 100);
    QCOMPARE(ReadCacheFile(name), content);
}

void TestReplyCache::rewriteReplacesAndLeavesNoTemporary()
{
    const QString name = ReplyCache::CacheFileName("key");
    // A large body first, then a much shorter one, so any bytes left from the first write would
    // show in the read.
    QCOMPARE(WriteCacheFile(largeBody(), name), int(largeBody().size()));
    QCOMPARE(WriteCacheFile("OK|short", name), 8);
    QCOMPARE(ReadCacheFile(name), QByteArray("OK|short"));
    // Only the cache file itself may remain after the replacing write.
    QCOMPARE(QDir("cache").entryList(QDir::Files), QStringList{QFileInfo(name).fileName()});
}

void TestReplyCache::readsPlainFileUnchanged()
{
    const QString name = ReplyCache::CacheFileName("plain");
    // A file written without compression is returned byte for byte.
    writeRaw(name, largeBody());
    QCOMPARE(ReadCacheFile(name), largeBody());
}

void TestReplyCache::damagedFileReadsEmpty_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = GzipBytes(largeBody());
    // Over 1000 compressed bytes leave room for the damaged range, 300 to 200 bytes before the
    // end.
    QVERIFY(good.size() > 1000);

    // The first 16 KiB block still decompresses; the damage shows later.
    QByteArray flipped = good;
    // XOR with 0x5A changes every byte in that hundred-byte range.
    for (qsizetype i = flipped.size() - 300; i < flipped.size() - 200; ++i)
        flipped[i] = char(flipped[i] ^ 0x5A);
    QTest::newRow("damaged tail") << flipped;
    QByteArray badCrc = good;
    // A gzip file ends with the CRC-32 and then the uncompressed size, four bytes each; size - 6
    // falls inside the CRC, so the data inflates but its checksum disagrees.
    badCrc[badCrc.size() - 6] = char(badCrc[badCrc.size() - 6] ^ 1);
    QTest::newRow("checksum mismatch") << badCrc;
    // Two thirds of the file: the stream ends before the deflate data does.
    QTest::newRow("cut short") << good.left(good.size() * 2 / 3);
    // The fixed ten-byte gzip header with no compressed data after it.
    QTest::newRow("header only") << good.left(10);
}

void TestReplyCache::damagedFileReadsEmpty()
{
    QFETCH(QByteArray, bytes);
    const QString name = ReplyCache::CacheFileName("damaged");
    writeRaw(name, bytes);
    // Every kind of damage gives an empty result, never the part that did decompress.
    QCOMPARE(ReadCacheFile(name), QByteArray());
}

void TestReplyCache::missingFileReadsEmpty()
{
    QCOMPARE(ReadCacheFile(ReplyCache::CacheFileName("nothing")), QByteArray());
}

void TestReplyCache::missingDirectory()
{
    // WriteCacheFile does not create a missing directory: it reports -1 and leaves no file.
    QVERIFY(QDir("cache").removeRecursively());
    const QString name = ReplyCache::CacheFileName("key");
    QCOMPARE(WriteCacheFile("OK|x", name), -1);
    QVERIFY(!QFileInfo::exists(name));
    QCOMPARE(ReadCacheFile(name), QByteArray());
}

void TestReplyCache::ensureDirectory()
{
    // Records the warnings raised so their number and text can be checked.
    MessageRecorder messages;
    QVERIFY(QDir("cache").removeRecursively());
    QVERIFY(ReplyCache::EnsureCacheDirectory());
    QVERIFY(QFileInfo(QStringLiteral("cache")).isDir());
    // A second call on an existing directory still succeeds and stays silent.
    QVERIFY(ReplyCache::EnsureCacheDirectory()); // already there
    QCOMPARE(messages.count(), 0);

    // A file in the way: the directory cannot be made.
    QVERIFY(QDir("cache").removeRecursively());
    writeRaw(QStringLiteral("cache"), "not a directory");
    QVERIFY(!ReplyCache::EnsureCacheDirectory());
    // Exactly one warning for the failure, with fixed text.
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().kind, RecordedMessage::Kind::Warning);
    QCOMPARE(messages.last().text,
             QStringLiteral("Geçici depolama dizini (cache) yaratılamadı!\rLütfen bu dizini "
                            "manuel oluşturunuz."));
}

QTEST_GUILESS_MAIN(TestReplyCache)
#include "tst_replycache.moc"
