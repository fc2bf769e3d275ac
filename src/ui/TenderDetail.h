#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class ServiceClient;

// The record an "entrydetail" or "sample" reply carries, already turned into display texts.
struct TenderDetail
{
    QString Company;       // field 2
    QString Title;         // field 3
    QString DateTime;      // field 4
    QString ContractPrice; // field 5
    QString Text;          // field 6, the whole notice

    // Fields a reply needs to hold a whole record.
    static constexpr int FieldCount = 7;

    // Nothing when the fields are too few to hold a whole record.
    static std::optional<TenderDetail> FromFields(const QList<QByteArray> &fields);
};

// The cached road of the detail and sample commands: the cache file of the key or the service,
// the common report of a failure, and the refusal of a body too short for a record ("Yanıt
// alınamadı"), so that no window or panel is ever filled halfway. Nothing when there is no
// record to show; the failure has then been reported.
std::optional<TenderDetail> FetchTenderRecord(ServiceClient &client, const QByteArray &cacheKey,
                                              const QByteArray &payload);
