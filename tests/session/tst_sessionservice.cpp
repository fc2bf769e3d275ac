// The session end to end: the real main window, its buttons, timer and close request, the real
// login dialog, and the reference service reached through the proxy setting.
#include "LoginForm.h"
#include "MainForm.h"
#include "MessageRecorder.h"
#include "NavButton.h"
#include "ReferenceService.h"
#include "SessionController.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

using Kind = RecordedMessage::Kind;
using Answer = UserMessages::Answer;

namespace {

// The picture a session button shows, as the session indicator copies it.
QImage glyphOf(const QAbstractButton *button)
{
    return button->icon().pixmap(QSize(32, 32), button->devicePixelRatioF()).toImage();
}

} // namespace

class TestSessionService : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loginThroughDialogPingAndCloseWithLogout();
    void wrongPassword();
    void pingRefusedKeepsSession();
    void closeCancelledKeepsWindowAndSession();
    void closeWithoutLogout();

private:
    // A main window whose requests go through the proxy setting to the reference service.
    std::unique_ptr<MainForm> openWindow();
    // Logs in with the scripted credentials instead of the dialog.
    static void loginWith(MainForm &w, const QString &user, const QString &password);

    std::unique_ptr<ReferenceService> service_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString previousDir_;
    std::unique_ptr<MessageRecorder> messages_;
};

void TestSessionService::initTestCase()
{
    service_ = std::make_unique<ReferenceService>();
    QVERIFY2(service_->isRunning(), qPrintable(service_->errorString()));
}

void TestSessionService::init()
{
    // The window reads and writes its settings file in the current directory.
    dir_ = std::make_unique<QTemporaryDir>();
    previousDir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_->path()));
    messages_ = std::make_unique<MessageRecorder>();
}

void TestSessionService::cleanup()
{
    if (QTest::currentTestFailed())
        qWarning().noquote() << "service log:\n" << service_->log();
    messages_.reset();
    QDir::setCurrent(previousDir_);
    dir_.reset();
}

std::unique_ptr<MainForm> TestSessionService::openWindow()
{
    auto w = std::make_unique<MainForm>();
    w->show();
    w->cbProxyEnabled->setChecked(true);
    w->edtProxyHost->setText(QStringLiteral("127.0.0.1"));
    w->edtProxyPort->setText(QString::number(service_->port()));
    return w;
}

void TestSessionService::loginWith(MainForm &w, const QString &user, const QString &password)
{
    w.Session->setLoginPrompt([=](QWidget *) { return LoginCredentials{true, user, password}; });
    QTest::mouseClick(w.ConnectBtn, Qt::LeftButton);
}

void TestSessionService::loginThroughDialogPingAndCloseWithLogout()
{
    std::unique_ptr<MainForm> w = openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    // The user types into the real dialog, which the button opens centred on the window.
    bool dialogSeen = false;
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<LoginForm *>(QApplication::activeModalWidget());
        if (!form)
            return;
        dialogSeen = form->parentWidget() == w.get();
        QTest::keyClicks(form->edtUsername, QStringLiteral(" demo "));
        QTest::keyClicks(form->edtPassword, QStringLiteral("demo"));
        QTest::keyClick(form->edtPassword, Qt::Key_Return);
    });
    QTest::mouseClick(w->ConnectBtn, Qt::LeftButton);

    QVERIFY(dialogSeen);
    QCOMPARE(messages_->count(), 0);
    QVERIFY(!w->client().SessionId.isEmpty());
    QVERIFY(!w->findChild<LoginForm *>());
    // The service's default period is 300 s; the ping comes 5 s early.
    QCOMPARE(w->Session->Timer1()->interval(), 295000);
    QVERIFY(w->Session->Timer1()->isActive());
    QVERIFY(w->StatusPanel0->text().isEmpty());
    const QString dateLine = w->StatusPanel1->text();
    QVERIFY2(dateLine.startsWith("Bugün: " + QDate::currentDate().toString(u"dd.MM.yyyy") +
                                 "  Abonelik Bitiş Tarihi: "),
             qPrintable(dateLine));
    QVERIFY(dateLine.size() > 45);
    QCOMPARE(w->Label_SessionStatus->text(), "Oturum başlatıldı");
    QVERIFY(w->Label_SessionStatus->font().bold());
    QVERIFY(!w->SessionImage->pixmap().isNull());
    QCOMPARE(w->SessionImage->pixmap().toImage(), glyphOf(w->ConnectBtn));
    QVERIFY(!w->ConnectBtn->isEnabled());
    QVERIFY(w->DisconnectBtn->isEnabled());
    QCOMPARE(w->focusWidget(), w->DisconnectBtn);

    // The window's timer drives the keep-alive.
    w->Session->Timer1()->setInterval(10);
    QTRY_COMPARE(w->StatusPanel0->text(), "Hazır");
    w->Session->Timer1()->setInterval(295000);

    // Closing with the session open asks; Yes ends the session at the service, then closes.
    messages_->scriptedAnswers = {Answer::Yes};
    QVERIFY(w->close());
    QCOMPARE(messages_->count(), 1);
    QCOMPARE(messages_->last().kind, Kind::Confirm);
    QVERIFY(w->client().SessionId.isEmpty());
    QVERIFY(!w->Session->Timer1()->isActive());
    QCOMPARE(w->Label_SessionStatus->text(), "Oturum sonlandırıldı");
    QCOMPARE(w->SessionImage->pixmap().toImage(), glyphOf(w->DisconnectBtn));
    QVERIFY(!w->isVisible());
    QVERIFY(service_->log().contains("logout"));
}

