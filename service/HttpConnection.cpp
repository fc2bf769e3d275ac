/*
 * Runs one request on one socket as a small state machine: Header until the blank line, Body until
 * Content-Length bytes are in, then Replying and finally Done. onReadyRead gathers bytes into
 * Buffer, parseHeader checks the request line, method, path and length, and process passes the
 * body to the handler and sends its reply; every rejection goes through replyError. Every reply
 * leaves via sendAndClose, and finish ends the object once, on disconnect, error or timeout,
 * emitting finished before deleting itself. One Deadline timer is restarted for each phase, and at
 * most one log line is written per connection.
 */
#include "HttpConnection.h"

#include "StoredConstants.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace {

QByteArray statusLine(int status, const QByteArray &reason)
{
    return "HTTP/1.0 " + QByteArray::number(status) + ' ' + reason + "\r\n";
}

QByteArray response(int status, const QByteArray &reason, const QByteArray &contentType,
                    const QByteArray &body)
{
    return statusLine(status, reason) + "Content-Type: " + contentType +
           "\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Log texts come partly from the network: keep them to one printable line of bounded length.
QByteArray printable(const QByteArray &text)
{
    // Cuts to 120 bytes before replacing control bytes, so each part of a log line has a fixed
    // upper length.
    QByteArray out = text.left(120);
    for (char &c : out) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code == 0x7F)
            c = '?';
    }
    return out;
}

} // namespace

HttpConnection::HttpConnection(QTcpSocket *socket, const HttpLimits &limits, Handler handler,
                               Logger logger, QObject *parent)
    : QObject(parent), Socket(socket), Limits(limits), HandleRequest(std::move(handler)),
      Log(std::move(logger))
{
    // Makes the socket a child, so it is deleted together with this object.
    Socket->setParent(this);
    Clock.start();
    Deadline.setSingleShot(true);
    connect(&Deadline, &QTimer::timeout, this, &HttpConnection::onTimeout);
    Deadline.start(Limits.HeaderTimeoutMs);
    connect(Socket, &QTcpSocket::readyRead, this, &HttpConnection::onReadyRead);
    connect(Socket, &QTcpSocket::disconnected, this, &HttpConnection::finish);
    connect(Socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        finish();
        Socket->abort();
    });
    // Data may already be waiting when the connection is handed over.
    QMetaObject::invokeMethod(this, &HttpConnection::onReadyRead, Qt::QueuedConnection);
}

HttpConnection::~HttpConnection() = default;

bool HttpConnection::IsServicePath(const QByteArray &path)
{
    // Built once on first use; the service path is accepted bare and also behind either of two
    // host names.
    static const QByteArray servicePath =
        '/' + DecodeStoredConstant(StoredConstant::ServiceDirName) + '/' +
        DecodeStoredConstant(StoredConstant::ServiceScriptName);
    static const QByteArray local1 =
        '/' + DecodeStoredConstant(StoredConstant::Server1Host) + servicePath;
    static const QByteArray local2 =
        '/' + DecodeStoredConstant(StoredConstant::Server2Host) + servicePath;
    return path == servicePath || path == local1 || path == local2;
}

QByteArray HttpConnection::TargetPath(const QByteArray &target)
{
    QByteArray path = target;
    if (path.size() >= 7 && path.left(7).toLower() == "http://") {
        const qsizetype slash = path.indexOf('/', 7);
        path = slash < 0 ? QByteArray("/") : path.mid(slash);
    }
    const qsizetype query = path.indexOf('?');
    if (query >= 0)
        path.truncate(query);
    return path;
}

void HttpConnection::onReadyRead()
{
    if (Phase != State::Header && Phase != State::Body) {
        // Whatever follows the request is not read; it must not pile up either.
        Socket->readAll();
        return;
    }
    // Reads only up to header limit plus body limit plus 8 bytes in total (24584 with the
    // defaults), so a flood cannot grow Buffer; anything more stays in the socket.
    Buffer += Socket->read(qint64(Limits.MaxHeaderBytes) + Limits.MaxBodyBytes + 8 - Buffer.size());
    if (Phase == State::Header) {
        qsizetype headerEnd = Buffer.indexOf("\r\n\r\n");
        qsizetype separator = 4;
        if (headerEnd < 0) {
            // Some hand-written clients end lines with LF alone.
            headerEnd = Buffer.indexOf("\n\n");
            separator = 2;
        }
        // Without a blank line it keeps waiting while the buffer is within the header limit; past
        // it, or with the end of the headers beyond it, it answers 431.
        if (headerEnd < 0 || headerEnd > Limits.MaxHeaderBytes) {
            if (Buffer.size() > Limits.MaxHeaderBytes || headerEnd > Limits.MaxHeaderBytes)
                replyError(431, "Request Header Fields Too Large", "header too large");
            return;
        }
        // BodyStart is an offset into Buffer that skips the 4- or 2-byte separator.
        BodyStart = headerEnd + separator;
        if (!parseHeader(headerEnd))
            return;
        Phase = State::Body;
        Deadline.start(Limits.BodyTimeoutMs);
    }
    // Bytes beyond ContentLength are ignored, since process takes only ContentLength bytes. With
    // Content-Length 0 this runs as soon as the header is in.
    if (Phase == State::Body && Buffer.size() - BodyStart >= ContentLength)
        process();
}

