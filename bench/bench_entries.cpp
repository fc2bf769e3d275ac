// Listing speed of the tender browsing panel: a cached "entrylist" body of 100,000 records from
// the click on a category to the finished, date-sorted list, beside the time of merely cutting
// the same body into lines and fields; a cached category list of 5,000 records; and the growth
// of resident memory for the 100,000 tenders.
#include "DetailWindows.h"
#include "EntriesPanel.h"
#include "ProtocolText.h"
#include "ReplyCache.h"
#include "ServiceClient.h"
#include "StyledListView.h"
#include "TenderListModel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Reads this process's resident set size from the Linux /proc status file, in KiB as that file
// gives it; returns -1 when the file cannot be opened or has no VmRSS line.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line such as "VmRSS:   123456 kB" yields 123456: the six-character label is cut off,
        // the blanks are trimmed, and the first space-separated word is converted.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Builds a synthetic entrylist reply: a status line, then count records of five '|'-separated
// fields (number, institution, work, date and hour, price), each ending in CRLF.
QByteArray tenderBody(int count)
{
    // A fixed seed, so every run lists the same records and the sort does the same work.
    QRandomGenerator random(20040305);
    QByteArray body = "OK|100000 kay\xFDt\r\n";
    // About 110 bytes are reserved per record so the appends below rarely reallocate; 100,000
    // records reserve 11,000,000 bytes.
    body.reserve(count * 110);
    for (int i = 0; i < count; ++i) {
        // bounded(n) gives 0..n-1, so the day is 1..28 and valid in every month, the month 1..12,
        // the year 2003..2006 and the hour 0..23; the spread gives the date sort real work.
        const int day = 1 + random.bounded(28), month = 1 + random.bounded(12);
        const int year = 2003 + random.bounded(4), hour = random.bounded(24);
        // Day, month and hour are zero-padded to two digits, so every date field has the same
        // dd.mm.yyyy hh:30 shape.
        body += QByteArray::number(100000 + i) + "|Kurum " +
                QByteArray::number(random.bounded(5000)) +
                " M\xFCd\xFCrl\xFC\xF0\xFC|\xC7"
                "evre yolu yap\xFDm i\xFEi " +
                QByteArray::number(random.bounded(1000000)) + '|' +
                QByteArray::number(day).rightJustified(2, '0') + '.' +
                QByteArray::number(month).rightJustified(2, '0') + '.' + QByteArray::number(year) +
                ' ' + QByteArray::number(hour).rightJustified(2, '0') + ":30|" +
                QByteArray::number(random.bounded(500)) + ",00 TL\r\n";
    }
    return body;
}

// Synthetic catlist reply: an "OK|" status line, then count records of four fields: the index, a
// name, the index mod 7 (so 0..6), and a description.
QByteArray categoryBody(int count)
{
    QByteArray body = "OK|\r\n";
    for (int i = 0; i < count; ++i)
        body += QByteArray::number(i) + "|Kategori " + QByteArray::number(i) + " \xFE\xFD\xF0|" +
                QByteArray::number(i % 7) + "|A\xE7\xFDklama " + QByteArray::number(i) + "\r\n";
    return body;
}

// Baseline for the listing: milliseconds spent only cutting the body into lines and each record
// into fields, with no model or view involved.
double cutMilliseconds(const QByteArray &body)
{
    QElapsedTimer timer;
    timer.start();
    const QList<QByteArrayView> lines = CutLines(body);
    qsizetype fields = 0;
    for (qsizetype i = 1; i < lines.size(); ++i)
        fields += SplitFields(lines.at(i)).size();
    const double ms = timer.nsecsElapsed() / 1e6;
    // Reads the field count so the result of the splitting is used; the message prints only for a
    // body without records.
    if (fields == 0)
        std::puts("(no fields)");
    return ms;
}