void TestSessionService::wrongPassword()
{
    std::unique_ptr<MainForm> w = openWindow();
    loginWith(*w, QStringLiteral("demo"), QStringLiteral("yanlış"));

    QCOMPARE(messages_->count(), 1);
    QCOMPARE(messages_->last().kind, Kind::Warning);
    QVERIFY(!messages_->last().text.isEmpty());
    QVERIFY(w->client().SessionId.isEmpty());
    QVERIFY(w->StatusPanel0->text().isEmpty());
    QVERIFY(w->ConnectBtn->isEnabled());
    QVERIFY(!w->DisconnectBtn->isEnabled());
    QVERIFY(!w->Session->Timer1()->isActive());
    QCOMPARE(w->Label_SessionStatus->text(), "Oturum Başlatılmamış");
    // Never the password, nor its digest, in what the service was told to log.
    QVERIFY(!service_->log().contains("yanl"));
}

void TestSessionService::pingRefusedKeepsSession()
{
    std::unique_ptr<MainForm> w = openWindow();
    loginWith(*w, QStringLiteral("demo"), QStringLiteral("demo"));
    QVERIFY(!w->client().SessionId.isEmpty());

    // A session the service no longer knows: the ping shows its refusal and changes nothing.
    const QByteArray unknown = "bilinmeyen-oturum";
    w->client().SessionId = unknown;
    w->Session->Timer1()->setInterval(10);
    QTRY_VERIFY(!w->StatusPanel0->text().isEmpty() && w->StatusPanel0->text() != "Ping...");
    w->Session->Timer1()->stop();
    QVERIFY(w->StatusPanel0->text() != "Hazır");
    QCOMPARE(messages_->count(), 0);
    QCOMPARE(w->client().SessionId, unknown);
    QVERIFY(w->DisconnectBtn->isEnabled());
    QCOMPARE(w->Label_SessionStatus->text(), "Oturum başlatıldı");

    messages_->scriptedAnswers = {Answer::No};
    QVERIFY(w->close());
}

void TestSessionService::closeCancelledKeepsWindowAndSession()
{
    std::unique_ptr<MainForm> w = openWindow();
    loginWith(*w, QStringLiteral("demo"), QStringLiteral("demo"));
    const QByteArray session = w->client().SessionId;
    QVERIFY(!session.isEmpty());

    messages_->scriptedAnswers = {Answer::Cancel};
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QCOMPARE(w->client().SessionId, session);
    QVERIFY(w->Session->Timer1()->isActive());

    // The session is still alive at the service.
    w->Session->SendPing();
    QCOMPARE(w->StatusPanel0->text(), "Hazır");

    messages_->scriptedAnswers = {Answer::No};
    QVERIFY(w->close());
}

void TestSessionService::closeWithoutLogout()
{
    std::unique_ptr<MainForm> w = openWindow();
    loginWith(*w, QStringLiteral("demo"), QStringLiteral("demo"));
    QVERIFY(!w->client().SessionId.isEmpty());
    const qsizetype logoutsBefore = service_->log().count("logout");

    messages_->scriptedAnswers = {Answer::No};
    QVERIFY(w->close());
    QVERIFY(!w->isVisible());
    QCOMPARE(service_->log().count("logout"), logoutsBefore);
}

QTEST_MAIN(TestSessionService)
#include "tst_sessionservice.moc"
