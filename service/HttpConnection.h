#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

class QTcpSocket;

// Limits every connection lives under, so that no client can hold the service with a slow,
// silent or oversized request.
struct HttpLimits
{
    int MaxHeaderBytes = 8 * 1024;
    int MaxBodyBytes = 16 * 1024;
    int HeaderTimeoutMs = 10000; // from accept until the blank line after the headers
    int BodyTimeoutMs = 10000;   // from the end of the headers until the whole body is in
    int ReplyTimeoutMs = 60000;  // for the client to take the whole reply
};

// What the request handler hands back: the reply body and the parts of the log line.
struct HttpReply
{
    QByteArray Body;
    QByteArray Command;
    QByteArray Outcome;
    QByteArray Note;
};

// One HTTP/1.0 exchange on one accepted socket: reads a POST to the service path, hands its body
// to the handler, writes the reply and closes. Anything else gets an HTTP error status and is
// closed. Deletes itself (and the socket) when done.
class HttpConnection : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<HttpReply(const QByteArray &body)>;
    using Logger = std::function<void(const QByteArray &line)>;

    HttpConnection(QTcpSocket *socket, const HttpLimits &limits, Handler handler, Logger logger,
                   QObject *parent = nullptr);
    ~HttpConnection() override;

    // Path forms the service answers on, e.g. "/ihaleservis/sorgu".
    static bool IsServicePath(const QByteArray &path);
    // The path of a request target in path form or absolute form ("http://host:port/path?x").
    static QByteArray TargetPath(const QByteArray &target);

signals:
    void finished();

private:
    enum class State { Header, Body, Replying, Done };

    void onReadyRead();
    void onTimeout();
    bool parseHeader(qsizetype headerEnd);
    void process();
    void replyError(int status, const QByteArray &reason, const QByteArray &note);
    void sendAndClose(const QByteArray &response);
    void logLine(const QByteArray &command, const QByteArray &outcome, const QByteArray &note);
    void finish();

    QTcpSocket *Socket;
    HttpLimits Limits;
    Handler HandleRequest;
    Logger Log;
    State Phase = State::Header;
    QByteArray Buffer;
    qsizetype BodyStart = 0;
    qint64 ContentLength = 0;
    QTimer Deadline;
    QElapsedTimer Clock;
    bool Logged = false;
    bool Finished = false;
};
