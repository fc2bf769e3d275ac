/*
 * Keeps the tender service's data in one SQLite file inside the data directory, reached through a
 * connection name that is unique to each TenderStore. Open creates the directory and opens the
 * file. On a database whose user_version is 0, it builds the schema and seeds it from DemoData in
 * one transaction, then caches the categories with their open-tender counts. SetDemoSubscriber,
 * EnsureLargeCategory and the list and find queries all use that connection and cache, so Open
 * must succeed first. The static text helpers turn stored day offsets and kuruş amounts into
 * display strings relative to a given day.
 */
#include "TenderStore.h"

#include "DemoData.h"
#include "FieldText.h"

#include <QDir>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace {

// Written as user_version at the end of seeding. Open accepts only 0 (seed now) or this value.
constexpr int SchemaVersion = 1;
constexpr const char *DatabaseFileName = "ihale-servis.sqlite";

QString failure(const QString &what, const QSqlError &error)
{
    // Produces, for example, "Veritabanı açılamadı: " followed by the driver's error text.
    return what + u": "_qs + error.text();
}

// Cleans a tender's texts on their way into the database.
TenderStore::Tender cleaned(TenderStore::Tender tender)
{
    // Institution and work go through FieldText::SingleLine and the notice through MultiLine. The
    // tender is taken by value, so the caller's copy is left unchanged.
    tender.Institution = FieldText::SingleLine(tender.Institution);
    tender.Work = FieldText::SingleLine(tender.Work);
    tender.Notice = FieldText::MultiLine(tender.Notice);
    return tender;
}

TenderStore::Tender tenderFrom(const QSqlQuery &query)
{
    TenderStore::Tender tender;
    // Indexes 0–7 follow the order of TenderColumns. When notice is selected it comes at index 8
    // and the callers read it themselves.
    tender.Id = query.value(0).toLongLong();
    tender.CategoryId = query.value(1).toLongLong();
    tender.Institution = query.value(2).toString();
    tender.Work = query.value(3).toString();
    tender.TenderDay = query.value(4).toInt();
    tender.TenderMinute = query.value(5).toInt();
    tender.AddedDay = query.value(6).toInt();
    tender.PriceKurus = query.value(7).toLongLong();
    return tender;
}

// Binds a tender to the ten placeholders of an insert into the tenders table.
void bindTender(QSqlQuery &insert, const TenderStore::Tender &tender, bool withId)
{
    // A null id lets the INTEGER PRIMARY KEY column take the next rowid. Seeding passes the
    // DemoData ids instead.
    insert.bindValue(0, withId ? QVariant(tender.Id) : QVariant());
    insert.bindValue(1, tender.CategoryId);
    insert.bindValue(2, tender.Institution);
    insert.bindValue(3, tender.Work);
    insert.bindValue(4, tender.TenderDay);
    insert.bindValue(5, tender.TenderMinute);
    insert.bindValue(6, tender.AddedDay);
    insert.bindValue(7, tender.PriceKurus);
    insert.bindValue(8, tender.Notice);
}

// Nine placeholders, bound by bindTender in this order. seed reuses the text for the samples table
// by replacing the table name.
constexpr const char *InsertTender =
    "INSERT INTO tenders (id, category_id, institution, work, tender_day, tender_minute, "
    "added_day, price_kurus, notice) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

constexpr const char *TenderColumns = "id, category_id, institution, work, tender_day, "
                                      "tender_minute, added_day, price_kurus";

} // namespace

// The UUID keeps this store's QSqlDatabase connection apart from any other connection registered
// in the process.
TenderStore::TenderStore()
    : ConnectionName(u"tenders-"_qs + QUuid::createUuid().toString(QUuid::WithoutBraces))
{}

TenderStore::~TenderStore()
{
    // The member handle is reset before removeDatabase, so no QSqlDatabase held here still refers
    // to the connection when it is removed.
    if (Db.isValid()) {
        Db.close();
        Db = QSqlDatabase();
        QSqlDatabase::removeDatabase(ConnectionName);
    }
}

