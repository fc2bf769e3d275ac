/*
 * Compresses a byte array in memory into gzip format at level 6 with zlib. The output buffer is
 * sized to compressBound plus 64 bytes, room for the gzip header and trailer, so one deflate call
 * with Z_FINISH writes everything; the array is then cut to total_out.
 */
#include "GzipBytes.h"

#include <zlib.h>

QByteArray GzipBytes(const QByteArray &content)
{
    QByteArray out(qsizetype(compressBound(uLong(content.size()))) + 64, '\0');
    z_stream stream{};
    // Window bits 15 + 16: a gzip header and trailer around the deflate data.
    deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(content.constData()));
    stream.avail_in = uInt(content.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}
