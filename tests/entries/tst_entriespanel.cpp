/*
 * Tests the entries panel against a scripted peer and a private cache: category parsing and
 * favourite routing, hour-keyed caching of category and tender replies, refusals and broken
 * replies, moves between the two category lists, the context menu and tips, date corrections sent
 * with a tender request, and column sorting. Most tests build a Fixture whose clock returns a
 * settable field, so moving `now` by minutes or hours selects the same or a new cache key. Replies
 * are either written to the cache up front, so the peer sees no connection, or queued on the peer,
 * whose captured requests show what was sent.
 */
#include "CategoryListModel.h"
#include "DetailWindows.h"
#include "EntriesPanel.h"
#include "MessageRecorder.h"
#include "ProtocolText.h"
#include "ReplyCache.h"
#include "Scrambler.h"
#include "ScriptedPeer.h"
#include "ServiceClient.h"
#include "StyledListView.h"
#include "TemporaryCurrentDir.h"
#include "TenderListModel.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

// Fixed clock value; at 14:20:05, adding 35 minutes stays in the same hour (14:55) while adding 60
// minutes reaches 15:20, the next hour and so a new cache key.
const QDateTime Now(QDate(2026, 3, 10), QTime(14, 20, 5));

QByteArray httpReply(const QByteArray &body)
{
    // A minimal HTTP/1.0 200 reply with a text/plain header, so the scripted peer answers the way
    // the service does over the real exchange.
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body;
}

// The plain payload of a captured request ("...\r\n\r\nq=<digits>").
QByteArray payloadOf(const QByteArray &request)
{
    // Only the first "q=" counts; a request without it gives an empty payload, so endsWith checks
    // fail instead of reading garbage.
    const qsizetype at = request.indexOf("q=");
    return at < 0 ? QByteArray() : UnscrambleText(request.mid(at + 2).trimmed());
}

QStringList ids(const CategoryListModel *model)
{
    // Identifiers are collected in model order, so comparisons check both which items a list holds
    // and their order.
    QStringList result;
    for (const CategoryItem &item : model->items())
        result << QString::fromLatin1(item.Id);
    return result;
}

} // namespace

// One panel against a scripted peer, working in a temporary directory with its own cache.
struct Fixture
{
    // Declared first, so it is destroyed last, after the panel and client that work in it; members
    // are destroyed in reverse order of declaration.
    TemporaryCurrentDir directory;
    ScriptedPeer peer;
    MessageRecorder messages;
    ServiceClient client;
    QMenu windowsMenu;
    QWidget mainWindow;
    // Initialised after client, windowsMenu and mainWindow because members are built in
    // declaration order and this initialiser uses all three.
    DetailWindows details{client, &windowsMenu, &mainWindow};
    // Created with mainWindow as parent, so mainWindow's destruction deletes it and no explicit
    // delete is needed.
    EntriesPanel *panel = nullptr;
    // Read by the panel's clock on every call; tests move it forward to step within an hour or
    // into the next one.
    QDateTime now = Now;
    // Appended in emission order, so last() is the most recent status and contains() finds
    // progress texts shown in between.
    QStringList statuses;

    Fixture()
    {
        client.ProgramVersion = "2.0.0";
        client.Endpoint = {"127.0.0.1", "/sunucu1/ihaleservis", "sorgu"};
        // The client talks to the scripted peer on its port instead of a real service.
        client.DirectPort = peer.port();
        client.TimeoutMs = 5000;
        client.ProxyCheck = [] { return true; };
        panel = new EntriesPanel(client, details, &mainWindow);
        // The clock is installed after construction, so anything the panel sets up in its
        // constructor still sees the real time; the lambda captures this, which the fixture
        // outlives through ownership of mainWindow.
        panel->setClock([this] { return now; });
        QObject::connect(panel, &EntriesPanel::statusTextChanged,
                         [this](const QString &text) { statuses << text; });
    }

    StyledListView *list(const char *name) const
    {
        // Looks the view up by object name; an unknown name gives a null pointer.
        return panel->findChild<StyledListView *>(QLatin1String(name));
    }
    CategoryListModel *categories() const
    {
        return static_cast<CategoryListModel *>(list("lwCategories")->model());
    }
    CategoryListModel *favourites() const
    {
        return static_cast<CategoryListModel *>(list("lwCatFavorites")->model());
    }
    TenderListModel *entries() const
    {
        return static_cast<TenderListModel *>(list("lwEntries")->model());
    }
    QDateTimeEdit *picker(const char *name) const
    {
        return panel->findChild<QDateTimeEdit *>(QLatin1String(name));
    }
    void cacheCategories(const QByteArray &body) const
    {
        // WriteCacheFile returns a negative value on failure; the file name comes from the
        // category key for the current `now`, so only a fetch in that same hour reads it.
        QVERIFY(WriteCacheFile(body, ReplyCache::CacheFileName(ReplyCache::CategoryKey(now))) >= 0);
    }
    // Lists the categories from the cache and chooses one as a double-click would.
    void chooseCategory(const QByteArray &id)
    {
        // The list holds just this one category with count 3, so row 0 is always it; the tender
        // request that follows goes to the peer or the cache, whichever the test prepared.
        cacheCategories("OK|\r\n" + id + "|Kategori " + id + "|3|x\r\n");
        panel->FetchCategories();
        StyledListView *categoriesList = list("lwCategories");
        categoriesList->setCurrentRow(0);
        // Listing acts on the current row of the list passed in, as a double-click on that list
        // would.
        panel->ActionEntriesListExecute(categoriesList);
    }
};

class TestEntriesPanel : public QObject
{
    Q_OBJECT

private slots:
    void initialControls();
    void settingsValues();
    void routingByIdentifier_data();
    void routingByIdentifier();
    void imagesByCount_data();
    void imagesByCount();
    void malformedCategoryLinesAreSkipped();
    void bodiesWithoutRecords_data();
    void bodiesWithoutRecords();
    void categoryCacheHourAndRefusal();
    void categoryReplyFailures();
    void movesAndCaptionRule();
    void contextMenu_data();
    void contextMenu();
    void tips();
    void dateCorrections_data();
    void dateCorrections();
    void entryListFromServiceAndCache();
    void entryRefusalIsNotCached();
    void columnClickRules();
    void newHourFetchesCategoriesFirst();
    void openingTenderNeedsSessionAndFocus();
};

