// Figures of the client core on a large "entrylist" reply: scrambling, line cutting and field
// splitting, the reply cache against zlib's own speed, and one exchange against a plain read.
#include "GzipBytes.h"
#include "ProtocolText.h"
#include "ReplyCache.h"
#include "Scrambler.h"
#include "ScriptedPeer.h"
#include "ServiceClient.h"
#include "WireText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <zlib.h>

namespace {

constexpr int Records = 100000;
// Each timed piece of work runs this many rounds by default, and only the best round is kept.
constexpr int Rounds = 5;

// An "entrylist" body as the service sends it: the status line, then one tender per line.
QByteArray entryListBody()
{
    // Each text is converted to wire bytes once, so the record loop below only appends bytes.
    const auto wire = [](const char16_t *text) { return *ToWire(QString::fromUtf16(text)); };
    const QByteArray institutions[] = {
        wire(u"İstanbul Büyükşehir Belediyesi Fen İşleri Daire Başkanlığı"),
        wire(u"Karayolları 1. Bölge Müdürlüğü"),
        wire(u"Devlet Hava Meydanları İşletmesi Genel Müdürlüğü"),
        wire(u"Ankara İl İç Sağlık Müdürlüğü")};
    const QByteArray works[] = {wire(u"Asfalt kaplama ve yol bakımı işleri yapılacaktır"),
                                wire(u"Türbin bakım onarım hizmeti alınacaktır"),
                                wire(u"Hastane tıbbi cihaz alımı"),
                                wire(u"Okul binası güçlendirme inşaatı")};
    // The status line carries the record count, for example "OK|100000".
    QByteArray body = "OK|" + QByteArray::number(Records) + "\r\n";
    body.reserve(Records * 130);
    for (int i = 0; i < Records; ++i) {
        // Institutions cycle with i % 4 and works with (i / 4) % 4, so all 16 pairs occur. For i =
        // 25 this gives institution 1, work 2, day 17, month 8 (written ".0" + "8"), hour 15 and
        // price 125,00 TL.
        body += QByteArray::number(1000000 + i) + '|' + institutions[i % 4] + '|' +
                works[(i / 4) % 4] + '|' + QByteArray::number(10 + i % 18) + ".0" +
                QByteArray::number(1 + i % 9) + ".2024 1" + QByteArray::number(i % 10) + ":30|" +
                QByteArray::number(100 + i % 900) + ",00 TL\r\n";
    }
    return body;
}

// Processor time used so far by all threads of this process, in seconds, read from the process
// CPU-time clock.
double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

// The machine may be shared, so compute-bound work is measured in processor time of this
// process; work that waits on a peer or on other processes in elapsed time.
enum class Clock { Cpu, Wall };

// Best of a few rounds, in seconds.
double best(const std::function<void()> &work, int rounds = Rounds, Clock clock = Clock::Cpu)
{
    // Starts higher than any round can take, so the first round always becomes the best.
    double bestSeconds = 1e9;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = cpuSeconds();
        work();
        // Both clocks are read in every round; the clock argument decides which difference counts.
        const double seconds =
            clock == Clock::Cpu ? cpuSeconds() - cpuStart : timer.nsecsElapsed() / 1e9;
        bestSeconds = std::min(bestSeconds, seconds);
    }
    return bestSeconds;
}

double mb(qsizetype bytes)
{
    // Decimal megabytes (1e6 bytes), unlike the MiB used by the entries benchmark.
    return bytes / 1e6;
}

// Prints one result row; for example, 13 MB in 0.05 s prints 50.0 ms and 260.0 MB/s.
void line(const char *what, qsizetype bytes, double seconds, const char *note = "")
{
    std::printf("  %-46s %8.1f ms %9.1f MB/s %s\n", what, seconds * 1e3, mb(bytes) / seconds, note);
}

// The zlib baseline for inflating: one inflate call into a buffer sized in advance to the known
// output; window bits 15 + 16 make zlib expect a gzip header and trailer.
QByteArray gunzipInMemory(const QByteArray &compressed, qsizetype size)
{
    QByteArray out(size, '\0');
    z_stream stream{};
    inflateInit2(&stream, 15 + 16);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    inflate(&stream, Z_FINISH);
    // The output is trimmed to what inflate actually produced.
    out.resize(qsizetype(stream.total_out));
    inflateEnd(&stream);
    return out;
}

