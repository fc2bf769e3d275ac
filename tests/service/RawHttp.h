#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QTcpSocket>

// Talks to the service over a plain socket, byte for byte, so tests can send what no real client
// would: broken request lines, missing lengths, slow or partial requests.
namespace RawHttp {

struct Answer
{
    QByteArray Raw;
    bool Closed = false; // the service closed the connection
    int ElapsedMs = 0;

    int Status() const
    {
        const QByteArray line = Raw.left(Raw.indexOf("\r\n"));
        return line.startsWith("HTTP/1.") ? line.mid(9, 3).toInt() : 0;
    }
    QByteArray Body() const
    {
        const qsizetype end = Raw.indexOf("\r\n\r\n");
        return end < 0 ? QByteArray() : Raw.mid(end + 4);
    }
};

// Sends bytes (possibly nothing) and reads until the service closes or waitMs pass.
inline Answer Send(quint16 port, const QByteArray &bytes, int waitMs = 5000)
{
    Answer answer;
    QElapsedTimer clock;
    clock.start();
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(5000))
        return answer;
    if (!bytes.isEmpty()) {
        socket.write(bytes);
        socket.waitForBytesWritten(5000);
    }
    while (clock.elapsed() < waitMs) {
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0) {
            answer.Closed = true;
            break;
        }
        if (!socket.waitForReadyRead(int(qMax<qint64>(1, waitMs - clock.elapsed())))) {
            answer.Raw += socket.readAll();
            answer.Closed = socket.state() != QAbstractSocket::ConnectedState;
            if (answer.Closed)
                break;
            continue;
        }
        answer.Raw += socket.readAll();
    }
    answer.ElapsedMs = int(clock.elapsed());
    return answer;
}

inline QByteArray Post(const QByteArray &target, const QByteArray &body)
{
    return "POST " + target +
           " HTTP/1.0\r\nHost: sunucu1.ihale.example\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace RawHttp
