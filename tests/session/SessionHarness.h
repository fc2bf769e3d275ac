#pragma once

// A main window's session column, a client pointed at a loopback peer and a controller wired to
// both, as the session tests need them.

#include "LoginForm.h"
#include "MessageRecorder.h"
#include "Scrambler.h"
#include "ServiceClient.h"
#include "SessionController.h"
#include "WireText.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

// The reply of an HTTP peer around a body (given as typed text, sent as Windows-1254).
inline QByteArray httpReply(const QString &body)
{
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain; charset=windows-1254\r\n\r\n" +
           ToWire(body).value();
}

// The plain payload of a captured request.
inline QByteArray payloadOf(const QByteArray &request)
{
    const qsizetype body = request.indexOf("\r\n\r\nq=");
    return body < 0 ? QByteArray() : UnscrambleText(request.mid(body + 6));
}

inline QIcon solidIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// The colour in the middle of a label's picture; invalid when it shows none.
inline QColor pictureColour(const QLabel *label)
{
    const QPixmap pixmap = label->pixmap();
    return pixmap.isNull() ? QColor() : pixmap.toImage().pixelColor(pixmap.rect().center());
}

struct SessionHarness
{
    QWidget window;
    QPushButton *ConnectBtn = new QPushButton(QStringLiteral("Oturum &Başlat"), &window);
    QPushButton *DisconnectBtn = new QPushButton(QStringLiteral("Oturumu &Sonlandır"), &window);
    QLabel *SessionImage = new QLabel(&window);
    QLabel *Label_SessionStatus = new QLabel(QStringLiteral("Oturum Başlatılmamış"), &window);
    ServiceClient client;
    SessionController session{
        client, SessionWidgets{ConnectBtn, DisconnectBtn, SessionImage, Label_SessionStatus},
        &window};

    // Status bar panels as the controller set them, and every panel 0 text in order.
    QString status = QStringLiteral("(untouched)");
    QString dateLine;
    QStringList statusHistory;

    // What the login dialog answers, and how often it was asked.
    LoginCredentials credentials{true, QStringLiteral("demo"), QStringLiteral("demo")};
    int prompts = 0;

    // The proxy check's answer; a refusal warns like the real one does.
    bool proxyComplete = true;

    explicit SessionHarness(quint16 port)
    {
        auto *column = new QVBoxLayout(&window);
        column->addWidget(SessionImage);
        column->addWidget(Label_SessionStatus);
        column->addWidget(ConnectBtn);
        column->addWidget(DisconnectBtn);
        ConnectBtn->setIcon(solidIcon(Qt::green));
        DisconnectBtn->setIcon(solidIcon(Qt::red));
        DisconnectBtn->setEnabled(false);
        SessionImage->setFixedSize(32, 32);

        client.ProgramVersion = "2.0.0";
        client.Endpoint = {"127.0.0.1", "/ihaleservis", "sorgu"};
        client.DirectPort = port;
        client.TimeoutMs = 5000;
        client.ProxySource = [] { return ProxySettings{}; };
        client.ProxyCheck = [this] {
            if (!proxyComplete)
                UserMessages::Current().Warning(
                    MessageCaptions::Warning,
                    QStringLiteral("Yerel ağ ayarlarında, proxy ile ilgili hata var. "
                                   "Lütfen kontrol ediniz."));
            return proxyComplete;
        };

        session.setLoginPrompt([this](QWidget *) {
            ++prompts;
            return credentials;
        });
        QObject::connect(&session, &SessionController::statusTextChanged,
                         [this](const QString &text) {
                             status = text;
                             statusHistory << text;
                         });
        QObject::connect(&session, &SessionController::dateLineChanged,
                         [this](const QString &text) { dateLine = text; });
        window.show();
    }
};
