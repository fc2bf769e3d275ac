// The detail windows and the sample panel in their places in the real main window.
#include "DetailWindows.h"
#include "DetailsFixture.h"
#include "EntryDetailForm.h"
#include "MainForm.h"
#include "MessageRecorder.h"
#include "NavButton.h"
#include "SamplePanel.h"
#include "WorkPanelHeader.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTimer>

using namespace Qt::StringLiterals;

// Each test builds the full MainForm, so the detail windows, the windows menu and the sample panel
// are checked where the main window places them rather than on their own.
class DetailsInMainFormTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TemporaryCurrentDir> cwd;
    std::unique_ptr<MessageRecorder> messages;

private slots:
    // Every test gets a new temporary current directory and a new message recorder, created before
    // the MainForm that the test builds.
    void init()
    {
        cwd = std::make_unique<TemporaryCurrentDir>();
        messages = std::make_unique<MessageRecorder>();
    }
    void cleanup()
    {
        // Teardown runs in the reverse order of creation, so the recorder goes before the
        // directory is left.
        messages.reset();
        cwd.reset();
    }

    void windowsMenuFollowsTheModeBox()
    {
        MainForm w;
        // At start the windows menu has the single-window title and holds only the placeholder
        // entry.
        QCOMPARE(w.MMenuWindows->title(), u"İ&hale Penceresi"_s);
        QCOMPARE(w.MMenuWindows->actions().size(), 1);
        QCOMPARE(w.MMenuWindows->actions().first()->objectName(), u"MMWEmpty"_s);
        // Clicking the real checkbox, not calling DetailWindows directly, must switch both the
        // menu title and the mode.
        w.cbEntryMultiWin->click();
        QCOMPARE(w.MMenuWindows->title(), u"İ&hale Pencereleri"_s);
        QVERIFY(w.Details->multiWindowMode());
    }

    void samplePreviewFromTheHeaderBand()
    {
        MainForm w;
        w.show();
        w.EntrySampleBtn->click();
        QAbstractButton *preview = w.Sample->SamplePreviewBtn();
        // The preview button sits in the header band, not inside the sample panel that creates it.
        QVERIFY(w.EntrySampleHeader->isAncestorOf(preview));
        QVERIFY(preview->isVisible());

        // No scripted peer exists here, so the sample comes from today's cache entry for number 2;
        // fixing the draw to 2 makes the panel look up exactly that entry.
        SeedCache(ReplyCache::SampleKey(QDate::currentDate(), 2),
                  DetailBody(u"Kurum"_s, u"Örnek"_s, u"Metin"_s));
        w.Sample->DrawSampleNumber = [] { return 2; };
        preview->click();
        QCOMPARE(w.Sample->findChild<QLabel *>(u"Label_title"_s)->text(), u"Örnek"_s);
        QCOMPARE(w.StatusPanel0->text(), u"Hazır"_s);
        QVERIFY(preview->isEnabled());
    }

    void openDetailWindowsDoNotKeepTheProgramRunning()
    {
        // Held on the heap so the main window can be destroyed before checking that the detail
        // window went with it.
        auto w = std::make_unique<MainForm>();
        w->show();
        // Multi-window mode, so the window is named after the id "7" and can be found by it.
        w->cbEntryMultiWin->click();
        SeedCache(ReplyCache::EntryDetailKey(QDate::currentDate(), "7"),
                  DetailBody(u"Kurum"_s, u"İş"_s, u"Metin"_s));
        w->Details->OpenTender("7");
        QPointer<EntryDetailForm> form = w->Details->FindWindow("7");
        QVERIFY(form && form->isVisible());
        QCOMPARE(w->MMenuWindows->actions().first()->objectName(), u"MMW7"_s);

        // Closing the main window ends the program's event loop although a detail window is open.
        QTimer::singleShot(0, w.get(), [&w] { w->close(); });
        // If closing does not end the loop within five seconds, the loop exits with 1 and the
        // comparison below fails instead of hanging.
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        w.reset();
        // Pending deferred deletions are run so the QPointer can show that the detail window no
        // longer exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);
    }
};

QTEST_MAIN(DetailsInMainFormTest)
#include "tst_details_mainform.moc"
