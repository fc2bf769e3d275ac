#pragma once

#include "PasswordHash.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The service's data in SQLite. Tender dates are kept as day offsets from "today" and a minute of
// the day, so the demo data stays current whatever day the service runs on: a tender stored at
// offset 3 is always three days ahead, one added at offset 0 is always "added today".
// Every query binds its values; no outside text ever becomes part of an SQL statement.
class TenderStore
{
public:
    struct Category
    {
        qint64 Id = 0;
        QString Name;
        QString Description;
        int OpenTenders = 0; // tenders dated today or later
    };

    struct Tender
    {
        qint64 Id = 0;
        qint64 CategoryId = 0;
        QString Institution;
        QString Work;
        int TenderDay = 0;    // offset from today
        int TenderMinute = 0; // minute of the day
        int AddedDay = 0;     // offset from today, never positive
        qint64 PriceKurus = 0;
        QString Notice; // may hold the date placeholders of RenderNotice
    };

    struct Subscriber
    {
        qint64 Id = 0;
        QString UserName;
        PasswordRecord Password;
        QDate SubscriptionEnd;
    };

    TenderStore();
    ~TenderStore();
    TenderStore(const TenderStore &) = delete;
    TenderStore &operator=(const TenderStore &) = delete;

    // Opens (creating and seeding on first use) the database in dataDir.
    bool Open(const QString &dataDir, QString *error);

    // Replaces the demo subscriber with one of this name and password; its subscription runs one
    // year from today.
    bool SetDemoSubscriber(const QString &userName, const QByteArray &passwordMd5Hex,
                           QString *error);

    // Makes the benchmark category hold exactly count tenders (created or regenerated as needed).
    bool EnsureLargeCategory(int count, QString *error);

    const QList<Category> &Categories() const { return CategoryCache; }
    bool HasCategory(qint64 id) const;

    // Tenders of a category dated between the two day offsets (inclusive) and added on or after
    // minAddedDay, ordered by date; at most limit of them.
    bool ListTenders(qint64 categoryId, qint64 firstDay, qint64 lastDay, qint64 minAddedDay,
                     int limit, QList<Tender> *out);

    std::optional<Tender> FindTender(qint64 id);
    std::optional<Tender> FindSample(int number);
    std::optional<Subscriber> FindSubscriber(const QString &userName);

    // The display forms used in replies.
    static QString DateTimeText(QDate today, int dayOffset, int minute);
    static QString PriceText(qint64 kurus);
    static QString RenderNotice(const Tender &tender, QDate today);

    // Id of the benchmark category.
    static constexpr qint64 LargeCategoryId = 900;

private:
    bool createSchema(QString *error);
    bool seed(QString *error);
    bool loadCategories(QString *error);

    QString ConnectionName;
    QSqlDatabase Db;
    QList<Category> CategoryCache;
};
