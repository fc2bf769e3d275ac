// Detail windows and the sample panel against the reference service on loopback.
#include "Commands.h"
#include "DetailWindows.h"
#include "DetailsFixture.h"
#include "EntryDetailForm.h"
#include "MessageRecorder.h"
#include "ProtocolText.h"
#include "ReferenceService.h"
#include "SamplePanel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>

using namespace Qt::StringLiterals;

// Runs against one ReferenceService started for the whole class: it logs in once, finds a listed
// tender, and shares the client, message recorder and scratch directory across all test functions.
class DetailsEndToEndTest : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase and released in reverse order in cleanupTestCase, so the client goes
    // before the service it talks to.
    std::unique_ptr<ReferenceService> service;
    std::unique_ptr<TemporaryCurrentDir> cwd;
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<ServiceClient> client;
    // Identifier of a listed tender, found once and used by every test.
    QByteArray tenderId;

    // Counts log lines for one command sent from loopback; the trailing space keeps a command from
    // matching a longer name that begins with it.
    int LoggedRequests(const QByteArray &command) const
    {
        // One log line per request: time, peer, command, outcome.
        return int(service->log().count("127.0.0.1 " + command + ' '));
    }

    // The identifier of a listed tender, found as a user would: categories, then a tender list.
    QByteArray FindTender()
    {
        // The category list comes first; any failure gives an empty identifier.
        if (client->SendCommand(Commands::Catlist(client->ProgramVersion), ReplyShape::List) !=
            ReplyOutcome::Success)
            return {};
        const QList<QByteArray> categories = client->ReplyBody.split('\n');
        const QDate today = QDate::currentDate();
        // The first reply line is the status line, so categories start at index 1.
        for (qsizetype i = 1; i < categories.size(); ++i) {
            const QList<QByteArray> category = SplitFields(categories[i].trimmed());
            // Skips categories with fewer than four fields or with field 2 below 1.
            if (category.size() < 4 || category[2].toInt() < 1)
                continue;
            // Lists the category from today to 31 December five years on, under the logged-in
            // session.
            const QByteArray payload =
                Commands::Entrylist(client->ProgramVersion, client->SessionId, category[0], today,
                                    QDate(today.year() + 5, 12, 31), 0);
            if (client->SendCommand(payload, ReplyShape::List) != ReplyOutcome::Success)
                continue;
            const QList<QByteArray> lines = client->ReplyBody.split('\n');
            for (qsizetype j = 1; j < lines.size(); ++j) {
                const QList<QByteArray> record = SplitFields(lines[j].trimmed());
                // The first line of exactly five fields is a tender; its field 0 is the
                // identifier.
                if (record.size() == 5)
                    return record[0];
            }
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        service = std::make_unique<ReferenceService>();
        QVERIFY2(service->isRunning(), qPrintable(service->errorString()));
        cwd = std::make_unique<TemporaryCurrentDir>();
        messages = std::make_unique<MessageRecorder>();
        client = MakeClient(service->port());
        // Logs in with the demo account; field 1 of the reply becomes the session.
        QCOMPARE(
            client->SendCommand(Commands::Login(client->ProgramVersion, ReferenceService::DemoUser,
                                                ReferenceService::DemoPassword)),
            ReplyOutcome::Success);
        client->SessionId = client->ReplyFields.value(1);
        QVERIFY(!client->SessionId.isEmpty());
        tenderId = FindTender();
        // On failure the service log shows why no tender was found.
        QVERIFY2(!tenderId.isEmpty(), service->log().constData());
    }
    void cleanupTestCase()
    {
        client.reset();
        messages.reset();
        cwd.reset();
        service.reset();
    }
    // Each test starts with no recorded messages.
    void init() { messages->clear(); }
    void cleanup()
    {
        // Prints the service log only for a failed test.
        if (QTest::currentTestFailed())
            qWarning().noquote() << service->log();
    }

    void opensATenderOnceADayFromTheService()
    {
        QMainWindow mainWindow;
        QMenu *menu = mainWindow.menuBar()->addMenu(u"İ&hale Pencereleri"_s);
        DetailWindows details(*client, menu, &mainWindow);
        details.cbEntryMultiWinClick(true);
        // The count before opening, so only this test's requests are counted.
        const int before = LoggedRequests("entrydetail");

        details.OpenTender(tenderId);
        // No message may appear; on failure the first one is printed.
        QVERIFY2(messages->messages.isEmpty(), qPrintable(messages->messages.value(0).text));
        EntryDetailForm *form = details.FindWindow(tenderId);
        QVERIFY(form);
        const QString company = form->findChild<QLabel *>(u"Label_company"_s)->text();
        const QString title = form->findChild<QLabel *>(u"Label_title"_s)->text();
        QVERIFY(!company.isEmpty() && !title.isEmpty());
        // The window title joins the program title, company and tender title with " : ".
        QCOMPARE(form->windowTitle(), u"İhale Takip : "_s + company + u" : "_s + title);
        QVERIFY(!form->findChild<QTextEdit *>(u"redtEntryDetail"_s)->toPlainText().isEmpty());
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), company + u" : "_s + title);
        // Exactly one entrydetail request reached the service.
        QCOMPARE(LoggedRequests("entrydetail"), before + 1);

        // After all windows close, opening again finds the detail in today's cache: the window
        // returns without a new request.
        details.CloseAllEntryWinsBtnClick();
        details.OpenTender(tenderId);
        QVERIFY(details.FindWindow(tenderId));
        QCOMPARE(LoggedRequests("entrydetail"), before + 1);
    }

    void refusalsOpenNothing_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QByteArray>("session");
        QTest::newRow("unknown tender") << QByteArray("987654321") << QByteArray();
        QTest::newRow("session no longer valid") << QByteArray() << QByteArray("gecersiz");
    }
    void refusalsOpenNothing()
    {
        QFETCH(QByteArray, id);
        QFETCH(QByteArray, session);
        // An empty id column stands for the found identifier with 0 appended.
        if (id.isEmpty())
            id = tenderId + "0"; // not in today's cache
        // The real session is put back right after OpenTender, before any check can end the test.
        const QByteArray realSession = client->SessionId;
        if (!session.isEmpty())
            client->SessionId = session;
        QMainWindow mainWindow;
        QMenu *menu = mainWindow.menuBar()->addMenu(u"İ&hale Penceresi"_s);
        DetailWindows details(*client, menu, &mainWindow);
        details.OpenTender(id);
        client->SessionId = realSession;

        // A refusal gives exactly one warning with text and opens no window; the menu keeps only
        // its MMWEmpty placeholder and the refused reply is not cached.
        QCOMPARE(messages->count(), 1);
        QCOMPARE(messages->last().kind, RecordedMessage::Kind::Warning);
        QVERIFY(!messages->last().text.isEmpty());
        QVERIFY(details.OpenWindows().isEmpty());
        QCOMPARE(menu->actions().first()->objectName(), u"MMWEmpty"_s);
        QVERIFY(!IsCached(ReplyCache::EntryDetailKey(QDate::currentDate(), id)));
    }

    void samplePreviewWithoutSession()
    {
        const QByteArray session = client->SessionId;
        // Sample previews must work with no session at all.
        client->SessionId.clear();
        SamplePanel panel(*client);
        int drawn = 0;
        // Wraps the time-of-day draw to record which sample number was used.
        panel.DrawSampleNumber = [&] { return drawn = SamplePanel::DrawFromTimeOfDay(); };
        const int before = LoggedRequests("sample");

        panel.SamplePreviewBtn()->click();
        QVERIFY2(messages->messages.isEmpty(), qPrintable(messages->messages.value(0).text));
        // Drawn numbers lie between 1 and 5.
        QVERIFY(drawn >= 1 && drawn <= 5);
        const QString company = panel.findChild<QLabel *>(u"Label_company"_s)->text();
        QVERIFY(!company.isEmpty());
        QVERIFY(!panel.findChild<QTextEdit *>(u"redtEntrySample"_s)->toPlainText().isEmpty());
        QCOMPARE(LoggedRequests("sample"), before + 1);
        // The reply is cached under this month's sample key for that number.
        QVERIFY(IsCached(ReplyCache::SampleKey(QDate::currentDate(), drawn)));

        // Drawing the same number again must be served from the cache: same company, no further
        // sample request.
        panel.DrawSampleNumber = [&] { return drawn; };
        panel.SamplePreviewBtn()->click();
        QCOMPARE(panel.findChild<QLabel *>(u"Label_company"_s)->text(), company);
        QCOMPARE(LoggedRequests("sample"), before + 1);
        // Restores the session for the tests that follow.
        client->SessionId = session;
    }
};

QTEST_MAIN(DetailsEndToEndTest)
#include "tst_details_e2e.moc"
