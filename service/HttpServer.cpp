/*
 * Listens on one QTcpServer and wraps each accepted socket in an HttpConnection, counting open
 * ones in Open. At MaxConnections a new client gets an immediate 503 instead of a connection
 * object; each connection's finished signal lowers the count again.
 */
#include "HttpServer.h"

#include <QTcpSocket>

HttpServer::HttpServer(const HttpLimits &limits, HttpConnection::Handler handler,
                       HttpConnection::Logger logger, int maxConnections, QObject *parent)
    : QObject(parent), Limits(limits), Handler(std::move(handler)), Logger(std::move(logger)),
      MaxConnections(maxConnections)
{
    // Room for bursts of clients connecting at the same moment.
    Server.setListenBacklogSize(256);
    connect(&Server, &QTcpServer::newConnection, this, &HttpServer::acceptPending);
}

bool HttpServer::Listen(const QHostAddress &address, quint16 port)
{
    return Server.listen(address, port);
}

void HttpServer::acceptPending()
{
    // Drains every pending socket, since one signal can stand for several connections.
    while (QTcpSocket *socket = Server.nextPendingConnection()) {
        if (Open >= MaxConnections) {
            // Too many at once: a short answer rather than an endless wait.
            Logger(socket->peerAddress().toString().toLatin1() +
                   " - HTTP 503 (too many connections)");
            socket->write("HTTP/1.0 503 Service Unavailable\r\nContent-Length: 0\r\n"
                          "Connection: close\r\n\r\n");
            socket->disconnectFromHost();
            // The rejected socket has no owner, so it deletes itself once closed.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            continue;
        }
        ++Open;
        auto *connection = new HttpConnection(socket, Limits, Handler, Logger, this);
        connect(connection, &HttpConnection::finished, this, [this] { --Open; });
    }
}
