#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QTimer;
class QWidget;
class ServiceClient;
struct LoginCredentials;

// The session indicators and buttons of the main window's left column.
struct SessionWidgets
{
    QAbstractButton *ConnectBtn = nullptr;
    QAbstractButton *DisconnectBtn = nullptr;
    QLabel *SessionImage = nullptr;
    QLabel *Label_SessionStatus = nullptr;
};

// Session start and end, the keep-alive ping, and the question on closing with an open session.
class SessionController : public QObject
{
    Q_OBJECT
public:
    SessionController(ServiceClient &client, const SessionWidgets &widgets, QWidget *dialogParent,
                      QObject *parent = nullptr);
    ~SessionController() override;

    void ConnectBtnClick();
    void DisconnectBtnClick();
    void SendPing();
    void Timer1Timer();
    // The main window's close query: true when the window may close.
    bool FormCloseQuery();

    QTimer *Timer1() const;

    // Asks the user for credentials. By default LoginForm::Ask, a modal dialog centred on the
    // dialog parent; tests put a scripted answer here instead.
    using LoginPrompt = std::function<LoginCredentials(QWidget *dialogParent)>;
    void setLoginPrompt(LoginPrompt prompt);

    // The keep-alive interval in milliseconds for a login reply's period field (seconds): the ping
    // is due five seconds early; 0 means no pings. Nothing when the field is not a decimal integer.
    static std::optional<int> KeepAliveInterval(const QByteArray &periodField);

    // "Bugün: dd.mm.yyyy"; while a session is open followed by the subscription end.
    static QString DateLine();
    static QString DateLine(const QString &subscriptionEnd);

signals:
    // Status bar panel 0.
    void statusTextChanged(const QString &text);
    // Status bar panel 1: "Bugün: dd.mm.yyyy", with the subscription end while a session is open.
    void dateLineChanged(const QString &text);

private:
    void showSessionIndicators(bool open);
    void loginNotAccepted(const QString &statusText);

    ServiceClient &client;
    SessionWidgets widgets;
    QWidget *dialogParent;
    QTimer *timer;
    LoginPrompt prompt;
};
