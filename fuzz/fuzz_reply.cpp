// A raw reply as any peer might send it: split at the blank line, judged, cut into lines and
// fields the way the list readers do.
#include "ProtocolText.h"
#include "ServiceClient.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray raw(reinterpret_cast<const char *>(data), qsizetype(size));

    ServiceClient client;
    const bool split = client.SplitReply(raw);
    if (split != (client.ExchangeStatus == 1))
        std::abort();
    if (split && client.ReplyHeader.size() + 2 + client.ReplyBody.size() != raw.size())
        std::abort();
    ServiceClient moved;
    if (moved.SplitReply(QByteArray(raw)) != split || moved.ReplyBody != client.ReplyBody ||
        moved.ReplyHeader != client.ReplyHeader)
        std::abort();

    // The whole text as one record, then as a list.
    const QList<QByteArray> fields = SplitFields(raw);
    const auto bars = std::count(raw.begin(), raw.end(), '|');
    if (raw.isEmpty() ? !fields.isEmpty() : fields.size() != bars + 1)
        std::abort();
    if (!raw.isEmpty() && fields.join('|') != raw)
        std::abort();

    qsizetype lineBytes = 0;
    for (QByteArrayView line : CutLines(raw)) {
        if (line.contains('\r') || line.contains('\n'))
            std::abort();
        lineBytes += line.size();
        SplitFields(line);
    }
    const auto breaks =
        std::count(raw.begin(), raw.end(), '\r') + std::count(raw.begin(), raw.end(), '\n');
    if (lineBytes + breaks != raw.size())
        std::abort();
    return 0;
}