void TestEntriesPanel::initialControls()
{
    Fixture f;
    // Set up with the real clock: start now, end 31 December five years on, at midnight.
    const QDateTime present = QDateTime::currentDateTime();
    // The start picker was filled during construction with the real clock, before the fixed clock
    // was installed, so it is only compared within 60 seconds of the present.
    QVERIFY(qAbs(f.picker("DateTimePicker_datestart")->dateTime().secsTo(present)) < 60);
    QCOMPARE(f.picker("DateTimePicker_dateend")->dateTime(),
             QDateTime(QDate(present.date().year() + 5, 12, 31), QTime(0, 0)));
    auto *dayLast = f.panel->findChild<QComboBox *>(QStringLiteral("ComboBox_daylast"));
    // Eight choices: an empty first entry, then one entry per day count from 1 to 7.
    QCOMPARE(dayLast->count(), 8);
    QCOMPARE(dayLast->currentIndex(), 0);
    QCOMPARE(dayLast->itemText(0), QString());
    QCOMPARE(dayLast->itemText(1), QStringLiteral("Bugün eklenenler"));
    QCOMPARE(dayLast->itemText(7), QStringLiteral("Son 7 gün eklenenler"));
    QCOMPARE(f.panel->GetCategoriesBtn()->text(), QStringLiteral("Kategori &Listesini Al"));
    QCOMPARE(f.panel->CloseAllEntryWinsBtn()->text(), QStringLiteral("Açık Pencereleri Kapat"));
    // Column 2 is the date column that a fresh listing sorts by.
    QCOMPARE(f.entries()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("İhale Tarihi"));
    QCOMPARE(f.categories()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("İhale Sayısı"));
    // The date and fee columns are 100 pixels wide at the least and show a whole date and the
    // captions (the date's with the sort marker) in the view's font.
    {
        QTreeView *view = f.list("lwEntries")->reportView();
        const QFontMetrics cell = view->fontMetrics();
        const QFontMetrics caption = view->header()->fontMetrics();
        const int date = view->header()->sectionSize(2);
        const int fee = view->header()->sectionSize(3);
        // The width checks use the view's own font metrics with a 4-pixel margin, so they still
        // hold if the font changes.
        QVERIFY(date >= 100 && fee >= 100);
        QVERIFY2(date > cell.horizontalAdvance(QStringLiteral("28.12.2026 09:30")) + 4,
                 qPrintable(QString::number(date)));
        // The caption is measured with the sort marker prefix, since the date column is the one
        // sorted after a fresh listing.
        QVERIFY(date > caption.horizontalAdvance(QStringLiteral("»» İhale Tarihi")) + 4);
        // As wide as the header itself would make it for its caption.
        QVERIFY(fee >= view->header()->sectionSizeHint(3));
    }
    // The category columns have fixed widths of 320 and 65 pixels.
    QCOMPARE(f.list("lwCategories")->reportView()->header()->sectionSize(0), 320);
    QCOMPARE(f.list("lwCategories")->reportView()->header()->sectionSize(1), 65);

    // In the narrowest main window the close button keeps its whole caption.
    f.mainWindow.resize(790 - 115, 580);
    // 790 - 115 gives a width of 675 pixels for both the window and the panel.
    f.panel->resize(790 - 115, 580);
    f.mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.mainWindow));
    QAbstractButton *closeAll = f.panel->CloseAllEntryWinsBtn();
    // The button is not squeezed below its size hint, and its right edge still lies inside the
    // panel.
    QCOMPARE(closeAll->width(), closeAll->sizeHint().width());
    QVERIFY(closeAll->mapTo(f.panel, QPoint(closeAll->width(), 0)).x() <= f.panel->width());

    // Picking a date in a picker keeps the time of day.
    QDateTimeEdit *start = f.picker("DateTimePicker_datestart");
    const QTime timeOfDay = start->time();
    start->setDate(QDate(2026, 4, 2));
    // Changing only the date leaves the time of day that the picker already held.
    QCOMPARE(start->dateTime(), QDateTime(QDate(2026, 4, 2), timeOfDay));
}

void TestEntriesPanel::settingsValues()
{
    Fixture f;
    // The width is clamped to the range 250 to 480: 900 becomes 480 and 100 becomes 250.
    f.panel->setCategoryListWidth(900);
    QCOMPARE(f.panel->categoryListWidth(), 480);
    f.panel->setCategoryListWidth(100);
    QCOMPARE(f.panel->categoryListWidth(), 250);
    // The row height has an upper bound of 250; 120 lies inside the range and is kept as given.
    f.panel->setCategoryRowHeight(400);
    QCOMPARE(f.panel->categoryRowHeight(), 250);
    f.panel->setCategoryRowHeight(120);
    QCOMPARE(f.panel->categoryRowHeight(), 120);

    // The three styles are given in the order categories, favourites, entries, and each getter
    // returns its own one.
    f.panel->setViewStyles(ViewStyle::SmallIcons, ViewStyle::List, ViewStyle::LargeIcons);
    QCOMPARE(f.panel->categoriesStyle(), ViewStyle::SmallIcons);
    QCOMPARE(f.panel->favouritesStyle(), ViewStyle::List);
    QCOMPARE(f.panel->entriesStyle(), ViewStyle::LargeIcons);

    // Without fetched categories the stored favourites are kept as they are.
    f.panel->setFavouriteCategoryIds(QStringLiteral("12,40,7"));
    // With no fetched categories there is nothing to check the identifiers against, so the stored
    // string comes back unchanged.
    f.panel->CollectFavouriteIds();
    QCOMPARE(f.panel->FavouriteCategoryIds(), QStringLiteral("12,40,7"));
    // After a fetch only identifiers present in the reply survive: 12 is missing and is dropped,
    // and 3 appears in the reply but is not a favourite, so it is not added.
    f.cacheCategories("OK|\r\n40|Su|2|b\r\n7|Yol|0|c\r\n3|Boş|0|d\r\n");
    f.panel->FetchCategories();
    f.panel->CollectFavouriteIds();
    QCOMPARE(f.panel->FavouriteCategoryIds(), QStringLiteral("40,7"));
}