void benchScrambling(const QByteArray &body)
{
    // Payloads are short texts; the digit format itself caps one text at a few million bytes.
    // So the body is scrambled record by record, as that many payload-sized pieces.
    QList<QByteArray> pieces;
    // The pieces are copied out of the body before timing, so the timed rounds measure only
    // scrambling.
    for (QByteArrayView piece : CutLines(body))
        pieces.append(piece.toByteArray());
    qsizetype scrambledBytes = 0;
    // Results are kept per record, so the unscramble rounds work on real scrambled text.
    QList<QByteArray> scrambled(pieces.size());
    const double scramble = best([&] {
        scrambledBytes = 0;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            scrambled[i] = ScramblePayload(pieces[i]);
            scrambledBytes += scrambled[i].size();
        }
    });
    // Throughput here is counted in plain body bytes, while the unscramble row counts scrambled
    // bytes.
    line("ScramblePayload (per record, plain bytes)", body.size(), scramble, "target >= 100");
    bool same = true;
    const double unscramble = best([&] {
        for (qsizetype i = 0; i < pieces.size(); ++i)
            same = same && UnscrambleText(scrambled[i]).size() == pieces[i].size();
    });
    line("UnscrambleText (per record, digit bytes)", scrambledBytes, unscramble,
         same ? "" : "MISMATCH");
}

void benchSplitting(const QByteArray &body)
{
    qsizetype fieldCount = 0;
    const double split = best([&] {
        fieldCount = 0;
        const QList<QByteArrayView> lines = CutLines(body);
        // Starts at 1 to skip the status line, as the listing benchmark does.
        for (qsizetype i = 1; i < lines.size(); ++i)
            fieldCount += SplitFields(lines[i]).size();
    });
    char note[64];
    std::snprintf(note, sizeof note, "target >= 300 (%lld fields)", (long long)fieldCount);
    line("CutLines + SplitFields of every record", body.size(), split, note);
    // One SplitFields call over the whole body, for comparison with the per-record splitting.
    const double whole = best([&] { fieldCount = SplitFields(body).size(); });
    line("SplitFields of the whole body at once", body.size(), whole);
}

void benchCache(const QByteArray &body)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bench.cache"));
    // Writes are timed over 3 rounds and reads over the default 5, keeping the best of each.
    const double write = best([&] { WriteCacheFile(body, name); }, 3);
    QByteArray back;
    const double read = best([&] { back = ReadCacheFile(name); });
    line("WriteCacheFile", body.size(), write);
    // The read-back must equal the body byte for byte, or MISMATCH is printed.
    line("ReadCacheFile", body.size(), read, back == body ? "" : "MISMATCH");

    QByteArray compressed;
    // The compressed result is kept and used as input for the inflate baseline.
    const double deflateFloor = best([&] { compressed = GzipBytes(body); }, 3);
    const double inflateFloor = best([&] { gunzipInMemory(compressed, body.size()); });
    line("zlib floor: deflate level 6 in memory", body.size(), deflateFloor);
    line("zlib floor: inflate in memory", body.size(), inflateFloor);
    // For example, a write of 0.10 s plus a read of 0.05 s against baselines of 0.09 s and 0.03 s
    // prints 1.25x.
    std::printf(
        "  cache write+read / zlib in-memory floor: %.2fx (target <= 1.3x), file %lld bytes\n",
        (write + read) / (deflateFloor + inflateFloor), (long long)QFile(name).size());

    // The same with the command-line tools, reading and writing files like the cache does.
    const QString plainName = dir.filePath(QStringLiteral("plain"));
    QFile plain(plainName);
    // Without gzip on the path or a writable scratch file, the tool comparison is skipped.
    if (QStandardPaths::findExecutable("gzip").isEmpty() || !plain.open(QIODevice::WriteOnly))
        return;
    plain.write(body);
    plain.close();
    const auto run = [&](const QString &command) {
        // Runs through sh so the redirections work; the exit status is ignored.
        QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), command});
    };
    const double gzip = best(
        [&] { run("gzip -6 -c '" + plainName + "' > '" + plainName + ".gz'"); }, 3, Clock::Wall);
    const double zcat =
        best([&] { run("zcat '" + plainName + ".gz' > /dev/null"); }, Rounds, Clock::Wall);
    line("gzip -6 (process, file to file)", body.size(), gzip);
    line("zcat (process, file to /dev/null)", body.size(), zcat);
    std::printf("  cache write+read / gzip -6 + zcat: %.2fx (target <= 1.3x)\n",
                (write + read) / (gzip + zcat));
}