bool TenderStore::Open(const QString &dataDir, QString *error)
{
    if (!QDir().mkpath(dataDir)) {
        *error = u"Veri dizini oluşturulamadı: "_qs + dataDir;
        return false;
    }
    Db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, ConnectionName);
    Db.setDatabaseName(QDir(dataDir).filePath(QString::fromLatin1(DatabaseFileName)));
    if (!Db.open()) {
        *error = failure(u"Veritabanı açılamadı"_qs, Db.lastError());
        return false;
    }
    QSqlQuery pragma(Db);
    // foreign_keys must be on for the ON DELETE CASCADE from categories to tenders to act, because
    // SQLite turns it off for each new connection.
    pragma.exec(u"PRAGMA foreign_keys = ON"_qs);
    pragma.exec(u"PRAGMA journal_mode = WAL"_qs);
    pragma.finish();

    QSqlQuery version(Db);
    if (!version.exec(u"PRAGMA user_version"_qs) || !version.next()) {
        *error = failure(u"Veritabanı okunamadı"_qs, version.lastError());
        return false;
    }
    const int found = version.value(0).toInt();
    version.finish();
    // 0 means user_version was never set. seed writes SchemaVersion inside its transaction, so a
    // first start that was cut short reads 0 again.
    if (found == 0) {
        if (!createSchema(error) || !seed(error))
            return false;
    } else if (found != SchemaVersion) {
        *error =
            u"Veritabanının sürümü bilinmiyor (%1); başka bir veri dizini seçin."_qs.arg(found);
        return false;
    }
    // Runs on every Open, whether or not the database was just seeded, so the cache reflects what
    // the file holds.
    return loadCategories(error);
}

bool TenderStore::createSchema(QString *error)
{
    // samples has the same columns as tenders but no foreign key or index. It holds the numbered
    // examples that FindSample reads by id.
    static const char *statements[] = {
        "CREATE TABLE categories (id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
        "description TEXT NOT NULL)",
        "CREATE TABLE tenders (id INTEGER PRIMARY KEY, "
        "category_id INTEGER NOT NULL REFERENCES categories(id) ON DELETE CASCADE, "
        "institution TEXT NOT NULL, work TEXT NOT NULL, tender_day INTEGER NOT NULL, "
        "tender_minute INTEGER NOT NULL, added_day INTEGER NOT NULL, "
        "price_kurus INTEGER NOT NULL, notice TEXT NOT NULL)",
        "CREATE INDEX tenders_by_date ON tenders (category_id, tender_day, tender_minute, id)",
        "CREATE TABLE samples (id INTEGER PRIMARY KEY, category_id INTEGER NOT NULL, "
        "institution TEXT NOT NULL, work TEXT NOT NULL, tender_day INTEGER NOT NULL, "
        "tender_minute INTEGER NOT NULL, added_day INTEGER NOT NULL, "
        "price_kurus INTEGER NOT NULL, notice TEXT NOT NULL)",
        // The password column holds a salted slow hash, never the password or its MD5.
        "CREATE TABLE subscribers (id INTEGER PRIMARY KEY, user_name TEXT NOT NULL UNIQUE, "
        "salt BLOB NOT NULL, password_hash BLOB NOT NULL, iterations INTEGER NOT NULL, "
        "subscription_end TEXT NOT NULL, is_demo INTEGER NOT NULL DEFAULT 0)",
    };
    QSqlQuery query(Db);
    // The first statement that fails stops the loop, and its error is reported.
    for (const char *statement : statements) {
        if (!query.exec(QString::fromLatin1(statement))) {
            *error = failure(u"Veritabanı şeması oluşturulamadı"_qs, query.lastError());
            return false;
        }
    }
    return true;
}

