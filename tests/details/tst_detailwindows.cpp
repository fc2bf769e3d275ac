// Detail windows: the windows menu in both modes, shrinking with the shared restore height,
// printing, and replies that cannot fill a window.
#include "DetailWindows.h"
#include "DetailsFixture.h"
#include "EntryDetailForm.h"
#include "MessageRecorder.h"
#include "ScriptedPeer.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>

using namespace Qt::StringLiterals;

// Drives DetailWindows against a plain QMainWindow and a menu of its own, with a ScriptedPeer
// standing in for the service and a client pointed at the peer's port.
class DetailWindowsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TemporaryCurrentDir> cwd;
    std::unique_ptr<ScriptedPeer> peer;
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<ServiceClient> client;
    std::unique_ptr<QMainWindow> mainWindow;
    // The menu belongs to the main window's menu bar, so this pointer is only valid until
    // mainWindow is reset.
    QMenu *menu = nullptr;
    std::unique_ptr<DetailWindows> details;
    // Every text sent through statusTextChanged, in order; init clears it.
    QStringList statuses;

    // Builds a one-byte id from a letter, for example 'C' gives "C".
    static QByteArray Id(char letter) { return QByteArray(1, letter); }

    // Writes a detail record under today's key for the id, so that for id "A" the window shows
    // company "Kurum A" and title "İş A" without asking the peer.
    void SeedTender(const QByteArray &id, const QString &text = u"İhale metni"_s)
    {
        SeedCache(ReplyCache::EntryDetailKey(QDate::currentDate(), id),
                  DetailBody(u"Kurum "_s + FromWire(id), u"İş "_s + FromWire(id), text));
    }

    // In single-window mode the window is looked up under "AnyId" whatever id was opened, since
    // that mode keeps one window under that name; the result is null when nothing opened. The
    // exposure wait only lets the window appear, and its result is ignored.
    EntryDetailForm *Open(const QByteArray &id)
    {
        details->OpenTender(id);
        EntryDetailForm *form = details->FindWindow(details->multiWindowMode() ? id : "AnyId");
        if (form) [[maybe_unused]]
            const bool exposed = QTest::qWaitForWindowExposed(form);
        return form;
    }

    // Object names of the menu's actions, in menu order.
    QStringList MenuNames() const
    {
        QStringList names;
        for (QAction *entry : menu->actions())
            names << entry->objectName();
        return names;
    }

    // First action with the given object name, or null if there is none.
    QAction *MenuEntry(const QString &name) const
    {
        for (QAction *entry : menu->actions()) {
            if (entry->objectName() == name)
                return entry;
        }
        return nullptr;
    }

    // The label must exist, because the result of findChild is dereferenced without a check.
    static QString ValueOf(QWidget *form, const char *label)
    {
        return form->findChild<QLabel *>(QLatin1String(label))->text();
    }

    // The tests check QPointers after calling this, because closed windows are only gone once
    // deferred deletions are delivered.
    static void FlushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    // The peer is created before the client because the client is bound to the peer's port; the
    // menu starts with the single-window title.
    void init()
    {
        cwd = std::make_unique<TemporaryCurrentDir>();
        peer = std::make_unique<ScriptedPeer>();
        messages = std::make_unique<MessageRecorder>();
        client = MakeClient(peer->port());
        client->SessionId = "S1";
        mainWindow = std::make_unique<QMainWindow>();
        mainWindow->resize(790, 580);
        menu = mainWindow->menuBar()->addMenu(u"İ&hale Penceresi"_s);
        details = std::make_unique<DetailWindows>(*client, menu, mainWindow.get());
        statuses.clear();
        connect(details.get(), &DetailWindows::statusTextChanged, this,
                [this](const QString &text) { statuses << text; });
        mainWindow->show();
    }

    // DetailWindows and the main window are destroyed first and their deferred deletions flushed
    // while the client still exists; the client goes after that.
    void cleanup()
    {
        details.reset();
        mainWindow.reset();
        FlushDeletes();
        client.reset();
        messages.reset();
        peer.reset();
        cwd.reset();
    }

    void placeholderAtStart()
    {
        // With no window open, the menu holds one disabled placeholder entry.
        QCOMPARE(MenuNames(), QStringList{u"MMWEmpty"_s});
        QCOMPARE(menu->actions().first()->text(), u"Açık Pencere Yok"_s);
        QVERIFY(!menu->actions().first()->isEnabled());
    }

    void multiWindowModeOneWindowPerTender()
    {
        details->cbEntryMultiWinClick(true);
        QCOMPARE(menu->title(), u"İ&hale Pencereleri"_s);
        SeedTender("A");
        SeedTender("B");

        EntryDetailForm *a = Open("A");
        QVERIFY(a);
        // One open from the cache produces exactly two status texts: fetching, then ready.
        QCOMPARE(statuses, (QStringList{u"İhale verisi alınıyor..."_s, u"Hazır"_s}));
        // In multi-window mode the object name is "EDF" followed by the id.
        QCOMPARE(a->objectName(), u"EDFA"_s);
        QCOMPARE(a->windowTitle(), u"İhale Takip : Kurum A : İş A"_s);
        QCOMPARE(ValueOf(a, "Label_company"), u"Kurum A"_s);
        QCOMPARE(ValueOf(a, "Label_title"), u"İş A"_s);
        QCOMPARE(ValueOf(a, "Label_datetime"), u"05.03.2027 14:30"_s);
        QCOMPARE(ValueOf(a, "Label_contractprice"), u"150 TL"_s);
        QCOMPARE(a->findChild<QTextEdit *>(u"redtEntryDetail"_s)->toPlainText(), u"İhale metni"_s);
        QVERIFY(a->isVisible());
        // The window has no parent, so it is a top-level window of its own.
        QVERIFY(!a->parent());
        // Centred on the main window, give or take the window frame.
        QVERIFY((a->frameGeometry().center() - mainWindow->frameGeometry().center())
                    .manhattanLength() <= 12);
        QCOMPARE(MenuNames(), QStringList{u"MMWA"_s});
        QCOMPARE(MenuEntry(u"MMWA"_s)->text(), u"Kurum A : İş A"_s);

        // Opening an id that is already shown returns the same window and adds no second menu
        // entry.
        QCOMPARE(Open("A"), a);
        QCOMPARE(details->OpenWindows().size(), 1);
        QCOMPARE(MenuNames(), QStringList{u"MMWA"_s});

        EntryDetailForm *b = Open("B");
        QVERIFY(b && b != a);
        QCOMPARE(details->OpenWindows().size(), 2);
        QCOMPARE(MenuNames(), (QStringList{u"MMWA"_s, u"MMWB"_s}));
        QVERIFY(messages->messages.isEmpty());
    }

    void singleWindowModeReusesTheWindow()
    {
        details->cbEntryMultiWinClick(false);
        QCOMPARE(menu->title(), u"İ&hale Penceresi"_s);
        SeedTender("A");
        SeedTender("B");
        EntryDetailForm *a = Open("A");
        QVERIFY(a);
        // In single-window mode the name is always "EDFAnyId", whatever id was opened.
        QCOMPARE(a->objectName(), u"EDFAnyId"_s);
        QCOMPARE(MenuNames(), QStringList{u"MMWAnyId"_s});

        // Opening B refills the one window; its title, its labels and the text of its single menu
        // entry all change in place.
        QCOMPARE(Open("B"), a);
        QCOMPARE(details->OpenWindows().size(), 1);
        QCOMPARE(a->windowTitle(), u"İhale Takip : Kurum B : İş B"_s);
        QCOMPARE(ValueOf(a, "Label_company"), u"Kurum B"_s);
        QCOMPARE(MenuNames(), QStringList{u"MMWAnyId"_s});
        QCOMPARE(menu->actions().first()->text(), u"Kurum B : İş B"_s);
    }

    void togglingTheModeClosesAll_data()
    {
        // "from" is the mode in force before the toggle; true means multi-window.
        QTest::addColumn<bool>("from");
        QTest::newRow("single to multi") << false;
        QTest::newRow("multi to single") << true;
    }
    void togglingTheModeClosesAll()
    {
        QFETCH(bool, from);
        details->cbEntryMultiWinClick(from);
        SeedTender("A");
        SeedTender("B");
        QPointer<EntryDetailForm> a = Open("A");
        QPointer<EntryDetailForm> b = Open("B");
        QVERIFY(a && b);

        // Before deletions are flushed, the windows are already hidden, forgotten and gone from
        // the menu.
        details->cbEntryMultiWinClick(!from);
        QCOMPARE(menu->title(), from ? u"İ&hale Penceresi"_s : u"İ&hale Pencereleri"_s);
        QVERIFY(details->OpenWindows().isEmpty());
        QVERIFY(!a->isVisible());
        QCOMPARE(MenuNames(), QStringList{u"MMWEmpty"_s});
        QVERIFY(!menu->actions().first()->isEnabled());
        FlushDeletes();
        QVERIFY(!a && !b);

        // The mode now in force decides about the next window at once, although the closed
        // ones were only just deleted.
        EntryDetailForm *again = Open("A");
        // A single-window start turns into multi-window mode, so the new window takes its id as
        // its name, and the other way round.
        QCOMPARE(again->objectName(), from ? u"EDFAnyId"_s : u"EDFA"_s);
    }

    void closingTheLastWindowBringsBackThePlaceholder_data()
    {
        // The four ways a window can be closed; each must remove its menu entry.
        QTest::addColumn<QString>("way");
        QTest::newRow("close button") << u"button"_s;
        QTest::newRow("escape") << u"escape"_s;
        QTest::newRow("close box") << u"box"_s;
        QTest::newRow("close all") << u"all"_s;
    }
    void closingTheLastWindowBringsBackThePlaceholder()
    {
        QFETCH(QString, way);
        details->cbEntryMultiWinClick(true);
        SeedTender("A");
        SeedTender("B");
        QPointer<EntryDetailForm> a = Open("A");
        QPointer<EntryDetailForm> b = Open("B");

        // With "all", one call closes both windows, so the second call below is skipped.
        auto closeWindow = [&](EntryDetailForm *form) {
            if (way == u"button")
                form->findChild<QPushButton *>(u"CloseBtn"_s)->click();
            else if (way == u"escape") {
                form->activateWindow();
                // The Escape key only reaches the form once it is the active window.
                QVERIFY(QTest::qWaitForWindowActive(form));
                QTest::keyClick(form, Qt::Key_Escape);
            } else if (way == u"box")
                form->close();
            else
                details->CloseAllEntryWinsBtnClick();
        };
        closeWindow(a);
        if (way != u"all") {
            QCOMPARE(MenuNames(), QStringList{u"MMWB"_s});
            closeWindow(b);
        }
        QCOMPARE(MenuNames(), QStringList{u"MMWEmpty"_s});
        QVERIFY(!menu->actions().first()->isEnabled());
        FlushDeletes();
        QVERIFY(!a && !b);
        QVERIFY(details->OpenWindows().isEmpty());
    }

    void menuEntryRestoresAMinimisedWindow()
    {
        details->cbEntryMultiWinClick(true);
        SeedTender("A");
        SeedTender("B");
        EntryDetailForm *a = Open("A");
        EntryDetailForm *b = Open("B");
        a->showMinimized();
        QTRY_VERIFY(a->isMinimized());

        // Triggering A's entry restores A and leaves B as it was.
        MenuEntry(u"MMWA"_s)->trigger();
        QTRY_VERIFY(!a->isMinimized());
        QVERIFY(a->isVisible());
        QVERIFY(!b->isMinimized());

        // An entry whose window is gone is ignored.
        QAction stale(u"Eski"_s);
        stale.setObjectName(u"MMWgone"_s);
        stale.setData(QByteArray("gone"));
        // The handler is called directly with an action whose data names no open window; the
        // window count must stay at two.
        details->ActionActivateEntryDetailWinExecute(&stale);
        QCOMPARE(details->OpenWindows().size(), 2);
    }

    void identifiersOfAnyCharacters_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::newRow("points and blanks") << QByteArray("2027.03 / 17-a");
        QTest::newRow("Turkish letters") << Wire(u"İŞ-ğü_çö"_s);
        // In multi-window mode a tender whose id is "AnyId" must still get a window of its own,
        // named "EDFAnyId".
        QTest::newRow("looks like the shared name") << QByteArray("AnyId");
    }
    void identifiersOfAnyCharacters()
    {
        QFETCH(QByteArray, id);
        details->cbEntryMultiWinClick(true);
        SeedTender(id);
        SeedTender("other");
        EntryDetailForm *form = Open(id);
        QVERIFY(form);
        // The object name is "EDF" followed by the id's text, with no escaping of points, blanks
        // or Turkish letters.
        QCOMPARE(form->objectName(), u"EDF"_s + FromWire(id));
        Open("other");
        QCOMPARE(Open(id), form);
        QCOMPARE(MenuNames(), (QStringList{u"MMW"_s + FromWire(id), u"MMWother"_s}));

        form->showMinimized();
        QTRY_VERIFY(form->isMinimized());
        MenuEntry(u"MMW"_s + FromWire(id))->trigger();
        QTRY_VERIFY(!form->isMinimized());

        form->close();
        QCOMPARE(MenuNames(), QStringList{u"MMWother"_s});
    }

    void serviceTextsStayPlainText()
    {
        details->cbEntryMultiWinClick(true);
        SeedCache(ReplyCache::EntryDetailKey(QDate::currentDate(), "M"),
                  Wire(u"OK|1|Yol & Köprü <b>AŞ</b>|<img src=x> [*]|t|p|<i>metin</i>"_s));
        EntryDetailForm *form = Open("M");
        QVERIFY(form);
        QCOMPARE(ValueOf(form, "Label_company"), u"Yol & Köprü <b>AŞ</b>"_s);
        // Plain text format is what stops the label from reading "<b>" as markup.
        QCOMPARE(form->findChild<QLabel *>(u"Label_company"_s)->textFormat(), Qt::PlainText);
        QCOMPARE(form->findChild<QTextEdit *>(u"redtEntryDetail"_s)->toPlainText(),
                 u"<i>metin</i>"_s);
        // "&" is no access key in the menu: it is shown as it stands.
        QCOMPARE(MenuEntry(u"MMWM"_s)->text(), u"Yol && Köprü <b>AŞ</b> : <img src=x> [*]"_s);
        // The title is read from the window handle, after Qt has processed the "[*]" modified
        // marker, so the literal "[*]" must still be there.
        QCOMPARE(form->windowHandle()->title(),
                 u"İhale Takip : Yol & Köprü <b>AŞ</b> : <img src=x> [*]"_s);
    }

    void unusableRepliesOpenNothing_data()
    {
        QTest::addColumn<QByteArray>("cached");  // body put into today's cache file, if any
        QTest::addColumn<QByteArray>("replied"); // body the service sends otherwise
        // The expected message kind is stored as an int so it fits in a data column.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        const int error = int(RecordedMessage::Kind::Error);
        const int warning = int(RecordedMessage::Kind::Warning);
        QTest::newRow("six fields")
            << QByteArray() << QByteArray("OK|1|a|b|c|d") << error << u"Yanıt alınamadı"_s;
        QTest::newRow("OK alone") << QByteArray() << QByteArray("OK") << error
                                  << u"Yanıt alınamadı"_s;
        // A refusal has the form "HATA|text" and is reported as a warning carrying the service's
        // own text.
        QTest::newRow("refused") << QByteArray() << Wire(u"HATA|Oturum süresi doldu"_s) << warning
                                 << u"Oturum süresi doldu"_s;
        // A stored record too short to show is no answer: the service is asked again.
        QTest::newRow("cached six fields")
            << QByteArray("OK|1|a|b|c|d") << QByteArray("OK|1|a|b|c|d") << error
            << u"Yanıt alınamadı"_s;
    }
    void unusableRepliesOpenNothing()
    {
        QFETCH(QByteArray, cached);
        QFETCH(QByteArray, replied);
        QFETCH(int, kind);
        QFETCH(QString, text);
        // Single-window mode with A already shown, so a failed open can be seen to leave the
        // shared window alone.
        details->cbEntryMultiWinClick(false);
        SeedTender("A");
        EntryDetailForm *shown = Open("A");
        const QString caption = shown->windowTitle();
        if (!cached.isNull())
            SeedCache(ReplyCache::EntryDetailKey(QDate::currentDate(), "Z"), cached);
        // One reply is queued; in the row with a cached record it is only used because the short
        // stored record is not accepted.
        peer->enqueue(ScriptedPeer::Reply(HttpReply(replied)));
        statuses.clear();
        messages->clear();

        details->OpenTender("Z");
        // Each unusable reply gives exactly one message.
        QCOMPARE(messages->count(), 1);
        QCOMPARE(int(messages->last().kind), kind);
        QCOMPARE(messages->last().text, text);
        QCOMPARE(statuses.last(), u"Hazır"_s);
        // The one shared window still shows the tender it showed before.
        QCOMPARE(details->OpenWindows(), QList<EntryDetailForm *>{shown});
        QCOMPARE(shown->windowTitle(), caption);
        QCOMPARE(MenuNames(), QStringList{u"MMWAnyId"_s});
        // What cannot be shown does not answer from the cache later either.
        if (cached.isNull())
            QVERIFY(!IsCached(ReplyCache::EntryDetailKey(QDate::currentDate(), "Z")));
        else
            QCOMPARE(peer->connections(), 1);
    }

    void exchangeFailureOpensNothing()
    {
        details->cbEntryMultiWinClick(true);
        // The peer drops the connection at once; only the outcome is checked here, not the
        // messages.
        peer->enqueue(ScriptedPeer::CloseAtOnce());
        details->OpenTender("Z");
        QVERIFY(details->OpenWindows().isEmpty());
        QCOMPARE(MenuNames(), QStringList{u"MMWEmpty"_s});
        QCOMPARE(statuses.last(), u"Hazır"_s);
    }

    // The first open goes to the peer and stores the reply under today's key; after everything is
    // closed, the second open is answered from that entry, so the peer sees one connection.
    void fetchedFromTheServiceOnceADay()
    {
        details->cbEntryMultiWinClick(true);
        peer->enqueue(ScriptedPeer::Reply(HttpReply(DetailBody(u"Valilik"_s, u"Yol"_s, u"x"_s))));
        QVERIFY(Open("17"));
        // The request to the service carries a "q=" query.
        QVERIFY(peer->request(0).contains("q="));
        QVERIFY(IsCached(ReplyCache::EntryDetailKey(QDate::currentDate(), "17")));
        details->CloseAllEntryWinsBtnClick();
        QVERIFY(Open("17"));
        QCOMPARE(peer->connections(), 1);
    }

    // A new window is 600 by 500 with a minimum of 470 by 187. Shrinking a window stores its
    // current height as the shared restore height. Here A shrinks from 500, then B shrinks from
    // 420, so the shared value is 420 and A grows back to 420.
    void shrinkAndRestoreShareOneHeight()
    {
        details->cbEntryMultiWinClick(true);
        for (char id : {'A', 'B', 'C'})
            SeedTender(Id(id));
        EntryDetailForm *a = Open("A");
        EntryDetailForm *b = Open("B");
        QCOMPARE(a->size(), QSize(600, 500));
        QCOMPARE(a->minimumSize(), QSize(470, 187));
        QCOMPARE(details->DetailRestoreHeight, 500);
        // B's new height only takes effect once the window system applies it, hence the QTRY
        // below.
        b->resize(600, 420);
        QTRY_COMPARE(b->height(), 420);

        auto *aButton = a->findChild<QToolButton *>(u"ChangeStateBtn"_s);
        auto *bButton = b->findChild<QToolButton *>(u"ChangeStateBtn"_s);
        QCOMPARE(aButton->toolTip(), u"Pencereyi küçült"_s);
        aButton->click();
        QTRY_COMPARE(a->height(), 187);
        QCOMPARE(aButton->toolTip(), u"Pencereyi büyüt"_s);
        bButton->click();
        QTRY_COMPARE(b->height(), 187);
        aButton->click();
        QTRY_COMPARE(a->height(), 420); // the height B had, not A's own
        QCOMPARE(aButton->toolTip(), u"Pencereyi küçült"_s);

        // A new window sets the shared height back to its own 500.
        aButton->click();
        QTRY_COMPARE(a->height(), 187);
        // Opening a new window sets the shared height back to 500, the height it opens with.
        EntryDetailForm *c = Open("C");
        QCOMPARE(details->DetailRestoreHeight, 500);
        aButton->click();
        QTRY_COMPARE(a->height(), 500);

        // Neither a maximised nor a minimised window changes.
        c->showMaximized();
        QTRY_VERIFY(c->isMaximized());
        const int maximisedHeight = c->height();
        c->findChild<QToolButton *>(u"ChangeStateBtn"_s)->click();
        QVERIFY(!c->IsShrunk());
        QCOMPARE(c->height(), maximisedHeight);
        QCOMPARE(details->DetailRestoreHeight, 500);
        b->showMinimized();
        QTRY_VERIFY(b->isMinimized());
        bButton->click();
        QVERIFY(b->IsShrunk()); // still shrunk: the click did nothing
        QCOMPARE(details->DetailRestoreHeight, 500);
    }

    // 120 lines joined with CRLF make the notice longer than one page.
    void printsTheNoticeToPdf()
    {
        details->cbEntryMultiWinClick(true);
        QStringList lines;
        for (int i = 0; i < 120; ++i)
            lines << u"Satır %1 şartname koşulları"_s.arg(i);
        SeedTender("P", lines.join(u"\r\n"_s));
        EntryDetailForm *form = Open("P");
        const QString pdf = cwd->path() + u"/ihale.pdf"_s;
        QPrinter *asked = nullptr;
        // The dialog hook is replaced so no dialog appears; returning true prints to a PDF in the
        // temporary directory.
        details->PrintDialog = [&](QPrinter &printer, QWidget *) {
            asked = &printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        form->findChild<QPushButton *>(u"PrintBtn"_s)->click();
        // The printer handed to the dialog is the one DetailWindows shares.
        QCOMPARE(asked, details->printer());
        QVERIFY(messages->messages.isEmpty());
        QVERIFY(QFileInfo(pdf).size() > 0);

        const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
        // The file has already been checked for size; only the text checks need pdftotext.
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed; the PDF's text is not checked");
        QProcess text;
        text.start(pdftotext, {u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
        QVERIFY(text.waitForFinished(20000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(printed.contains(u"Satır 0 şartname koşulları"_s), qPrintable(printed.left(200)));
        QVERIFY(printed.contains(u"Satır 119 şartname koşulları"_s));
        QVERIFY(!printed.contains(u"Kurum Adı"_s));     // only the notice, not the labels
        // pdftotext ends each page with a form feed, so two of them mean at least two pages.
        QVERIFY(printed.count(QLatin1Char('\f')) >= 2); // more than one page

        QProcess info;
        // pdfinfo is looked up without a check, on the assumption that it is installed alongside
        // pdftotext; the tender title "İş P" must appear in the PDF's metadata.
        info.start(QStandardPaths::findExecutable(u"pdfinfo"_s), {u"-enc"_s, u"UTF-8"_s, pdf});
        QVERIFY(info.waitForFinished(20000));
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(u"İş P"_s));
    }

    void printingCancelledOrFailing()
    {
        details->cbEntryMultiWinClick(true);
        SeedTender("P");
        EntryDetailForm *form = Open("P");
        const QString pdf = cwd->path() + u"/iptal.pdf"_s;
        // A dialog that returns false cancels: no file is written and nothing is reported.
        details->PrintDialog = [&](QPrinter &printer, QWidget *) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return false;
        };
        form->findChild<QPushButton *>(u"PrintBtn"_s)->click();
        QVERIFY(!QFileInfo::exists(pdf));
        QVERIFY(messages->messages.isEmpty());

        details->PrintDialog = [&](QPrinter &printer, QWidget *) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            // The directory does not exist, so printing fails and exactly one warning is expected.
            printer.setOutputFileName(cwd->path() + u"/no/such/dir/x.pdf"_s);
            return true;
        };
        form->findChild<QPushButton *>(u"PrintBtn"_s)->click();
        QCOMPARE(messages->count(), 1);
        QCOMPARE(messages->last().kind, RecordedMessage::Kind::Warning);
        QCOMPARE(messages->last().text, u"İhale yazdırılamadı."_s);
    }

    void printerSetupIsSharedByAllWindows()
    {
        details->cbEntryMultiWinClick(true);
        SeedTender("A");
        SeedTender("B");
        QList<QPrinter *> shown;
        // Both windows' setup buttons must hand the same shared printer to the dialog, and the
        // landscape setting stays on it.
        details->PageSetupDialog = [&](QPrinter &printer, QWidget *) {
            shown << &printer;
            printer.setPageOrientation(QPageLayout::Landscape);
            return true;
        };
        Open("A")->findChild<QPushButton *>(u"PrinterSetupBtn"_s)->click();
        Open("B")->findChild<QPushButton *>(u"PrinterSetupBtn"_s)->click();
        QCOMPARE(shown, (QList<QPrinter *>{details->printer(), details->printer()}));
        QCOMPARE(details->printer()->pageLayout().orientation(), QPageLayout::Landscape);
    }
};

QTEST_MAIN(DetailWindowsTest)
#include "tst_detailwindows.moc"