// A scripted peer on loopback serves the body as an HTTP/1.0 reply; the client's Exchange is timed
// against a plain socket loop that reads the same reply.
void benchExchange(const QByteArray &body)
{
    const QByteArray reply = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body;
    ScriptedPeer peer;
    ServiceClient client;
    client.DirectPort = peer.port();
    bool complete = true;
    QElapsedTimer first;
    first.start();
    // One reply is queued before every request, both here and in each timed round.
    peer.enqueue(ScriptedPeer::Reply(reply));
    client.Exchange("127.0.0.1", "/ihaleservis/sorgu", "POST", "q=222");
    // Timed once and on its own, outside the best-of rounds.
    const double firstExchange = first.nsecsElapsed() / 1e9;
    const double exchange = best(
        [&] {
            peer.enqueue(ScriptedPeer::Reply(reply));
            client.Exchange("127.0.0.1", "/ihaleservis/sorgu", "POST", "q=222");
            // complete stays true only if every round's reply body equals the generated body.
            complete = complete && client.ReplyBody == body;
        },
        Rounds, Clock::Wall);
    // The plain loop reads the same reply into one buffer kept between rounds, like the client
    // keeps its receive buffer, so both are measured with warm memory.
    QByteArray received;
    // The same request and reply read with a chosen read size, so 64 KiB and 1024-byte reads can
    // be compared.
    const auto plainReadWith = [&](qint64 readSize) {
        return best(
            [&] {
                peer.enqueue(ScriptedPeer::Reply(reply));
                QTcpSocket socket;
                socket.connectToHost(QStringLiteral("127.0.0.1"), peer.port());
                socket.waitForConnected(5000);
                socket.write("POST /ihaleservis/sorgu HTTP/1.0\r\nContent-Length: 5\r\n\r\nq=222");
                received.resize(0);
                char buffer[65536];
                for (;;) {
                    // Waits only when nothing is buffered; the loop ends when no data arrives
                    // within 5 s or a read returns nothing.
                    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(5000))
                        break;
                    const qint64 n = socket.read(buffer, readSize);
                    if (n <= 0)
                        break;
                    received.append(buffer, n);
                }
            },
            Rounds, Clock::Wall);
    };
    const double plainRead = plainReadWith(65536);
    const double plainRead1k = plainReadWith(1024);
    // Taken after the 1024-byte loop, so it is the byte count of that loop's last round, used for
    // both plain rows.
    const qsizetype plainBytes = received.size();
    line("first Exchange (receive memory still fresh)", reply.size(), firstExchange);
    line("Exchange of the body (1024-byte reads, split)", reply.size(), exchange,
         complete ? "" : "INCOMPLETE");
    line("plain read loop (64 KiB reads)", plainBytes, plainRead);
    line("plain read loop (1024-byte reads)", plainBytes, plainRead1k);
    // For example, an exchange of 40 ms against a plain read of 25 ms prints 1.60x.
    std::printf("  exchange / plain read (64 KiB): %.2fx (target <= 2x)\n", exchange / plainRead);
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is always forced here, whatever the environment sets.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QByteArray body = entryListBody();
    std::printf("core benchmarks: entrylist body of %d records, %.1f MB (best of several rounds;\n"
                "processor time for computing, elapsed time for the exchange and the gzip tools)\n",
                Records, mb(body.size()));
    // Sections may be chosen by name on the command line; all run by default.
    const QStringList chosen = app.arguments().mid(1);
    // With no arguments every section runs; "core_bench cache exchange" runs only those two, and
    // an unknown name matches no section.
    const auto wanted = [&](const char *name) {
        return chosen.isEmpty() || chosen.contains(QLatin1String(name));
    };
    if (wanted("scrambling"))
        benchScrambling(body);
    if (wanted("splitting"))
        benchSplitting(body);
    if (wanted("cache"))
        benchCache(body);
    if (wanted("exchange"))
        benchExchange(body);
    return 0;
}
