/*
 * Runs one login session through the service client. The connect click asks for credentials,
 * encodes them and sends the login command; on a usable reply it stores the session identifier,
 * starts the keep-alive timer and shows the session as open. The disconnect click sends the logout
 * and undoes these steps. Timer ticks send pings only while an identifier is held, and the close
 * query offers to log out first. Every send first asks the client whether it is ready, and each
 * buffer that held the password is wiped as soon as it is no longer needed.
 */
#include "SessionController.h"

#include "Commands.h"
#include "LoginForm.h"
#include "SecretText.h"
#include "ServiceClient.h"
#include "UserMessages.h"
#include "WireText.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace {

const QString StartingText = QStringLiteral("Oturum başlatılıyor...");
const QString EndingText = QStringLiteral("Oturum sonlandırılıyor...");
const QString PingText = QStringLiteral("Ping...");
const QString ReadyText = QStringLiteral("Hazır");
const QString NoReplyText = QStringLiteral("Yanıt alınamadı");
const QString MissingCredentialsText = QStringLiteral("Kullanıcı adı ve/veya şifre eksik");
const QString UserNameNotSendableText =
    QStringLiteral("Kullanıcı adında Türkçe karakter kümesinde bulunmayan bir karakter var.\r\n"
                   "Lütfen kullanıcı adınızı kontrol ediniz.");
const QString PasswordNotSendableText =
    QStringLiteral("Şifrede Türkçe karakter kümesinde bulunmayan bir karakter var.\r\n"
                   "Lütfen şifrenizi kontrol ediniz.");
const QString SessionStartedText = QStringLiteral("Oturum başlatıldı");
const QString SessionEndedText = QStringLiteral("Oturum sonlandırıldı");
const QString CloseQuestionText =
    QStringLiteral("Oturumu sonlandırmadan programı kapatmak istediniz.\r\n\r\n"
                   "Oturum sonlandırılsın mı?");

// The ping is due this long before the service's period runs out.
constexpr qint64 PingLeadMs = 5000;

void setBold(QLabel *label, bool bold)
{
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

void setEnabled(QAbstractButton *button, bool enabled)
{
    if (button)
        button->setEnabled(enabled);
}

// A login reply the success steps can use whole: an identifier, a period and an end date.
struct LoginReply
{
    QByteArray SessionId;
    int IntervalMs = 0;
    QByteArray SubscriptionEnd;
};

// Needs at least four fields: a non-empty identifier in field 1, a decimal period in field 2 and
// the end text in field 3; anything less gives nothing.
std::optional<LoginReply> readLoginReply(const QList<QByteArray> &fields)
{
    if (fields.size() < 4 || fields.at(1).isEmpty())
        return std::nullopt;
    const std::optional<int> interval = SessionController::KeepAliveInterval(fields.at(2));
    if (!interval)
        return std::nullopt;
    // The end date is shown in one status-bar line; a line break after it ends the text.
    QByteArray end = fields.at(3);
    const auto lineEnd =
        std::find_if(end.cbegin(), end.cend(), [](char c) { return c == '\r' || c == '\n'; });
    // The distance is the length before the first CR or LF, or the whole length when there is
    // none; for "abc\r\nx" it is 3, leaving "abc".
    end.truncate(lineEnd - end.cbegin());
    return LoginReply{fields.at(1), *interval, end};
}

} // namespace

SessionController::SessionController(ServiceClient &client, const SessionWidgets &widgets,
                                     QWidget *dialogParent, QObject *parent)
    : QObject(parent), client(client), widgets(widgets), dialogParent(dialogParent),
      timer(new QTimer(this)), prompt(&LoginForm::Ask)
{
    timer->setObjectName(QStringLiteral("Timer1"));
    connect(timer, &QTimer::timeout, this, &SessionController::Timer1Timer);
}

SessionController::~SessionController() = default;

QTimer *SessionController::Timer1() const
{
    return timer;
}

void SessionController::setLoginPrompt(LoginPrompt newPrompt)
{
    // An empty function falls back to the dialog prompt, so prompt is never empty when it is
    // called.
    prompt = newPrompt ? std::move(newPrompt) : LoginPrompt(&LoginForm::Ask);
}