bool HttpConnection::parseHeader(qsizetype headerEnd)
{
    const QList<QByteArray> lines =
        QByteArray(Buffer.left(headerEnd)).replace("\r\n", "\n").split('\n');
    // simplified collapses repeated blanks, so "POST  /x  HTTP/1.0" still splits into three parts.
    const QList<QByteArray> request = lines.value(0).simplified().split(' ');
    if (request.size() != 3 || !request[2].startsWith("HTTP/1.")) {
        replyError(400, "Bad Request", "malformed request line");
        return false;
    }
    const QByteArray path = TargetPath(request[1]);
    // Checks run in this order: malformed line gives 400, then method 405, then path 404.
    if (request[0] != "POST") {
        replyError(405, "Method Not Allowed", "method " + request[0]);
        return false;
    }
    if (!IsServicePath(path)) {
        replyError(404, "Not Found", "path " + path);
        return false;
    }
    bool haveLength = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Lines without a name before a colon are skipped rather than rejected.
        if (colon <= 0)
            continue;
        const QByteArray name = lines[i].left(colon).trimmed().toLower();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        if (name == "transfer-encoding") {
            replyError(501, "Not Implemented", "transfer encoding");
            return false;
        }
        if (name != "content-length")
            continue;
        bool ok = !value.isEmpty();
        for (const char c : value)
            ok = ok && c >= '0' && c <= '9';
        // Only digits, at most 12 of them, so toLongLong cannot overflow; repeated headers must
        // agree on the value.
        const qint64 length = ok && value.size() <= 12 ? value.toLongLong() : -1;
        if (length < 0 || (haveLength && length != ContentLength)) {
            replyError(400, "Bad Request", "bad content length");
            return false;
        }
        haveLength = true;
        ContentLength = length;
    }
    if (!haveLength) {
        replyError(411, "Length Required", "no content length");
        return false;
    }
    if (ContentLength > Limits.MaxBodyBytes) {
        replyError(413, "Payload Too Large", "body of " + QByteArray::number(ContentLength));
        return false;
    }
    return true;
}

void HttpConnection::process()
{
    Phase = State::Replying;
    QElapsedTimer work;
    work.start();
    // The handler runs synchronously on the event-loop thread; its time is measured and logged in
    // milliseconds with one decimal.
    const HttpReply reply = HandleRequest(Buffer.mid(BodyStart, ContentLength));
    const double ms = double(work.nsecsElapsed()) / 1e6;
    logLine(reply.Command, reply.Outcome,
            reply.Note + (reply.Note.isEmpty() ? "" : ", ") + QByteArray::number(ms, 'f', 1) +
                " ms");
    // Handler replies always go out as 200; the outcome is carried in the body and the log line.
    sendAndClose(response(200, "OK", "text/plain; charset=windows-1254", reply.Body));
}

void HttpConnection::replyError(int status, const QByteArray &reason, const QByteArray &note)
{
    Phase = State::Replying;
    logLine("-", "HTTP " + QByteArray::number(status), note);
    sendAndClose(response(status, reason, "text/plain; charset=us-ascii",
                          QByteArray::number(status) + ' ' + reason + "\r\n"));
}

void HttpConnection::sendAndClose(const QByteArray &data)
{
    // Frees the request data; the phase is already Replying, so finish will not report it as
    // incomplete.
    Buffer.clear();
    Deadline.start(Limits.ReplyTimeoutMs);
    Socket->write(data);
    // Closes once everything is written; a client that never reads is cut off by the deadline.
    Socket->disconnectFromHost();
}

void HttpConnection::onTimeout()
{
    switch (Phase) {
    case State::Header:
    case State::Body:
        // A connection that sent nothing is dropped without a reply; one with partial data gets
        // 408.
        if (Buffer.isEmpty() && Phase == State::Header) {
            logLine("-", "TIMEOUT", "nothing received");
            finish();
            Socket->abort();
        } else {
            replyError(408, "Request Timeout", "request not complete in time");
        }
        break;
    case State::Replying:
        logLine("-", "TIMEOUT", "reply not taken in time");
        finish();
        Socket->abort();
        break;
    case State::Done:
        break;
    }
}

void HttpConnection::logLine(const QByteArray &command, const QByteArray &outcome,
                             const QByteArray &note)
{
    // Only the first event of a connection is logged, e.g. the reply's line and not a later reply
    // timeout.
    if (Logged)
        return;
    Logged = true;
    Log(printable(Socket->peerAddress().toString().toLatin1()) + ' ' + printable(command) + ' ' +
        printable(outcome) + (note.isEmpty() ? QByteArray() : " (" + printable(note) + ')'));
}

void HttpConnection::finish()
{
    if (Finished)
        return;
    Finished = true;
    if (Phase == State::Header || Phase == State::Body) {
        if (!Buffer.isEmpty())
            logLine("-", "INCOMPLETE", "connection closed before the request was complete");
    }
    Phase = State::Done;
    Deadline.stop();
    // Cut first, so the abort that follows in the error and timeout paths cannot call back into
    // this object.
    QObject::disconnect(Socket, nullptr, this, nullptr);
    emit finished();
    // Deferred deletion also takes the child socket with it.
    deleteLater();
}
