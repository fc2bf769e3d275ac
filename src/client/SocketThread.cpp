#include "SocketThread.h"

#include "HandOverChannel.h"
#include "ServiceClient.h"

#include <QNetworkProxy>
#include <QTcpSocket>
#include <cstring>

namespace {

constexpr qint64 ReadSize = 1024;

// A port text as the connection settings hold it: decimal digits only, 1 to 65535.
bool parsePort(const QByteArray &text, quint16 *port)
{
    if (text.isEmpty() || text.size() > 5)
        return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535)
        return false;
    *port = quint16(value);
    return true;
}

} // namespace

SocketThread::SocketThread(ServiceClient &client, HandOverChannel &channel, int timeoutMs)
    : m_client(client), m_channel(channel), m_timeoutMs(timeoutMs)
{}

SocketThread::~SocketThread()
{
    wait();
}

QByteArray SocketThread::Base64Encode(const QByteArray &text)
{
    return text.toBase64();
}

bool SocketThread::PrepareRequest(const ProxySettings &proxy, const QByteArray &host,
                                  quint16 directPort, const QByteArray &path,
                                  const QByteArray &method, const QByteArray &body,
                                  QString *problem)
{
    RequestText.clear();
    if (proxy.UseProxy) {
        if (!parsePort(proxy.Port, &ConnectPort)) {
            if (problem)
                *problem = QStringLiteral("Proxy port numarası geçersiz: \"%1\"\r\n\r\n"
                                          "Port numarası 1 ile 65535 arasında bir sayı olmalıdır.")
                               .arg(QString::fromLatin1(proxy.Port));
            return false;
        }
        ConnectHost = proxy.Host;
    } else {
        ConnectHost = host;
        ConnectPort = directPort;
    }

    // Only an exact "GET" gives the query form; everything else is posted.
    const bool get = method == "GET";
    const QByteArray target = proxy.UseProxy ? "http://" + host + path : path;
    QByteArray &r = RequestText;
    r.reserve(256 + body.size());
    if (get)
        r += "GET " + target + '?' + body + " HTTP/1.0\r\n";
    else
        r += "POST " + target + " HTTP/1.0\r\n";
    r += "Host: " + host + "\r\n";
    if (proxy.UseProxy && !proxy.User.isEmpty())
        r += "Proxy-Authorization: Basic " + Base64Encode(proxy.User + ':' + proxy.Password) +
             "\r\n";
    r += "Content-Type: application/x-www-form-urlencoded\r\n";
    if (!get)
        r += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    r += "\r\n";
    if (!get)
        r += body;
    return true;
}

void SocketThread::run()
{
    // Whatever happens below, the waiting thread must be released.
    struct Finisher
    {
        HandOverChannel &channel;
        ~Finisher() { channel.Finish(); }
    } finisher{m_channel};

    Ending ending = Ending::Failure;
    {
        QTcpSocket socket;
        // Requests through a proxy are composed here; the socket itself always goes straight to
        // its target, whatever proxy the application or the system may have set.
        socket.setProxy(QNetworkProxy::NoProxy);
        ReplyText.resize(0); // keeps the capacity of a buffer handed in
        ReplyTimedOut = false;
        ending = Transfer(socket);
        socket.abort();
    }

    switch (ending) {
    case Ending::HandOver:
        m_channel.Run([this] { NotifyDone(); });
        break;
    case Ending::Failure:
        m_channel.Run([this] { NotifyFailure(); });
        break;
    case Ending::Abandoned:
        break;
    }
}

SocketThread::Ending SocketThread::Transfer(QTcpSocket &socket)
{
    socket.connectToHost(QString::fromLatin1(ConnectHost), ConnectPort);
    // Name lookup and connect have no time limit of their own; the system's applies.
    if (!socket.waitForConnected(-1))
        return Ending::Failure;
    if (isInterruptionRequested())
        return Ending::HandOver;

    socket.write(RequestText);
    while (socket.bytesToWrite() > 0) {
        if (socket.waitForBytesWritten(m_timeoutMs))
            continue;
        if (socket.error() == QAbstractSocket::SocketTimeoutError) {
            ReplyTimedOut = true;
            return Ending::HandOver;
        }
        // A peer that closes before taking the whole request may still have answered.
        if (socket.error() == QAbstractSocket::RemoteHostClosedError)
            break;
        return Ending::Failure;
    }

    char buffer[ReadSize];
    for (;;) {
        if (socket.bytesAvailable() == 0) {
            if (socket.state() != QAbstractSocket::ConnectedState)
                return Ending::HandOver; // the peer has closed and everything is read
            if (socket.waitForReadyRead(m_timeoutMs))
                continue;
            switch (socket.error()) {
            case QAbstractSocket::SocketTimeoutError:
                // Not a failure: what arrived is handed over, but it may be cut short.
                ReplyTimedOut = true;
                return Ending::HandOver;
            case QAbstractSocket::RemoteHostClosedError:
                if (socket.bytesAvailable() == 0)
                    return Ending::HandOver;
                continue; // drain what is still buffered
            default:
                return Ending::Failure;
            }
        }
        const qint64 n = socket.read(buffer, ReadSize);
        if (n < 0)
            return Ending::Failure;
        // A chunk ends at its first zero byte; later chunks still count.
        const void *zero = std::memchr(buffer, 0, size_t(n));
        ReplyText.append(buffer, zero ? static_cast<const char *>(zero) - buffer : n);
        if (isInterruptionRequested())
            return Ending::Abandoned;
    }
}

void SocketThread::NotifyDone()
{
    m_client.SplitReply(std::move(ReplyText));
    m_client.ReplyTruncated = ReplyTimedOut;
}

void SocketThread::NotifyFailure()
{
    m_client.ReportConnectionFailure();
}