void TestEntriesPanel::routingByIdentifier_data()
{
    QTest::addColumn<QString>("favouriteIds");
    QTest::addColumn<QStringList>("expectedFavourites");
    // The reply lists the identifiers 1, 4, 12, 40, 124, "" and 7 in this order.
    QTest::newRow("no favourites: only the empty id") << QString() << QStringList{QString()};
    // "12,40" must not match 1, 4 or 124, so matching is on whole identifiers and not on
    // substrings of the stored string.
    QTest::newRow("whole identifiers only") << QStringLiteral("12,40") << QStringList{"12", "40"};
    QTest::newRow("single id") << QStringLiteral("4") << QStringList{"4"};
    // The favourites follow the order of the reply lines, not the order of the stored identifiers.
    QTest::newRow("reply order kept") << QStringLiteral("7,1") << QStringList{"1", "7"};
    QTest::newRow("unknown id") << QStringLiteral("99") << QStringList{};
}

void TestEntriesPanel::routingByIdentifier()
{
    QFETCH(QString, favouriteIds);
    QFETCH(QStringList, expectedFavourites);
    Fixture f;
    // With no favourites set, the reply line with an empty identifier still goes to the favourites
    // list, as the first data row states.
    f.panel->setFavouriteCategoryIds(favouriteIds);
    f.cacheCategories("OK|\r\n1|A|1|\r\n4|B|1|\r\n12|C|1|\r\n40|D|1|\r\n124|E|1|\r\n|F|1|\r\n"
                      "7|G|1|\r\n");
    f.panel->FetchCategories();
    QCOMPARE(ids(f.favourites()), expectedFavourites);
    // Every one of the 7 reply lines lands in exactly one of the two lists.
    QCOMPARE(f.categories()->rowCount() + f.favourites()->rowCount(), 7);
    QCOMPARE(f.statuses.last(), QStringLiteral("7 kategori listelendi"));
    QCOMPARE(f.messages.count(), 0);
}

void TestEntriesPanel::imagesByCount_data()
{
    QTest::addColumn<QByteArray>("count");
    QTest::addColumn<int>("categoryImage");
    QTest::addColumn<int>("favouriteImage");
    // A count of 0 or below gives image 0 in both lists; a positive count gives image 1 among the
    // categories and image 2 among the favourites.
    QTest::newRow("zero") << QByteArray("0") << 0 << 0;
    QTest::newRow("three") << QByteArray("3") << 1 << 2;
    QTest::newRow("negative") << QByteArray("-2") << 0 << 0;
    QTest::newRow("one") << QByteArray("1") << 1 << 2;
}

void TestEntriesPanel::imagesByCount()
{
    QFETCH(QByteArray, count);
    QFETCH(int, categoryImage);
    QFETCH(int, favouriteImage);
    Fixture f;
    f.panel->setFavouriteCategoryIds(QStringLiteral("2"));
    // Lines end in a bare LF here, so parsing accepts lines without a CR; category 2 is the
    // favourite and category 1 stays in the category list.
    f.cacheCategories("OK|\n1|Bir|" + count +
                      "|a\n2|\xDD"
                      "ki|" +
                      count + "|b\n");
    f.panel->FetchCategories();
    QCOMPARE(f.categories()->rowCount(), 1);
    QCOMPARE(f.favourites()->rowCount(), 1);
    QCOMPARE(f.categories()->item(0).ImageIndex, categoryImage);
    QCOMPARE(f.favourites()->item(0).ImageIndex, favouriteImage);
    // The item as the report view shows it.
    QCOMPARE(f.favourites()->index(0, 0).data().toString(), QStringLiteral("İki"));
    // The report columns are caption, count and description; Id is held in the item and is not a
    // column.
    QCOMPARE(f.favourites()->index(0, 1).data().toString(), QString::fromLatin1(count));
    QCOMPARE(f.favourites()->index(0, 2).data().toString(), QStringLiteral("b"));
    QCOMPARE(f.favourites()->item(0).Id, QByteArray("2"));
}

void TestEntriesPanel::malformedCategoryLinesAreSkipped()
{
    Fixture f;
    // Record 2 lacks a field, 3 has a fractional count, 4 a non-numeric count and 5 an empty
    // count, so those 4 lines are skipped; record 6 carries an extra field and is still accepted.
    f.cacheCategories("OK|\r\n1|Bir|3|a\r\n2|Eksik|5\r\n3|Kesirli|2.5|c\r\n4|Yaz\xFD|on|d\r\n"
                      "5|Bo\xFE||e\r\n6|Alt\xFD|0|f|fazla alan\r\n");
    f.panel->FetchCategories();
    QCOMPARE(ids(f.categories()), (QStringList{"1", "6"}));
    // All skipped lines raise a single warning that carries their count, not one warning per line.
    QCOMPARE(f.messages.count(), 1);
    QCOMPARE(f.messages.last().kind, RecordedMessage::Kind::Warning);
    QVERIFY(f.messages.last().text.contains(QStringLiteral("4 satır")));
    // The status counts all 6 record lines of the reply, not the 2 that were listed.
    QCOMPARE(f.statuses.last(), QStringLiteral("6 kategori listelendi"));
}

void TestEntriesPanel::bodiesWithoutRecords_data()
{
    QTest::addColumn<QByteArray>("body");
    // Both bodies hold only a status line, one of them without a line break; neither may produce
    // rows or a message.
    QTest::newRow("status line only") << QByteArray("OK|\r\n");
    QTest::newRow("status line without break") << QByteArray("OK|0");
}

void TestEntriesPanel::bodiesWithoutRecords()
{
    QFETCH(QByteArray, body);
    Fixture f;
    f.cacheCategories(body);
    f.panel->FetchCategories();
    QCOMPARE(f.categories()->rowCount(), 0);
    QCOMPARE(f.favourites()->rowCount(), 0);
    QCOMPARE(f.messages.count(), 0);
    QCOMPARE(f.statuses.last(), QStringLiteral("0 kategori listelendi"));
    // The cache file answered the fetch, so the peer was never contacted.
    QCOMPARE(f.peer.connections(), 0);

    // The same for a tender list read from the cache.
    const QByteArray key =
        ReplyCache::EntryListKey({}, "8", Now.date(), QDate(2031, 12, 31), Now, 0);
    // Without a session the panel resets the pickers to the clock time and the far end date (see
    // dateCorrections), so the key holds those dates, no session, category 8 and day filter 0,
    // exactly what chooseCategory will look up.
    QVERIFY(WriteCacheFile(body, ReplyCache::CacheFileName(key)) >= 0);
    f.chooseCategory("8");
    QCOMPARE(f.entries()->rowCount(), 0);
    QCOMPARE(f.statuses.last(), QStringLiteral("0 ihale listelendi"));
    QCOMPARE(f.messages.count(), 0);
}

