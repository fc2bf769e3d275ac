#pragma once

#include <QByteArray>
#include <QString>
#include <QThread>

class HandOverChannel;
class QTcpSocket;
class ServiceClient;
struct ProxySettings;

// The worker of one exchange: opens one connection, writes one HTTP/1.0 request, reads until the
// peer closes (or a read times out) and hands the outcome to the waiting user-interface thread
// through the channel. It lives for exactly one exchange.
class SocketThread final : public QThread
{
public:
    SocketThread(ServiceClient &client, HandOverChannel &channel, int timeoutMs);
    ~SocketThread() override;

    // Sets the connection target (the service host on directPort, or the proxy) and composes the
    // request into RequestText. Runs before the worker starts. Returns false, with *problem set
    // to a user text, when the proxy port is not a port number; nothing may be sent then.
    bool PrepareRequest(const ProxySettings &proxy, const QByteArray &host, quint16 directPort,
                        const QByteArray &path, const QByteArray &method, const QByteArray &body,
                        QString *problem = nullptr);

    static QByteArray Base64Encode(const QByteArray &text);

    // Where the connection goes, as set by PrepareRequest.
    QByteArray ConnectHost;
    quint16 ConnectPort = 0;
    QByteArray RequestText;
    // Written only by the worker, read only by NotifyDone while the worker waits for it.
    QByteArray ReplyText;
    bool ReplyTimedOut = false;

protected:
    void run() override;

private:
    enum class Ending { HandOver, Failure, Abandoned };
    Ending Transfer(QTcpSocket &socket);

    // Both run on the user-interface thread on the worker's behalf.
    void NotifyDone();
    void NotifyFailure();

    ServiceClient &m_client;
    HandOverChannel &m_channel;
    const int m_timeoutMs;
};