bool TenderStore::seed(QString *error)
{
    // One transaction: thousands of rows go in within a fraction of a second, and a start that is
    // interrupted leaves no half-seeded database behind (user_version is set last, inside it).
    if (!Db.transaction()) {
        *error = failure(u"Veritabanı işlemi başlatılamadı"_qs, Db.lastError());
        return false;
    }
    bool ok = true;
    QSqlQuery category(Db);
    category.prepare(u"INSERT INTO categories (id, name, description) VALUES (?, ?, ?)"_qs);
    for (const Category &c : DemoData::Categories()) {
        category.bindValue(0, c.Id);
        category.bindValue(1, FieldText::SingleLine(c.Name));
        category.bindValue(2, FieldText::SingleLine(c.Description));
        // Because of the short-circuit, once one insert fails the remaining categories are still
        // bound but not executed.
        ok = ok && category.exec();
    }
    QSqlQuery tender(Db);
    tender.prepare(QString::fromLatin1(InsertTender));
    // The callback cannot stop ForEachTender, so it returns early once ok is false.
    DemoData::ForEachTender([&](const Tender &t) {
        if (!ok)
            return;
        bindTender(tender, cleaned(t), true);
        ok = tender.exec();
    });
    QSqlQuery sample(Db);
    // The same insert with the table name swapped, i.e. "INSERT INTO samples (...)".
    sample.prepare(QString::fromLatin1(InsertTender).replace(u"tenders"_qs, u"samples"_qs));
    for (const Tender &s : DemoData::Samples()) {
        bindTender(sample, cleaned(s), true);
        ok = ok && sample.exec();
    }
    QSqlQuery version(Db);
    // user_version is set inside the transaction, so a rollback leaves it at 0 and the next Open
    // seeds again.
    ok = ok && version.exec(u"PRAGMA user_version = %1"_qs.arg(SchemaVersion));
    category.finish();
    tender.finish();
    sample.finish();
    if (!ok) {
        // The tender insert's error is reported when it has one; otherwise the connection's last
        // error is used.
        const QSqlError why = tender.lastError().isValid() ? tender.lastError() : Db.lastError();
        Db.rollback();
        *error = failure(u"Örnek veriler yazılamadı"_qs, why);
        return false;
    }
    if (!Db.commit()) {
        *error = failure(u"Örnek veriler kaydedilemedi"_qs, Db.lastError());
        return false;
    }
    return true;
}

bool TenderStore::loadCategories(QString *error)
{
    // The counts depend only on day offsets, so they stay right from day to day and are read once.
    QSqlQuery query(Db);
    // Only tenders with tender_day >= 0 (today or later) are counted. For example, offsets -2, 0
    // and 5 in a category give 2.
    if (!query.exec(u"SELECT c.id, c.name, c.description, "
                    u"(SELECT COUNT(*) FROM tenders t WHERE t.category_id = c.id AND "
                    u"t.tender_day >= 0) FROM categories c ORDER BY c.id"_qs)) {
        *error = failure(u"Kategoriler okunamadı"_qs, query.lastError());
        return false;
    }
    // The cache is cleared only after the query has succeeded, so a failed reload keeps the
    // previous list.
    CategoryCache.clear();
    while (query.next()) {
        Category c;
        c.Id = query.value(0).toLongLong();
        c.Name = query.value(1).toString();
        c.Description = query.value(2).toString();
        c.OpenTenders = query.value(3).toInt();
        CategoryCache.append(c);
    }
    return true;
}

bool TenderStore::SetDemoSubscriber(const QString &userName, const QByteArray &passwordMd5Hex,
                                    QString *error)
{
    // Only salt, hash and iteration count are stored. This method receives nothing but the MD5 hex
    // form of the password.
    const PasswordRecord record = PasswordHash::Create(passwordMd5Hex);
    // One year after the local date at the moment of the call, stored as ISO yyyy-MM-dd text.
    const QDate end = QDate::currentDate().addYears(1);
    if (!Db.transaction()) {
        *error = failure(u"Veritabanı işlemi başlatılamadı"_qs, Db.lastError());
        return false;
    }
    QSqlQuery remove(Db);
    // Removes the previous demo row and also any subscriber already using this name, so the insert
    // cannot break the UNIQUE constraint on user_name.
    remove.prepare(u"DELETE FROM subscribers WHERE is_demo = 1 OR user_name = ?"_qs);
    remove.bindValue(0, userName);
    QSqlQuery insert(Db);
    insert.prepare(u"INSERT INTO subscribers (user_name, salt, password_hash, iterations, "
                   u"subscription_end, is_demo) VALUES (?, ?, ?, ?, ?, 1)"_qs);
    insert.bindValue(0, userName);
    insert.bindValue(1, record.Salt);
    insert.bindValue(2, record.Hash);
    insert.bindValue(3, record.Iterations);
    insert.bindValue(4, end.toString(Qt::ISODate));
    // The insert runs only if the delete succeeded. Both share one transaction, so the old demo
    // subscriber survives a failed insert.
    const bool written = remove.exec() && insert.exec();
    remove.finish();
    insert.finish();
    if (!written || !Db.commit()) {
        const QSqlError why =
            insert.lastError().isValid() ? insert.lastError() : remove.lastError();
        Db.rollback();
        *error = failure(u"Deneme abonesi kaydedilemedi"_qs, why);
        return false;
    }
    return true;
}