void TestEntriesPanel::categoryCacheHourAndRefusal()
{
    Fixture f;
    // A layout refresh is requested once per fetch, even when the service refuses.
    QSignalSpy layoutRefresh(f.panel, &EntriesPanel::layoutRefreshRequested);
    // Refused: a warning with the service's text, nothing cached, so the next fetch asks again.
    f.peer.enqueue(ScriptedPeer::Reply(httpReply("HATA|Servis bak\xFDmda")));
    // A refusal yields a warning with the text after the status field, an empty list and no cache
    // file.
    f.panel->FetchCategories();
    QCOMPARE(f.messages.count(), 1);
    QCOMPARE(f.messages.last().kind, RecordedMessage::Kind::Warning);
    QCOMPARE(f.messages.last().text, QStringLiteral("Servis bakımda"));
    QCOMPARE(f.statuses.last(), QStringLiteral("0 kategori listelendi"));
    QCOMPARE(layoutRefresh.count(), 1);
    // The category request payload ends with the command name after the last bar.
    QVERIFY(payloadOf(f.peer.request(0)).endsWith("|catlist"));

    // Because the refusal was not cached, this fetch in the same hour goes to the peer again,
    // making a second connection.
    f.peer.enqueue(ScriptedPeer::Reply(httpReply("OK|\r\n1|Bir|3|a\r\n2|\xDD"
                                                 "ki|0|b\r\n")));
    f.panel->FetchCategories();
    QCOMPARE(f.peer.connections(), 2);
    QCOMPARE(f.categories()->rowCount(), 2);
    // Both progress texts appear before the final count.
    QVERIFY(f.statuses.contains(QStringLiteral("Kategori listesi alınıyor...")));
    QVERIFY(f.statuses.contains(QStringLiteral("Kategoriler listeleniyor...")));
    QCOMPARE(f.statuses.last(), QStringLiteral("2 kategori listelendi"));

    // Later in the same hour: from the cache, nothing sent.
    f.now = Now.addSecs(35 * 60);
    // 35 minutes on is still the same hour, so the cached reply answers and the connection count
    // stays at 2.
    f.panel->FetchCategories();
    QCOMPARE(f.peer.connections(), 2);
    QCOMPARE(f.categories()->rowCount(), 2);

    // The next hour asks the service again.
    f.now = Now.addSecs(60 * 60);
    // 60 minutes on is the next hour: a new key, a new request, and the one-line reply replaces
    // the two earlier rows.
    f.peer.enqueue(ScriptedPeer::Reply(httpReply("OK|\r\n1|Bir|3|a\r\n")));
    f.panel->FetchCategories();
    QCOMPARE(f.peer.connections(), 3);
    QCOMPARE(f.categories()->rowCount(), 1);
    QCOMPARE(f.statuses.last(), QStringLiteral("1 kategori listelendi"));
}

void TestEntriesPanel::categoryReplyFailures()
{
    Fixture f;
    // The categories come from the cache; this queued empty reply answers the tender request that
    // chooseCategory makes.
    f.peer.enqueue(ScriptedPeer::Reply(httpReply("OK|\r\n")));
    f.chooseCategory("1");
    QCOMPARE(f.panel->ActiveCategoryId(), QByteArray("1"));
    QCOMPARE(f.messages.count(), 0);

    // Next hour, and the service answers "OK" alone: lists and the active category are cleared.
    f.now = Now.addSecs(3600);
    // A bare "OK" without a record separator counts as no answer: an error, not a warning.
    f.peer.enqueue(ScriptedPeer::Reply(httpReply("OK")));
    f.panel->FetchCategories();
    QCOMPARE(f.messages.count(), 1);
    QCOMPARE(f.messages.last().kind, RecordedMessage::Kind::Error);
    QCOMPARE(f.messages.last().text, QStringLiteral("Yanıt alınamadı"));
    // The failed fetch clears the lists, the active category and its label, and writes no cache
    // file for the new hour.
    QCOMPARE(f.categories()->rowCount(), 0);
    QVERIFY(f.panel->ActiveCategoryId().isEmpty());
    QVERIFY(f.panel->findChild<QLabel *>(QStringLiteral("Label_category"))->text().isEmpty());
    QVERIFY(!QFile::exists(ReplyCache::CacheFileName(ReplyCache::CategoryKey(f.now))));

    // While an exchange runs nothing happens at all.
    f.statuses.clear();
    // The panel takes the application's busy override cursor as a running exchange, so neither
    // fetch emits any status.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    f.panel->FetchCategories();
    f.panel->FetchEntries();
    QGuiApplication::restoreOverrideCursor();
    QVERIFY(f.statuses.isEmpty());
}