// Takes the list by value and sorts the copy; with 5 values it returns index 2, the middle one,
// and with an even count the upper of the two middle ones.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    // Without a platform in the environment the offscreen one is used, so no display is needed; a
    // value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir directory;
    // The scratch directory becomes the working directory, so the relative "cache" folder made
    // next lies inside it and goes away with it.
    QDir::setCurrent(directory.path());
    QDir().mkdir(QStringLiteral("cache"));

    // One fixed instant serves as the panel's clock and as the time in every cache key built
    // below.
    const QDateTime now = QDateTime::currentDateTime();
    ServiceClient client;
    client.ProgramVersion = "2.0.0";
    client.ProxyCheck = [] { return true; };
    QMenu windowsMenu;
    QWidget mainWindow;
    DetailWindows details(client, &windowsMenu, &mainWindow);
    auto *panel = new EntriesPanel(client, details, &mainWindow);
    // The panel reads its time from this function, which always returns the same instant.
    panel->setClock([now] { return now; });
    // All three lists start in report style; the third one is varied in the loop over view styles
    // further down.
    panel->setViewStyles(ViewStyle::Report, ViewStyle::Report, ViewStyle::Report);
    mainWindow.resize(1000, 750);
    panel->resize(1000, 750);
    mainWindow.show();
    // Lets the window lay out and show before any timing starts.
    QCoreApplication::processEvents();

    // The lists are found by object name; the calls below use these pointers directly, so the
    // panel must have children with exactly these names.
    auto *categories = panel->findChild<StyledListView *>(QStringLiteral("lwCategories"));
    auto *entries = panel->findChild<StyledListView *>(QStringLiteral("lwEntries"));
    const int Tenders = 100000;
    const int Categories = 5000;

    // 5,000 categories from the cached reply.
    WriteCacheFile(categoryBody(Categories),
                   ReplyCache::CacheFileName(ReplyCache::CategoryKey(now)));
    // Five timed category fetches; the median and every single run are printed.
    QList<double> categoryRuns;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        panel->FetchCategories();
        categoryRuns << timer.nsecsElapsed() / 1e6;
    }
    // The two counts in parentheses are the rows of the categories list and of the favourites
    // list.
    std::printf("categories: %d listed (%d + %d) in %.1f ms (median of 5; runs", Categories,
                int(categories->model()->rowCount()),
                int(panel->findChild<StyledListView *>(QStringLiteral("lwCatFavorites"))
                        ->model()
                        ->rowCount()),
                median(categoryRuns));
    for (double ms : categoryRuns)
        std::printf(" %.1f", ms);
    std::printf(")\n");

    // 100,000 tenders of the first category, from the cached reply, sorted by date.
    const QByteArray body = tenderBody(Tenders);
    const QDate start = now.date();
    // The tender key runs from today to 31 December of the fifth following year.
    const QDate end(now.date().year() + 5, 12, 31);
    // These same key arguments are rebuilt in the bare-model section to read this file back.
    WriteCacheFile(
        body, ReplyCache::CacheFileName(ReplyCache::EntryListKey({}, "0", start, end, now, 0)));
    // The size is in MiB (divided by 1,048,576).
    std::printf("tender body: %d records, %.1f MB\n", Tenders, body.size() / 1048576.0);

    QList<double> cutRuns, listRuns;
    long rssBefore = 0, rssAfter = 0;
    for (int run = 0; run < 5; ++run) {
        cutRuns << cutMilliseconds(body);
        panel->FetchCategories(); // empties the tender list
        QCoreApplication::processEvents();
        // Memory is sampled only around the first listing, when the tender rows are built for the
        // first time.
        if (run == 0)
            rssBefore = residentKiB();
        categories->setCurrentRow(0);
        QElapsedTimer timer;
        timer.start();
        panel->ActionEntriesListExecute(categories); // the click on "İhaleleri Listele"
        QCoreApplication::processEvents();           // the list painted
        listRuns << timer.nsecsElapsed() / 1e6;
        if (run == 0)
            rssAfter = residentKiB();
        // Each run should give all 100,000 rows; any other count is reported, but the run's time
        // still counts.
        if (entries->model()->rowCount() != Tenders)
            std::printf("unexpected row count %d\n", entries->model()->rowCount());
    }
    // The static cast does not check the type; the model of lwEntries has to be a TenderListModel.
    const auto *model = static_cast<TenderListModel *>(entries->model());
    bool sorted = true;
    // Column 3 is compared pair by pair with the model's own text comparison; sorted stays true
    // only if no row's text sorts after the next row's.
    for (int row = 1; row < model->rowCount(); ++row)
        sorted = sorted && TenderListModel::CompareText(model->SubItem(row - 1, 3),
                                                        model->SubItem(row, 3)) <= 0;
    // The ratio is list time over cut time; for example, a listing of 300 ms against a cut of 60
    // ms prints 5.00x.
    const double cut = median(cutRuns), list = median(listRuns);
    std::printf("tenders: %d listed and sorted by date (%s) in %.1f ms; cutting the body into "
                "lines and fields %.1f ms; ratio %.2fx (medians of 5; list runs",
                Tenders, sorted ? "order checked" : "NOT SORTED", list, cut, list / cut);
    for (double ms : listRuns)
        std::printf(" %.1f", ms);
    std::printf(")\n");
    // The same listing shown in the other view styles.
    for (ViewStyle style : {ViewStyle::LargeIcons, ViewStyle::List, ViewStyle::SmallIcons}) {
        // The first two lists stay in report style; only the tender list changes, with three runs
        // per style.
        panel->setViewStyles(ViewStyle::Report, ViewStyle::Report, style);
        QList<double> runs;
        for (int run = 0; run < 3; ++run) {
            panel->FetchCategories();
            QCoreApplication::processEvents();
            categories->setCurrentRow(0);
            QElapsedTimer timer;
            timer.start();
            panel->ActionEntriesListExecute(categories);
            QCoreApplication::processEvents();
            runs << timer.nsecsElapsed() / 1e6;
        }
        std::printf("tenders in view style %d: %.1f ms (median of 3)\n", ViewStyleCode(style),
                    median(runs));
    }

    // Where the time goes, on a bare model without views.
    {
        // Repeats the listing's steps one at a time on a model with no view, to show what each
        // step costs: reading the cache file, cutting lines, filling, and sorting by date.
        TenderListModel bare;
        QElapsedTimer timer;
        timer.start();
        const QByteArray read = ReadCacheFile(
            ReplyCache::CacheFileName(ReplyCache::EntryListKey({}, "0", start, end, now, 0)));
        const double readMs = timer.nsecsElapsed() / 1e6;
        timer.restart();
        const QList<QByteArrayView> lines = CutLines(read);
        const double linesMs = timer.nsecsElapsed() / 1e6;
        timer.restart();
        // lines are views into read, which stays alive to the end of the block.
        bare.setRecords(read, lines);
        const double fillMs = timer.nsecsElapsed() / 1e6;
        timer.restart();
        bare.sortByColumn(TenderListModel::ColDate);
        const double sortMs = timer.nsecsElapsed() / 1e6;
        QList<double> fetchRuns, readRuns;
        for (int run = 0; run < 5; ++run) {
            timer.restart();
            // The cached fetch through the client is timed against a plain ReadCacheFile of the
            // same file, which shows what the client adds on top of the read; both results are
            // discarded.
            client.FetchCached(ReplyCache::EntryListKey({}, "0", start, end, now, 0), {}, nullptr,
                               ReplyShape::List);
            fetchRuns << timer.nsecsElapsed() / 1e6;
            timer.restart();
            const QByteArray again = ReadCacheFile(
                ReplyCache::CacheFileName(ReplyCache::EntryListKey({}, "0", start, end, now, 0)));
            readRuns << timer.nsecsElapsed() / 1e6;
        }
        std::printf("cached fetch %.1f ms, cache file read %.1f ms (medians of 5)\n",
                    median(fetchRuns), median(readRuns));
        std::printf("breakdown: read cache file %.1f ms, cut lines %.1f ms, fill %.1f ms, sort by "
                    "date %.1f ms\n",
                    readMs, linesMs, fillMs, sortMs);
    }
    // rssBefore and rssAfter are in KiB, so dividing by 1024 gives MB; a growth of 153,600 KiB
    // prints 150.0 MB.
    std::printf("resident memory growth for %d tenders: %.1f MB\n", Tenders,
                (rssAfter - rssBefore) / 1024.0);
    // The targets are only printed; nothing is checked against them, and the program returns 0 in
    // every case.
    std::printf("targets: 100,000 tenders <= 400 ms and <= 5x cut; 5,000 categories <= 60 ms; "
                "growth <= 150 MB\n");
    return 0;
}