std::optional<int> SessionController::KeepAliveInterval(const QByteArray &periodField)
{
    QByteArrayView digits(periodField);
    bool negative = false;
    if (!digits.isEmpty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits = digits.sliced(1);
    }
    if (digits.isEmpty())
        return std::nullopt;
    // Anything beyond the longest interval a timer can hold saturates rather than wraps.
    constexpr qint64 maxSeconds = (std::numeric_limits<int>::max() + PingLeadMs) / 1000 + 1;
    // maxSeconds is (2147483647 + 5000) / 1000 + 1 = 2147489, one above the largest period whose
    // interval still fits an int. Clamping at every digit keeps the product small, and any longer
    // period still ends at the int maximum.
    qint64 seconds = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        seconds = std::min(seconds * 10 + (c - '0'), maxSeconds);
    }
    // A leading sign is accepted, but any negative period, "-0" included, means no pings.
    if (negative)
        return 0;
    // Example: "60" gives 60000 - 5000 = 55000 ms, while "5" or any smaller period gives 0 and so
    // no pings.
    const qint64 ms = seconds * 1000 - PingLeadMs;
    if (ms <= 0)
        return 0;
    return int(std::min<qint64>(ms, std::numeric_limits<int>::max()));
}

QString SessionController::DateLine()
{
    return QStringLiteral("Bugün: ") + QDate::currentDate().toString(u"dd.MM.yyyy");
}

QString SessionController::DateLine(const QString &subscriptionEnd)
{
    return DateLine() + QStringLiteral("  Abonelik Bitiş Tarihi: ") + subscriptionEnd;
}

void SessionController::showSessionIndicators(bool open)
{
    // The session picture is taken from the connect button's icon while open and from the
    // disconnect button's icon while closed, at 32 by 32 for the label's pixel ratio.
    QAbstractButton *glyphSource = open ? widgets.ConnectBtn : widgets.DisconnectBtn;
    if (widgets.SessionImage && glyphSource) {
        widgets.SessionImage->setPixmap(
            glyphSource->icon().pixmap(QSize(32, 32), widgets.SessionImage->devicePixelRatioF()));
    }
    if (widgets.Label_SessionStatus) {
        widgets.Label_SessionStatus->setText(open ? SessionStartedText : SessionEndedText);
        setBold(widgets.Label_SessionStatus, open);
    }
}

void SessionController::loginNotAccepted(const QString &statusText)
{
    emit statusTextChanged(statusText);
    setEnabled(widgets.ConnectBtn, true);
}

void SessionController::ConnectBtnClick()
{
    if (!client.ReadyToSend(false))
        return;

    LoginCredentials credentials = prompt(dialogParent);
    if (!credentials.Accepted) {
        // Even a cancelled dialog may hold a typed password, so it is wiped before leaving.
        WipeText(credentials.Password);
        return;
    }
    if (credentials.UserName.isEmpty() || credentials.Password.isEmpty()) {
        WipeText(credentials.Password);
        UserMessages::Current().Warning(MessageCaptions::Warning, MissingCredentialsText);
        return;
    }

    // Refuse a character the code page cannot hold rather than log in with a look-alike.
    std::optional<QByteArray> userName = ToWire(credentials.UserName);
    std::optional<QByteArray> password = ToWire(credentials.Password);
    // The text password is wiped as soon as its encoded copy exists. The encoded copy is wiped
    // once the command is built, and the command once it has been sent.
    WipeText(credentials.Password);
    if (!userName || !password) {
        if (password)
            WipeBytes(*password);
        UserMessages::Current().Warning(
            MessageCaptions::Warning, userName ? PasswordNotSendableText : UserNameNotSendableText);
        return;
    }

    emit statusTextChanged(StartingText);
    setEnabled(widgets.ConnectBtn, false);
    // Lets the status text and the disabled button be painted before the blocking send.
    QCoreApplication::processEvents();

    QByteArray payload = Commands::Login(client.ProgramVersion, *userName, *password);
    WipeBytes(*password);
    const ReplyOutcome outcome = client.SendCommand(payload);
    WipeBytes(payload);

    // Every failure enables the connect button again; only ExchangeFailed is not passed on to
    // ReportOutcome.
    switch (outcome) {
    case ReplyOutcome::ExchangeFailed:
        loginNotAccepted(QString());
        return;
    case ReplyOutcome::NoReply:
        loginNotAccepted(NoReplyText);
        client.ReportOutcome(outcome);
        return;
    case ReplyOutcome::Refused:
        loginNotAccepted(QString());
        client.ReportOutcome(outcome);
        return;
    case ReplyOutcome::Success:
        break;
    }

    // A success reply without a usable identifier, period and end date would leave a session half
    // open (or none open behind "open" indicators); it counts as no usable reply.
    const std::optional<LoginReply> reply = readLoginReply(client.ReplyFields);
    if (!reply) {
        loginNotAccepted(NoReplyText);
        client.ReportOutcome(ReplyOutcome::NoReply);
        return;
    }

    client.SessionId = reply->SessionId;
    // Any running timer is stopped first, and a zero interval leaves it stopped, so no pings are
    // sent.
    timer->stop();
    if (reply->IntervalMs > 0) {
        timer->setInterval(reply->IntervalMs);
        timer->start();
    }
    emit statusTextChanged(QString());
    emit dateLineChanged(DateLine(FromWire(reply->SubscriptionEnd)));
    showSessionIndicators(true);
    setEnabled(widgets.DisconnectBtn, true);
    if (widgets.DisconnectBtn)
        widgets.DisconnectBtn->setFocus();
}