void TestEntriesPanel::movesAndCaptionRule()
{
    Fixture f;
    f.panel->setFavouriteCategoryIds(QStringLiteral("40"));
    // Category 40 starts as the favourite; 12, 7 and 9 stay in the category list in that order.
    f.cacheCategories("OK|\r\n12|Yol|3|a\r\n40|Su|2|b\r\n7|YOL|0|c\r\n9|Bo\xFE|0|d\r\n");
    f.panel->FetchCategories();
    StyledListView *categoriesList = f.list("lwCategories");
    StyledListView *favouritesList = f.list("lwCatFavorites");

    // Selected but not focused: nothing moves.
    categoriesList->setCurrentRow(1);
    // Row 1 is current but row 0 is selected; the add action requires the selected item to be the
    // focused one, so nothing moves.
    categoriesList->selectRow(0);
    f.panel->ActionAddCatFavsExecute();
    QCOMPARE(ids(f.categories()), (QStringList{"12", "7", "9"}));

    // "Yol" with tenders becomes a favourite with the favourite image.
    categoriesList->setCurrentRow(0);
    // Row 0 is category 12 with count 3; it is appended after 40 and copied field by field.
    f.panel->ActionAddCatFavsExecute();
    QCOMPARE(ids(f.categories()), (QStringList{"7", "9"}));
    QCOMPARE(ids(f.favourites()), (QStringList{"40", "12"}));
    QCOMPARE(f.favourites()->item(1).ImageIndex, 2);
    QCOMPARE(f.favourites()->item(1).Caption, QByteArray("Yol"));
    QCOMPARE(f.favourites()->item(1).Count, QByteArray("3"));
    QCOMPARE(f.favourites()->item(1).Description, QByteArray("a"));
    QCOMPARE(f.panel->FavouriteCategoryIds(), QStringLiteral("40,12"));
    // The new item is selected but keeps no focus, so it cannot go straight back.
    QCOMPARE(favouritesList->selectedRow(), 1);
    // Since the new favourite is selected but not focused, the remove action just below is
    // refused.
    QVERIFY(!favouritesList->selectedIsFocused());
    f.panel->ActionRmvCatFavsExecute();
    QCOMPARE(f.favourites()->rowCount(), 2);

    // "YOL" has the caption of a favourite in another letter case: nothing changes.
    categoriesList->setCurrentRow(0);
    // Row 0 is now category 7; its caption differs from favourite 12's only in letter case, so it
    // is refused and both lists stay as they were.
    f.panel->ActionAddCatFavsExecute();
    QCOMPARE(ids(f.categories()), (QStringList{"7", "9"}));
    QCOMPARE(f.panel->FavouriteCategoryIds(), QStringLiteral("40,12"));

    // An empty category keeps the empty image both ways.
    categoriesList->setCurrentRow(1);
    // Row 1 is category 9 with count 0, so it enters the favourites with image 0.
    f.panel->ActionAddCatFavsExecute();
    QCOMPARE(f.favourites()->item(2).ImageIndex, 0);

    // Back to the categories: images map back; "Yol" stays, as "YOL" is there already.
    for (int i = 0; i < 3; ++i) {
        // Favourites start as 40, 12, 9. Pass 0 moves 40 out from row 0; pass 1 moves 9 out from
        // row 1; pass 2 tries 12 from row 0, which stays because 7 has the same caption. Returned
        // items are appended, giving 7, 40, 9.
        favouritesList->setCurrentRow(f.favourites()->rowCount() > 1 && i == 1 ? 1 : 0);
        f.panel->ActionRmvCatFavsExecute();
    }
    QCOMPARE(ids(f.favourites()), (QStringList{"12"}));
    QCOMPARE(ids(f.categories()), (QStringList{"7", "40", "9"}));
    QCOMPARE(f.categories()->item(1).ImageIndex, 1);
    QCOMPARE(f.categories()->item(2).ImageIndex, 0);
    QCOMPARE(f.panel->FavouriteCategoryIds(), QStringLiteral("12"));

    // Moving the last favourite out leaves no identifiers.
    Fixture g;
    // A separate fixture starts with a single favourite, so removing it leaves the favourites list
    // empty.
    g.panel->setFavouriteCategoryIds(QStringLiteral("5"));
    g.cacheCategories("OK|\r\n5|Be\xFE|3|a\r\n");
    g.panel->FetchCategories();
    g.list("lwCatFavorites")->setCurrentRow(0);
    g.panel->ActionRmvCatFavsExecute();
    QCOMPARE(g.favourites()->rowCount(), 0);
    QCOMPARE(g.panel->FavouriteCategoryIds(), QString());
}

void TestEntriesPanel::contextMenu_data()
{
    QTest::addColumn<QString>("listName");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("addVisible");
    QTest::addColumn<bool>("removeVisible");
    // Add is offered only for a focused item in the categories list, remove only for a focused
    // favourite, and the tender list offers neither.
    QTest::newRow("categories, focused") << "lwCategories" << true << true << false;
    QTest::newRow("categories, not focused") << "lwCategories" << false << false << false;
    QTest::newRow("favourites, focused") << "lwCatFavorites" << true << false << true;
    QTest::newRow("favourites, not focused") << "lwCatFavorites" << false << false << false;
    QTest::newRow("tenders") << "lwEntries" << true << false << false;
}

void TestEntriesPanel::contextMenu()
{
    QFETCH(QString, listName);
    QFETCH(bool, focused);
    QFETCH(bool, addVisible);
    QFETCH(bool, removeVisible);
    Fixture f;
    // Category 2 is the favourite, so the categories list holds 1 and 3 and neither list is empty.
    f.panel->setFavouriteCategoryIds(QStringLiteral("2"));
    f.cacheCategories("OK|\r\n1|Bir|3|a\r\n2|\xDD"
                      "ki|0|b\r\n3|\xDC\xE7|1|c\r\n");
    f.panel->FetchCategories();
    StyledListView *list = f.list(listName.toLatin1().constData());
    if (listName == QLatin1String("lwEntries")) {
        // No listing ran, so the tender list is filled directly with one record to give the menu a
        // row to act on.
        const QByteArray body = "OK|\r\n1|K|T|05.03.2004 14:30|50\r\n";
        f.entries()->setRecords(body, CutLines(body));
    }
    if (focused) {
        // Focused means the current row is also selected; the other case sets the current row and
        // then clears the selection.
        list->setCurrentRow(0);
    } else {
        list->setCurrentRow(0);
        list->selectionModel()->clearSelection();
    }

    QMenu *menu = f.panel->ListViewsPopup();
    auto item = [menu](const char *name) {
        return menu->findChild<QAction *>(QLatin1String(name));
    };
    // The menu is opened once per style, and exactly the view item for the current style must be
    // checked.
    for (ViewStyle style :
         {ViewStyle::Report, ViewStyle::LargeIcons, ViewStyle::List, ViewStyle::SmallIcons}) {
        list->setViewStyle(style);
        f.panel->ListViewContextPopup(list, QPoint(10, 10));
        // The panel remembers which list opened the menu; the style and move commands below act on
        // that list.
        QCOMPARE(f.panel->PopupListView(), list);
        QCOMPARE(item("PopAddCatFavs")->isVisible(), addVisible);
        QCOMPARE(item("PopRmvCatFavs")->isVisible(), removeVisible);
        QCOMPARE(item("PopDetails")->isChecked(), style == ViewStyle::Report);
        QCOMPARE(item("PopIcons")->isChecked(), style == ViewStyle::LargeIcons);
        QCOMPARE(item("PopHorzList")->isChecked(), style == ViewStyle::List);
        QCOMPARE(item("PopVertList")->isChecked(), style == ViewStyle::SmallIcons);
        QVERIFY(item("PopCancel")->isVisible());
        // Hidden after each round, so the next popup opens fresh.
        menu->hide();
    }

    // A style command acts on the list of the menu only.
    const ViewStyle before[] = {f.panel->categoriesStyle(), f.panel->favouritesStyle(),
                                f.panel->entriesStyle()};
    f.panel->ListViewContextPopup(list, QPoint(10, 10));
    item("PopDetails")->trigger();
    menu->hide();
    QCOMPARE(list->viewStyle(), ViewStyle::Report);
    const ViewStyle after[] = {f.panel->categoriesStyle(), f.panel->favouritesStyle(),
                               f.panel->entriesStyle()};
    int changed = 0;
    for (int i = 0; i < 3; ++i)
        changed += before[i] != after[i];
    // Triggering Details may change only the stored style of the menu's list; the expected count
    // allows for the categories list already being in report style.
    QCOMPARE(changed, before[0] == ViewStyle::Report && listName == "lwCategories" ? 0 : 1);

    // The add item of the menu moves the category.
    if (addVisible) {
        f.panel->ListViewContextPopup(list, QPoint(10, 10));
        item("PopAddCatFavs")->trigger();
        menu->hide();
        // The menu's add moves category 1 behind the existing favourite 2.
        QCOMPARE(f.panel->FavouriteCategoryIds(), QStringLiteral("2,1"));
    }
}

