#include "TenderDetail.h"

#include "ReplyCache.h"
#include "ServiceClient.h"
#include "UserMessages.h"
#include "WireText.h"

#include <QFile>

std::optional<TenderDetail> TenderDetail::FromFields(const QList<QByteArray> &fields)
{
    if (fields.size() < 7)
        return std::nullopt;
    return TenderDetail{FromWire(fields[2]), FromWire(fields[3]), FromWire(fields[4]),
                        FromWire(fields[5]), FromWire(fields[6])};
}

std::optional<TenderDetail> FetchTenderRecord(ServiceClient &client, const QByteArray &cacheKey,
                                              const QByteArray &payload)
{
    const ReplyOutcome outcome = client.FetchCached(cacheKey, payload);
    if (outcome != ReplyOutcome::Success) {
        client.ReportOutcome(outcome);
        return std::nullopt;
    }
    std::optional<TenderDetail> detail = TenderDetail::FromFields(client.ReplyFields);
    if (!detail) {
        // The common fetch stores every "OK" reply; one too short for a record is no answer and
        // must not answer from the cache for the rest of its day or month, like a refusal.
        QFile::remove(ReplyCache::CacheFileName(cacheKey));
        // The same words as for a reply without fields: to the user both are an unusable answer.
        UserMessages::Current().Error(MessageCaptions::Error, QStringLiteral("Yanıt alınamadı"));
    }
    return detail;
}
