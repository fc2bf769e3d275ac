/*
 * Fetches a tender record through the client's cache and turns it into display texts. The client
 * is asked for a reply holding a record of at least FieldCount fields; any other outcome is
 * reported by the client and gives nothing. Fields 2 to 6 are then passed through FromWire.
 */
#include "TenderDetail.h"

#include "ServiceClient.h"
#include "WireText.h"

std::optional<TenderDetail> TenderDetail::FromFields(const QList<QByteArray> &fields)
{
    // Fewer than seven fields gives nothing, and fields after the seventh are ignored.
    if (fields.size() < FieldCount)
        return std::nullopt;
    return TenderDetail{FromWire(fields[2]), FromWire(fields[3]), FromWire(fields[4]),
                        FromWire(fields[5]), FromWire(fields[6])};
}

std::optional<TenderDetail> FetchTenderRecord(ServiceClient &client, const QByteArray &cacheKey,
                                              const QByteArray &payload)
{
    const ReplyOutcome outcome = client.FetchCached(cacheKey, payload, nullptr, ReplyShape::Record,
                                                    TenderDetail::FieldCount);
    if (outcome != ReplyOutcome::Success) {
        // A reply too short for a record reads as one without fields: "Yanıt alınamadı".
        client.ReportOutcome(outcome);
        return std::nullopt;
    }
    return TenderDetail::FromFields(client.ReplyFields);
}