void TestEntriesPanel::tips()
{
    Fixture f;
    f.cacheCategories("OK|\r\n1|Bir|37|a\r\n");
    f.panel->FetchCategories();
    StyledListView *categoriesList = f.list("lwCategories");
    categoriesList->setViewStyle(ViewStyle::Report);
    // No tip is shown in report style, where the count is already a visible column.
    QCOMPARE(f.panel->lwCategoriesInfoTip(categoriesList, 0), QString());
    for (ViewStyle style : {ViewStyle::LargeIcons, ViewStyle::List, ViewStyle::SmallIcons}) {
        categoriesList->setViewStyle(style);
        // The three non-report styles each show the count as the tip.
        QCOMPARE(f.panel->lwCategoriesInfoTip(categoriesList, 0),
                 QStringLiteral("İhale Sayısı : 37"));
    }

    const QByteArray body = "OK|\r\n17|Valilik|Yol yap\xFDm\xFD|05.03.2004 14:30|50 TL\r\n";
    f.entries()->setRecords(body, CutLines(body));
    // The tender tip depends on the third style, the tender list's: none in report style.
    f.panel->setViewStyles(ViewStyle::Report, ViewStyle::Report, ViewStyle::Report);
    QCOMPARE(f.panel->lwEntriesInfoTip(0), QString());
    f.panel->setViewStyles(ViewStyle::Report, ViewStyle::Report, ViewStyle::SmallIcons);
    // One labelled line per field of the record after its identifier, joined with CRLF.
    QCOMPARE(f.panel->lwEntriesInfoTip(0),
             QStringLiteral("Kurum Adı           : Valilik\r\n"
                            "İş Tanımı             : Yol yapımı\r\n"
                            "İhale Tarihi          : 05.03.2004 14:30\r\n"
                            "Şartname Bedeli : 50 TL"));
}

void TestEntriesPanel::dateCorrections_data()
{
    QTest::addColumn<bool>("session");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QDateTime>("expectedStart");
    QTest::addColumn<QDateTime>("expectedEnd");
    // farEnd is midnight on 31 December five years after the clock's year, the end the panel falls
    // back to.
    const QDateTime farEnd(QDate(2031, 12, 31), QTime(0, 0));
    const QDateTime past(QDate(2025, 1, 2), QTime(9, 0));
    const QDateTime future(QDate(2026, 5, 1), QTime(8, 0));
    const QDateTime later(QDate(2026, 6, 30), QTime(0, 0));
    const QDateTime sameDay(Now.date(), QTime(0, 0));
    // Without a session both pickers are reset whatever they held: start to the clock time and end
    // to farEnd.
    QTest::newRow("no session: both reset") << false << future << later << Now << farEnd;
    QTest::newRow("session, start in the past") << true << past << later << Now << later;
    QTest::newRow("session, start in the future") << true << future << later << future << later;
    // A past start becomes the clock time, so an end on the clock's own day is no longer after the
    // start and falls back to farEnd.
    QTest::newRow("session, end on the start day") << true << past << sameDay << Now << farEnd;
    // A future start is kept, and an end before it falls back to farEnd.
    QTest::newRow("session, end before start") << true << future << past << future << farEnd;
}

void TestEntriesPanel::dateCorrections()
{
    QFETCH(bool, session);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QDateTime, expectedStart);
    QFETCH(QDateTime, expectedEnd);
    Fixture f;
    f.cacheCategories("OK|\r\n5|Be\xFE|3|a\r\n");
    f.panel->FetchCategories();
    // The session is set directly, without a login, because only its presence and its value in the
    // request matter here.
    if (session)
        f.client.SessionId = "S.12.3";
    f.picker("DateTimePicker_datestart")->setDateTime(start);
    f.picker("DateTimePicker_dateend")->setDateTime(end);
    // Index 3 of the day filter is sent as the request's last field and is part of the cache key.
    f.panel->findChild<QComboBox *>(QStringLiteral("ComboBox_daylast"))->setCurrentIndex(3);
    // An empty list reply is enough; the test looks at the request and the cache key.
    f.peer.enqueue(ScriptedPeer::Reply(httpReply("OK|\r\n")));
    f.list("lwCategories")->setCurrentRow(0);
    f.panel->ActionEntriesListExecute(f.list("lwCategories"));

    QCOMPARE(f.picker("DateTimePicker_datestart")->dateTime(), expectedStart);
    QCOMPARE(f.picker("DateTimePicker_dateend")->dateTime(), expectedEnd);
    // Payload layout: version, command, session (empty without one), category, start year, month
    // and day, end year, month and day, day filter; QByteArray::number writes month and day
    // without leading zeros.
    const QByteArray expectedPayload = "2.0.0|entrylist|" + QByteArray(session ? "S.12.3" : "") +
                                       "|5|" + QByteArray::number(expectedStart.date().year()) +
                                       '|' + QByteArray::number(expectedStart.date().month()) +
                                       '|' + QByteArray::number(expectedStart.date().day()) + '|' +
                                       QByteArray::number(expectedEnd.date().year()) + '|' +
                                       QByteArray::number(expectedEnd.date().month()) + '|' +
                                       QByteArray::number(expectedEnd.date().day()) + "|3";
    QCOMPARE(payloadOf(f.peer.request(0)), expectedPayload);
    // The reply is cached under the corrected request.
    QVERIFY(QFile::exists(ReplyCache::CacheFileName(ReplyCache::EntryListKey(
        session ? "S.12.3" : "", "5", expectedStart.date(), expectedEnd.date(), Now, 3))));
    QCOMPARE(f.statuses.last(), QStringLiteral("0 ihale listelendi"));
}

