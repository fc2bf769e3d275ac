#include "TenderDetail.h"

#include "UserMessages.h"
#include "WireText.h"

std::optional<TenderDetail> TenderDetail::FromFields(const QList<QByteArray> &fields)
{
    if (fields.size() < 7)
        return std::nullopt;
    return TenderDetail{FromWire(fields[2]), FromWire(fields[3]), FromWire(fields[4]),
                        FromWire(fields[5]), FromWire(fields[6])};
}

void ReportIncompleteRecord()
{
    // The same words as for a reply without fields: to the user both are an unusable answer.
    UserMessages::Current().Error(MessageCaptions::Error, QStringLiteral("Yanıt alınamadı"));
}
