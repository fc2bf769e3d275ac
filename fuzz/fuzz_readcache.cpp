// ReadCacheFile on any file content: gzip or plain, whole, cut short or damaged.
#include "ReplyCache.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    static const QString name = dir.filePath(QStringLiteral("fuzz.cache"));
    {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const QByteArray content = ReadCacheFile(name);
    // Blocks end at their first zero byte, so no zero byte ever comes back.
    if (content.contains('\0'))
        std::abort();

    // What comes back is written and read back unchanged.
    if (!content.isEmpty()) {
        const QString copy = dir.filePath(QStringLiteral("copy.cache"));
        if (WriteCacheFile(content, copy) != content.size() || ReadCacheFile(copy) != content)
            std::abort();
    }
    return 0;
}
