#include "ReplyCache.h"

#include "ProtocolText.h"
#include "UserMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <zlib.h>

namespace ReplyCache {

bool EnsureCacheDirectory()
{
    if (QFileInfo(QLatin1String(Directory)).isDir() || QDir().mkdir(QLatin1String(Directory)))
        return true;
    UserMessages::Current().Warning(MessageCaptions::Warning,
                                    QStringLiteral("Geçici depolama dizini (cache) yaratılamadı!\r"
                                                   "Lütfen bu dizini manuel oluşturunuz."));
    return false;
}

QString CacheFileName(const QByteArray &key)
{
    return QLatin1String(Directory) + u'/' + QString::fromLatin1(MD5Hex(key)) +
           QLatin1String(".cache");
}

QByteArray CategoryKey(const QDateTime &now)
{
    return now.toString(u"yyyyMMddHH").toLatin1();
}

QByteArray EntryListKey(const QByteArray &sessionId, const QByteArray &categoryId, QDate start,
                        QDate end, const QDateTime &now, int dayLastIndex)
{
    return QByteArray(sessionId).replace('.', QByteArrayView()) + categoryId +
           start.toString(u"yyyyMMdd").toLatin1() + end.toString(u"yyyyMMdd").toLatin1() +
           now.toString(u"HH").toLatin1() + QByteArray::number(dayLastIndex);
}

QByteArray EntryDetailKey(QDate today, const QByteArray &tenderId)
{
    return 'E' + today.toString(u"yyyyMMdd").toLatin1() + tenderId;
}

QByteArray SampleKey(QDate today, int sampleNumber)
{
    return 'S' + today.toString(u"yyyyMM").toLatin1() + QByteArray::number(sampleNumber);
}

} // namespace ReplyCache

int WriteCacheFile(const QByteArray &content, const QString &fileName)
{
    // The content goes to a fresh file beside the target and replaces it only once complete, so
    // an interrupted write never leaves a damaged file under the key's name.
    const QFileInfo target(fileName);
    QTemporaryFile temporary(target.absolutePath() + u'/' + target.fileName() +
                             QLatin1String(".XXXXXX"));
    if (!temporary.open())
        return -1;
    temporary.close(); // the name stays reserved; zlib writes through its own descriptor

    gzFile file = gzopen(QFile::encodeName(temporary.fileName()).constData(), "w6");
    if (!file)
        return -1;
    // Writes up to the first NUL byte; reply bodies hold none.
    const int written = gzputs(file, content.constData());
    const int result = written == content.size() ? written : 0;
    const bool closed = gzclose(file) == Z_OK;
    if (!closed || written < 0 || written != content.size())
        return closed ? result : 0;

    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(fileName).constData()) != 0)
        return 0;
    temporary.setAutoRemove(false);
    return result;
}

QByteArray ReadCacheFile(const QString &fileName)
{
    gzFile file = gzopen(QFile::encodeName(fileName).constData(), "r");
    if (!file)
        return {};
    constexpr unsigned BlockSize = 16384;
    gzbuffer(file, 64 * 1024);
    QByteArray result;
    // A long list would otherwise grow the text by doubling, copying it over and over. The gzip
    // trailer's size is only a hint (modulo 4 GiB, or garbage in a damaged file), so it is
    // capped by what a list reply compresses to at the very most.
    if (QFile compressed(fileName); compressed.open(QIODevice::ReadOnly) && compressed.size() > 4 &&
                                    compressed.seek(compressed.size() - 4)) {
        const QByteArray trailer = compressed.read(4);
        if (trailer.size() == 4) {
            const auto *b = reinterpret_cast<const unsigned char *>(trailer.constData());
            const quint32 size =
                quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
            result.reserve(qsizetype(std::min<qint64>(size, compressed.size() * 64)));
        }
    }
    char block[BlockSize];
    for (;;) {
        const int count = gzread(file, block, BlockSize);
        if (count < 0) {
            // Damaged data, a checksum mismatch or a read error anywhere spoils the whole text.
            gzclose(file);
            return {};
        }
        if (count == 0)
            break; // end of data, or of a stream cut short: closing tells them apart
        // A block ends at its first zero byte.
        const void *zero = std::memchr(block, 0, size_t(count));
        result.append(block, zero ? static_cast<const char *>(zero) - block : count);
    }
    // zlib keeps a stream that ends before its trailer as a pending error and reports it on
    // closing; such a file is damaged like any other, not a shorter reply.
    if (gzclose(file) != Z_OK)
        return {};
    return result;
}