bool TenderStore::EnsureLargeCategory(int count, QString *error)
{
    QSqlQuery existing(Db);
    existing.prepare(u"SELECT COUNT(*) FROM tenders WHERE category_id = ?"_qs);
    existing.bindValue(0, LargeCategoryId);
    // Regeneration is skipped only when the tender count already equals count and the category is
    // in the cache. Any other state, including a different count, rebuilds the category from
    // scratch.
    const bool unchanged = existing.exec() && existing.next() &&
                           existing.value(0).toInt() == count && HasCategory(LargeCategoryId);
    existing.finish();
    if (unchanged)
        return true;
    if (!Db.transaction()) {
        *error = failure(u"Veritabanı işlemi başlatılamadı"_qs, Db.lastError());
        return false;
    }
    bool ok = true;
    QSqlQuery query(Db);
    query.prepare(u"DELETE FROM tenders WHERE category_id = ?"_qs);
    query.bindValue(0, LargeCategoryId);
    // The existing benchmark tenders are deleted first, so the inserts below leave exactly count
    // rows.
    ok = query.exec();
    query.prepare(u"INSERT OR REPLACE INTO categories (id, name, description) VALUES (?, ?, ?)"_qs);
    query.bindValue(0, LargeCategoryId);
    query.bindValue(1, u"Performans Deneme Kategorisi"_qs);
    query.bindValue(2, u"Ölçüm için üretilmiş %1 ihale"_qs.arg(count));
    ok = ok && query.exec();
    QSqlQuery insert(Db);
    insert.prepare(QString::fromLatin1(InsertTender));
    // Stops at the first failed insert. A count of 0 leaves the category with no tenders.
    for (int i = 0; ok && i < count; ++i) {
        // withId false lets SQLite assign the ids, so generated tenders take fresh rowids.
        bindTender(insert, cleaned(DemoData::LargeCategoryTender(i)), false);
        ok = insert.exec();
    }
    query.finish();
    insert.finish();
    if (!ok) {
        const QSqlError why = insert.lastError().isValid() ? insert.lastError() : query.lastError();
        Db.rollback();
        *error = failure(u"Performans kategorisi oluşturulamadı"_qs, why);
        return false;
    }
    if (!Db.commit()) {
        *error = failure(u"Performans kategorisi kaydedilemedi"_qs, Db.lastError());
        return false;
    }
    // Reloaded so the cache shows the category and its new open-tender count.
    return loadCategories(error);
}

bool TenderStore::HasCategory(qint64 id) const
{
    // A linear scan of the cached list, with no database access.
    for (const Category &c : CategoryCache) {
        if (c.Id == id)
            return true;
    }
    return false;
}

bool TenderStore::ListTenders(qint64 categoryId, qint64 firstDay, qint64 lastDay,
                              qint64 minAddedDay, int limit, QList<Tender> *out)
{
    QSqlQuery query(Db);
    // Rows are read once in order, so the driver need not keep them for backward navigation.
    query.setForwardOnly(true);
    // Only the fixed column list goes in through arg, and every value is bound. For example,
    // category 3 with days 0..6, minAddedDay -1 and limit 50 returns up to 50 tenders of the
    // coming week that were added yesterday or today.
    query.prepare(u"SELECT %1 FROM tenders WHERE category_id = ? AND tender_day BETWEEN ? AND ? "
                  u"AND added_day >= ? ORDER BY tender_day, tender_minute, id LIMIT ?"_qs.arg(
                      QString::fromLatin1(TenderColumns)));
    query.bindValue(0, categoryId);
    query.bindValue(1, firstDay);
    query.bindValue(2, lastDay);
    query.bindValue(3, minAddedDay);
    query.bindValue(4, limit);
    // On failure out is left untouched.
    if (!query.exec())
        return false;
    out->clear();
    while (query.next())
        out->append(tenderFrom(query));
    return true;
}

