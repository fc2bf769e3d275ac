#pragma once

#include "TenderStore.h"

#include <QList>
#include <functional>

// The deterministic demo content the database is seeded with: the same categories, tenders and
// samples on every machine (only the real calendar dates move with the day, see TenderStore).
namespace DemoData {

QList<TenderStore::Category> Categories();

// Every seeded tender, in id order. The ids are assigned here.
void ForEachTender(const std::function<void(const TenderStore::Tender &)> &sink);

// The five sample tenders, numbers 1 to 5 in the Id field.
QList<TenderStore::Tender> Samples();

// Tender number index (0-based) of the benchmark category of count tenders: spread evenly over the
// next days, one hundred per day.
TenderStore::Tender LargeCategoryTender(int index);
constexpr int LargeCategoryTendersPerDay = 100;

} // namespace DemoData
