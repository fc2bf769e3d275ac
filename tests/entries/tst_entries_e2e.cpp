// The browsing panel against the running reference service: categories, favourites and the
// tender list of a category over the real exchange, in local mode.
#include "CategoryListModel.h"
#include "Commands.h"
#include "DetailWindows.h"
#include "EntriesPanel.h"
#include "MessageRecorder.h"
#include "ReferenceService.h"
#include "ServiceClient.h"
#include "StoredConstants.h"
#include "StyledListView.h"
#include "TemporaryCurrentDir.h"
#include "TenderListModel.h"

#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

class TestEntriesEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void categoriesAndTenders();
};

void TestEntriesEndToEnd::categoriesAndTenders()
{
    ReferenceService service;
    QVERIFY2(service.isRunning(), qPrintable(service.errorString()));
    TemporaryCurrentDir directory;

    MessageRecorder messages;
    ServiceClient client;
    client.ProgramVersion = DecodeStoredConstant(StoredConstant::ProgramVersion);
    client.TimeoutMs = 10000;
    client.LocalServerMode = true;
    client.Endpoint = {"127.0.0.1",
                       '/' + DecodeStoredConstant(StoredConstant::Server1Host) + '/' +
                           DecodeStoredConstant(StoredConstant::ServiceDirName),
                       DecodeStoredConstant(StoredConstant::ServiceScriptName)};
    client.DirectPort = service.port();
    client.ProxyCheck = [] { return true; };
    QMenu windowsMenu;
    QWidget mainWindow;
    DetailWindows details(client, &windowsMenu, &mainWindow);
    auto *panel = new EntriesPanel(client, details, &mainWindow);
    QStringList statuses;
    connect(panel, &EntriesPanel::statusTextChanged,
            [&](const QString &text) { statuses << text; });
    auto *categoriesList = panel->findChild<StyledListView *>(QStringLiteral("lwCategories"));
    auto *favouritesList = panel->findChild<StyledListView *>(QStringLiteral("lwCatFavorites"));
    auto *categories = static_cast<CategoryListModel *>(categoriesList->model());
    auto *favourites = static_cast<CategoryListModel *>(favouritesList->model());
    auto *entries = static_cast<TenderListModel *>(
        panel->findChild<StyledListView *>(QStringLiteral("lwEntries"))->model());

    // Categories from the service, then the same hour again from the cache with one favourite.
    panel->FetchCategories();
    // No message may be recorded by the first fetch; on failure the service's log is printed to
    // show what it received.
    QVERIFY2(messages.count() == 0, qPrintable(service.log()));
    const int total = categories->rowCount();
    // At least two categories are needed: the second one becomes the favourite and the category
    // list must still hold something after it leaves.
    QVERIFY(total >= 2);
    QCOMPARE(statuses.last(), QStringLiteral("%1 kategori listelendi").arg(total));
    // Row 1 is taken rather than row 0, so the favourite is not simply the first line of the
    // reply.
    const QByteArray favouriteId = categories->item(1).Id;
    panel->setFavouriteCategoryIds(QString::fromLatin1(favouriteId));
    // The second fetch in the same hour reads the cached reply and routes the stored identifier to
    // the favourites list, which is why the category count drops by exactly one.
    panel->FetchCategories();
    QCOMPARE(favourites->rowCount(), 1);
    QCOMPARE(favourites->item(0).Id, favouriteId);
    QCOMPARE(categories->rowCount(), total - 1);

    // A session, then the tenders of the favourite, sorted by date.
    QCOMPARE(client.SendCommand(Commands::Login(client.ProgramVersion, ReferenceService::DemoUser,
                                                ReferenceService::DemoPassword)),
             ReplyOutcome::Success);
    // The session identifier is the second field of the login reply; the tender request below
    // carries it.
    client.SessionId = client.ReplyFields.value(1);
    QVERIFY(!client.SessionId.isEmpty());
    // The favourite must be the current row, because listing acts on the focused selection of the
    // list it is given.
    favouritesList->setCurrentRow(0);
    panel->ActionEntriesListExecute(favouritesList);
    QVERIFY2(messages.count() == 0,
             qPrintable(messages.count() ? messages.last().text : QString()));
    QCOMPARE(panel->ActiveCategoryId(), favouriteId);
    const int listed = entries->rowCount();
    QVERIFY2(listed > 0, qPrintable(service.log()));
    QVERIFY(statuses.last().endsWith(QStringLiteral(" ihale listelendi")));
    // A fresh listing from the service sorts by column 2, the date column.
    QCOMPARE(panel->EntrySortColumn(), 2);
    // Each adjacent pair is checked, so one out-of-order row anywhere fails the test.
    for (int row = 1; row < listed; ++row) {
        QVERIFY(TenderListModel::CompareText(entries->SubItem(row - 1, TenderListModel::SubSortKey),
                                             entries->SubItem(row, TenderListModel::SubSortKey)) <=
                0);
        // Every sort key has 12 characters and every row has an identifier; rows lacking either
        // would make the order check meaningless.
        QCOMPARE(entries->SubItem(row, TenderListModel::SubSortKey).size(), 12);
        QVERIFY(!entries->SubItem(row, TenderListModel::SubId).isEmpty());
    }

    // Sorted by title by the user, listed again from the cache: the title order stays.
    panel->lwEntriesColumnClick(0);
    favouritesList->setCurrentRow(0);
    panel->ActionEntriesListExecute(favouritesList);
    QCOMPARE(entries->rowCount(), listed);
    QCOMPARE(panel->EntrySortColumn(), 0);
    for (int row = 1; row < listed; ++row)
        QVERIFY(TenderListModel::CompareText(entries->Caption(row - 1), entries->Caption(row)) <=
                0);
    // The whole scenario, including the cached relisting, ends without any recorded message.
    QCOMPARE(messages.count(), 0);
}

QTEST_MAIN(TestEntriesEndToEnd)
#include "tst_entries_e2e.moc"