void SessionController::DisconnectBtnClick()
{
    if (!client.ReadyToSend(true))
        return;

    emit statusTextChanged(EndingText);
    setEnabled(widgets.DisconnectBtn, false);
    QCoreApplication::processEvents();

    const ReplyOutcome outcome =
        client.SendCommand(Commands::Logout(client.ProgramVersion, client.SessionId));
    // On failure the identifier is kept and the disconnect button enabled again, so from the
    // client's view the session stays open.
    switch (outcome) {
    case ReplyOutcome::ExchangeFailed:
    case ReplyOutcome::Refused:
        emit statusTextChanged(QString());
        setEnabled(widgets.DisconnectBtn, true);
        client.ReportOutcome(outcome);
        return;
    case ReplyOutcome::NoReply:
        emit statusTextChanged(NoReplyText);
        setEnabled(widgets.DisconnectBtn, true);
        client.ReportOutcome(outcome);
        return;
    case ReplyOutcome::Success:
        break;
    }

    // An empty identifier is what Timer1Timer and FormCloseQuery read as no open session.
    client.SessionId.clear();
    timer->stop();
    emit statusTextChanged(QString());
    emit dateLineChanged(DateLine());
    showSessionIndicators(false);
    setEnabled(widgets.ConnectBtn, true);
    if (widgets.ConnectBtn)
        widgets.ConnectBtn->setFocus();
}

void SessionController::Timer1Timer()
{
    // A tick that arrives with no session sends nothing.
    if (!client.SessionId.isEmpty())
        SendPing();
}

void SessionController::SendPing()
{
    // A tick that meets a running exchange is skipped; the next one comes an interval later.
    if (!client.ReadyToSend(true))
        return;

    emit statusTextChanged(PingText);
    const ReplyOutcome outcome =
        client.SendCommand(Commands::Ping(client.ProgramVersion, client.SessionId));
    // The ping text is cleared first, so a NoReply or ExchangeFailed outcome leaves the panel
    // empty.
    emit statusTextChanged(QString());

    // The client never ends a session on its own: a refusal only shows the service's text.
    if (outcome == ReplyOutcome::Success)
        emit statusTextChanged(ReadyText);
    else if (outcome == ReplyOutcome::Refused)
        emit statusTextChanged(FromWire(client.ReplyFields.value(1)));
}

bool SessionController::FormCloseQuery()
{
    if (client.SessionId.isEmpty())
        return true;

    // Cancel and any other answer keep the window open, while Yes logs out before closing.
    switch (UserMessages::Current().Confirm(MessageCaptions::Confirm, CloseQuestionText)) {
    case UserMessages::Answer::Yes:
        // The window closes whatever the logout's outcome; its own boxes have been shown.
        DisconnectBtnClick();
        return true;
    case UserMessages::Answer::No:
        return true;
    default:
        return false;
    }
}
