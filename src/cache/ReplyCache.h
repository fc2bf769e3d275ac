#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

// Reply bodies of the list, detail and sample commands, kept as gzip files in "cache/" under the
// current directory and named by the MD5 digest of a key whose time stamp sets the validity window.
namespace ReplyCache {

// Relative directory of the cache files.
inline constexpr const char *Directory = "cache";

// Makes the cache directory when it is missing; on failure shows the warning and returns false
// (the program then works without a cache).
bool EnsureCacheDirectory();

// "cache/" + MD5Hex(key) + ".cache"
QString CacheFileName(const QByteArray &key);

QByteArray CategoryKey(const QDateTime &now);
QByteArray EntryListKey(const QByteArray &sessionId, const QByteArray &categoryId, QDate start,
                        QDate end, const QDateTime &now, int dayLastIndex);
QByteArray EntryDetailKey(QDate today, const QByteArray &tenderId);
QByteArray SampleKey(QDate today, int sampleNumber);

} // namespace ReplyCache

// Writes content as a new gzip file (level 6). Returns -1 when the file cannot be opened, the byte
// count when all of content was written, 0 otherwise. Writes through a temporary file that is
// renamed into place, so an interrupted write never leaves a damaged file under the name.
int WriteCacheFile(const QByteArray &content, const QString &fileName);

// The decompressed content; empty when the file cannot be opened or zlib reports an error anywhere.
QByteArray ReadCacheFile(const QString &fileName);