void TestEntriesPanel::entryListFromServiceAndCache()
{
    Fixture f;
    // Record 3 has one field too few and record 4 one too many, so only records 1, 2 and 5 are
    // listed, while the status still counts 5 lines.
    const QByteArray body = "OK|\r\n"
                            "1|b|Zeytin|01.04.2004 10:00|1\r\n"
                            "2|a|\xC7"
                            "am|05.03.2004 08:00|1\r\n"
                            "3|c|armut|05.03.2004 09:00\r\n"
                            "4|d|Armut|31.12.2003 23:59|1|x\r\n"
                            "5|c|Elma|06.03.2004 09:00|2\r\n";
    f.peer.enqueue(ScriptedPeer::Reply(httpReply(body)));
    f.chooseCategory("9");
    QCOMPARE(f.panel->ActiveCategoryId(), QByteArray("9"));
    // Both labels take the caption of the chosen category.
    QCOMPARE(f.panel->findChild<QLabel *>(QStringLiteral("Label_category"))->text(),
             QStringLiteral("Kategori 9"));
    QCOMPARE(f.panel->findChild<QLabel *>(QStringLiteral("Label_categorybg"))->text(),
             QStringLiteral("Kategori 9"));
    QCOMPARE(f.peer.connections(), 1);
    // Sorted by date after a listing from the service.
    auto order = [&] {
        QByteArray ids;
        for (int row = 0; row < f.entries()->rowCount(); ++row)
            ids += f.entries()->SubItem(row, TenderListModel::SubId).toByteArray();
        return ids;
    };
    // By date, record 2 is earliest, then 5, then 1.
    QCOMPARE(order(), QByteArray("251"));
    QCOMPARE(f.panel->EntrySortColumn(), 2);
    QCOMPARE(f.entries()->headerData(2, Qt::Horizontal).toString(),
             QStringLiteral("»» İhale Tarihi"));
    QVERIFY(f.statuses.contains(QStringLiteral("İhale listesi alınıyor...")));
    QVERIFY(f.statuses.contains(QStringLiteral("İhaleler listeleniyor...")));
    QCOMPARE(f.statuses.last(), QStringLiteral("5 ihale listelendi"));
    // The progress bar is back at 0 once the listing is done.
    QCOMPARE(f.panel->findChild<QProgressBar *>(QStringLiteral("ProgressBar1"))->value(), 0);

    // The user sorts by title; the same request later in the hour comes from the cache and keeps
    // that column.
    f.panel->lwEntriesColumnClick(0);
    f.now = Now.addSecs(20 * 60);
    // 20 minutes later is the same hour and the same request, so the cache answers and the
    // connection count stays at 1.
    f.list("lwCategories")->setCurrentRow(0);
    // Listed already in order: the views see the new rows once, not once more for a sort.
    QSignalSpy layouts(f.entries(), &QAbstractItemModel::layoutChanged);
    f.panel->ActionEntriesListExecute(f.list("lwCategories"));
    QCOMPARE(f.peer.connections(), 1);
    // By title, Elma (5) comes first, then Zeytin (1), then the title starting with Ç (2), which
    // sorts after Z.
    QCOMPARE(order(), QByteArray("512"));
    // The cached rows are put in the chosen order before the model gets them, so no layoutChanged
    // is emitted.
    QCOMPARE(layouts.size(), 0);
    QCOMPARE(f.panel->EntrySortColumn(), 0);
    QCOMPARE(f.entries()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("»» İş Tanımı"));

    // The favourites' button lists as well; a fresh listing from the service sorts by date again.
    f.now = Now.addSecs(30 * 60);
    // Category 9 moves to the favourites, and the favourites button lists it from there.
    f.list("lwCategories")->setCurrentRow(0);
    f.panel->ActionAddCatFavsExecute();
    f.list("lwCatFavorites")->setCurrentRow(0);
    f.picker("DateTimePicker_dateend")->setDate(QDate(2030, 1, 1));
    // A new end date and a session give a different request key, so the service is asked again.
    f.client.SessionId = "S1";
    f.peer.enqueue(ScriptedPeer::Reply(httpReply(body)));
    f.panel->findChild<QPushButton *>(QStringLiteral("CatFavListEntriesBtn"))->click();
    QCOMPARE(f.peer.connections(), 2);
    // A reply fresh from the service resets the sort to the date column and takes the marker off
    // the title.
    QCOMPARE(f.panel->EntrySortColumn(), 2);
    QCOMPARE(order(), QByteArray("251"));
    QCOMPARE(f.entries()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("İş Tanımı"));
}

void TestEntriesPanel::entryRefusalIsNotCached()
{
    Fixture f;
    // A "RED" status is a refusal: its text is shown and nothing is listed.
    f.peer.enqueue(ScriptedPeer::Reply(httpReply("RED|Oturum ge\xE7"
                                                 "ersiz")));
    f.chooseCategory("9");
    QCOMPARE(f.messages.count(), 1);
    QCOMPARE(f.messages.last().text, QStringLiteral("Oturum geçersiz"));
    QCOMPARE(f.entries()->rowCount(), 0);
    QCOMPARE(f.statuses.last(), QStringLiteral("0 ihale listelendi"));

    f.peer.enqueue(ScriptedPeer::Reply(httpReply("OK|\r\n1|b|Zeytin|01.04.2004 10:00|1\r\n")));
    // The active category is still 9; because the refusal was not cached, the same request reaches
    // the peer again.
    f.panel->FetchEntries();
    QCOMPARE(f.peer.connections(), 2);
    QCOMPARE(f.entries()->rowCount(), 1);
}