std::optional<TenderStore::Tender> TenderStore::FindTender(qint64 id)
{
    QSqlQuery query(Db);
    query.prepare(
        u"SELECT %1, notice FROM tenders WHERE id = ?"_qs.arg(QString::fromLatin1(TenderColumns)));
    query.bindValue(0, id);
    if (!query.exec() || !query.next())
        return std::nullopt;
    Tender tender = tenderFrom(query);
    // notice is the ninth selected column, after the eight of TenderColumns.
    tender.Notice = query.value(8).toString();
    return tender;
}

std::optional<TenderStore::Tender> TenderStore::FindSample(int number)
{
    QSqlQuery query(Db);
    query.prepare(
        u"SELECT %1, notice FROM samples WHERE id = ?"_qs.arg(QString::fromLatin1(TenderColumns)));
    // The sample number is the id of the samples table.
    query.bindValue(0, number);
    if (!query.exec() || !query.next())
        return std::nullopt;
    Tender tender = tenderFrom(query);
    tender.Notice = query.value(8).toString();
    return tender;
}

std::optional<TenderStore::Subscriber> TenderStore::FindSubscriber(const QString &userName)
{
    QSqlQuery query(Db);
    query.prepare(u"SELECT id, user_name, salt, password_hash, iterations, subscription_end "
                  u"FROM subscribers WHERE user_name = ?"_qs);
    query.bindValue(0, userName);
    if (!query.exec() || !query.next())
        return std::nullopt;
    Subscriber subscriber;
    subscriber.Id = query.value(0).toLongLong();
    subscriber.UserName = query.value(1).toString();
    subscriber.Password.Salt = query.value(2).toByteArray();
    subscriber.Password.Hash = query.value(3).toByteArray();
    subscriber.Password.Iterations = query.value(4).toInt();
    // A stored text that is not an ISO date yields an invalid QDate.
    subscriber.SubscriptionEnd = QDate::fromString(query.value(5).toString(), Qt::ISODate);
    return subscriber;
}

QString TenderStore::DateTimeText(QDate today, int dayOffset, int minute)
{
    // For example, dayOffset 3 and minute 545 give the date three days after today followed by "
    // 09:05".
    const QDate date = today.addDays(dayOffset);
    return date.toString(u"dd.MM.yyyy"_qs) +
           u" %1:%2"_qs.arg(minute / 60, 2, 10, QChar(u'0')).arg(minute % 60, 2, 10, QChar(u'0'));
}

QString TenderStore::PriceText(qint64 kurus)
{
    // Zero and negative amounts both read "Bedelsiz".
    if (kurus <= 0)
        return u"Bedelsiz"_qs;
    // Turkish grouping: 1.250,00 TL
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // For example, 125000 kuruş becomes 1250.0, which is shown as "1.250,00 TL".
    return turkish.toString(double(kurus) / 100.0, 'f', 2) + u" TL"_qs;
}

QString TenderStore::RenderNotice(const Tender &tender, QDate today)
{
    QString text = tender.Notice;
    // DateTimeText's single space becomes " - ", giving "dd.MM.yyyy - HH:mm". Every occurrence of
    // the placeholder is replaced.
    text.replace(
        u"{IHALE_TARIHI}"_qs,
        DateTimeText(today, tender.TenderDay, tender.TenderMinute).replace(u' ', u" - "_qs));
    text.replace(u"{ILAN_TARIHI}"_qs, today.addDays(tender.AddedDay).toString(u"dd.MM.yyyy"_qs));
    return text;
}
