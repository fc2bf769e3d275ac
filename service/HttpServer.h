#pragma once

#include "HttpConnection.h"

#include <QHostAddress>
#include <QTcpServer>

// Accepts connections and gives each its own HttpConnection. Everything runs on one thread, driven
// by the event loop: a slow client only holds its own connection object, never the others.
class HttpServer : public QObject
{
    Q_OBJECT
public:
    HttpServer(const HttpLimits &limits, HttpConnection::Handler handler,
               HttpConnection::Logger logger, int maxConnections = 1000, QObject *parent = nullptr);

    bool Listen(const QHostAddress &address, quint16 port);
    QString ErrorString() const { return Server.errorString(); }
    quint16 Port() const { return Server.serverPort(); }
    int OpenConnections() const { return Open; }

private:
    void acceptPending();

    QTcpServer Server;
    HttpLimits Limits;
    HttpConnection::Handler Handler;
    HttpConnection::Logger Logger;
    int MaxConnections;
    int Open = 0;
};
