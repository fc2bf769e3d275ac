#pragma once

#include <QObject>
#include <QString>

class QAbstractButton;
class QLabel;
class QTimer;
class QWidget;
class ServiceClient;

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

signals:
    // Status bar panel 0.
    void statusTextChanged(const QString &text);
    // Status bar panel 1: "Bugün: dd.mm.yyyy", with the subscription end while a session is open.
    void dateLineChanged(const QString &text);
};