void TestEntriesPanel::columnClickRules()
{
    Fixture f;
    const QByteArray body = "OK|\r\n1|b|Zeytin|01.04.2004 10:00|9\r\n2|a|\xC7"
                            "am|05.03.2004 08:00|1\r\n";
    // Rows are set directly, with no exchange, so only sorting is exercised.
    f.entries()->setRecords(body, CutLines(body));
    TenderListModel *model = f.entries();
    auto header = [model](int column) {
        return model->headerData(column, Qt::Horizontal).toString();
    };
    StyledListView *list = f.list("lwEntries");
    // Row 0 (identifier 1) is selected and focused, so the test can check that the selection
    // follows it through a sort.
    list->setCurrentRow(0);

    // Sorting by column 1 puts organisation a (identifier 2) first; only the sorted header carries
    // the "»» " marker.
    f.panel->lwEntriesColumnClick(1);
    QCOMPARE(f.panel->EntrySortColumn(), 1);
    QCOMPARE(header(0), QStringLiteral("İş Tanımı"));
    QCOMPARE(header(1), QStringLiteral("»» Kurum Adı"));
    QCOMPARE(header(2), QStringLiteral("İhale Tarihi"));
    QCOMPARE(model->SubItem(0, TenderListModel::SubId), QByteArrayView("2"));
    // The chosen tender stays chosen after sorting.
    QCOMPARE(model->SubItem(list->selectedRow(), TenderListModel::SubId), QByteArrayView("1"));
    // The focus also stays with the chosen tender after the sort.
    QVERIFY(list->selectedIsFocused());

    // The price column changes neither marker nor order.
    f.panel->lwEntriesColumnClick(3);
    // Column 3 is ignored: sort column, marker and row order all stay as they were.
    QCOMPARE(f.panel->EntrySortColumn(), 1);
    QCOMPARE(header(1), QStringLiteral("»» Kurum Adı"));
    QCOMPARE(header(3), QStringLiteral("Şartname Bedeli"));
    QCOMPARE(model->SubItem(0, TenderListModel::SubId), QByteArrayView("2"));

    // Clicking the same header again sorts ascending again; Ç comes after Z.
    f.panel->lwEntriesColumnClick(0);
    // A second click on the same column does not reverse the order; ascending by title keeps
    // Zeytin (1) before the Ç title (2).
    f.panel->lwEntriesColumnClick(0);
    QCOMPARE(header(0), QStringLiteral("»» İş Tanımı"));
    QCOMPARE(header(1), QStringLiteral("Kurum Adı"));
    QCOMPARE(model->SubItem(0, TenderListModel::SubId), QByteArrayView("1"));

    // A real click on the header goes the same way.
    QHeaderView *headerView = list->reportView()->header();
    // The window must be shown so the header has real geometry; the click lands 5 pixels inside
    // section 2.
    f.mainWindow.resize(900, 700);
    f.panel->resize(900, 700);
    f.mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.mainWindow));
    QTest::mouseClick(headerView->viewport(), Qt::LeftButton, {},
                      QPoint(headerView->sectionViewportPosition(2) + 5, 5));
    // The real click reaches the same handler: date order puts record 2 first.
    QCOMPARE(f.panel->EntrySortColumn(), 2);
    QCOMPARE(model->SubItem(0, TenderListModel::SubId), QByteArrayView("2"));
}

void TestEntriesPanel::newHourFetchesCategoriesFirst()
{
    Fixture f;
    // Empty reply for the tender listing that chooseCategory triggers.
    f.peer.enqueue(ScriptedPeer::Reply(httpReply("OK|\r\n")));
    f.chooseCategory("3");
    // The first listing of the next hour finds no category file: the categories come anew and
    // the active category is forgotten, so nothing is listed.
    f.now = Now.addSecs(3600);
    // One hour later there is no category cache file, so FetchEntries fetches the categories first
    // and sends no tender request of its own.
    f.peer.enqueue(ScriptedPeer::Reply(httpReply("OK|\r\n3|Kategori 3|3|x\r\n")));
    f.statuses.clear();
    f.panel->FetchEntries();
    QCOMPARE(f.peer.connections(), 2); // the first entry list, then the category list
    // Request 0 was the earlier tender list; request 1 is the category list.
    QVERIFY(payloadOf(f.peer.request(1)).endsWith("|catlist"));
    // Even though the new reply lists category 3 again, the active category is cleared and nothing
    // is listed.
    QVERIFY(f.panel->ActiveCategoryId().isEmpty());
    QCOMPARE(f.entries()->rowCount(), 0);
    QCOMPARE(f.statuses.last(), QStringLiteral("0 ihale listelendi"));
    QVERIFY(f.statuses.contains(QStringLiteral("1 kategori listelendi")));
    QCOMPARE(f.messages.count(), 0);

    // Choosing it again lists its tenders.
    f.peer.enqueue(ScriptedPeer::Reply(httpReply("OK|\r\n1|b|Zeytin|01.04.2004 10:00|1\r\n")));
    f.list("lwCategories")->setCurrentRow(0);
    // Choosing category 3 again from row 0 sends a tender request, and its one record is listed.
    f.panel->ActionEntriesListExecute(f.list("lwCategories"));
    QCOMPARE(f.entries()->rowCount(), 1);
}

void TestEntriesPanel::openingTenderNeedsSessionAndFocus()
{
    Fixture f;
    // The second record has an empty identifier.
    const QByteArray body =
        "OK|\r\n1|b|Zeytin|01.04.2004 10:00|9\r\n||Bo\xFE|01.04.2004 10:00|9\r\n";
    f.entries()->setRecords(body, CutLines(body));
    StyledListView *list = f.list("lwEntries");

    // Without a session, without a focused selection or without an identifier nothing is asked.
    list->setCurrentRow(0);
    // First attempt: there is no session yet.
    f.panel->lwEntriesDblClick();
    f.client.SessionId = "S1";
    list->selectionModel()->clearSelection();
    // Second attempt: the session exists, but the selection was cleared, so no row is focused.
    f.panel->lwEntriesDblClick();
    list->setCurrentRow(1);
    // Third attempt: the row is focused, but its identifier is empty.
    f.panel->lwEntriesDblClick();
    // None of the three attempts opens a connection or shows a message.
    QCOMPARE(f.peer.connections(), 0);
    QCOMPARE(f.messages.count(), 0);
}

QTEST_MAIN(TestEntriesPanel)
#include "tst_entriespanel.moc"
