#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The record an "entrydetail" or "sample" reply carries, already turned into display texts.
struct TenderDetail
{
    QString Company;       // field 2
    QString Title;         // field 3
    QString DateTime;      // field 4
    QString ContractPrice; // field 5
    QString Text;          // field 6, the whole notice

    // Nothing when the fields are too few to hold a whole record: a short reply or a damaged
    // cache file must never leave a window or panel half filled.
    static std::optional<TenderDetail> FromFields(const QList<QByteArray> &fields);
};

// The error box for a reply, or a cached body, that does not hold a whole record.
void ReportIncompleteRecord();
