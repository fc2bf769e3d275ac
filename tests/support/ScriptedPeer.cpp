/*
 * Serves TCP connections for a test from its own thread, answering each connection with the next
 * scripted Behaviour. The test thread calls enqueue to add behaviours and request to read captured
 * requests by index; the run thread consumes the script, appends requests and counts connections,
 * all under m_mutex, and wakes waiters through m_changed. Connections are served one at a time in
 * accept order, so the n-th connection gets the n-th behaviour and its request lands at index n.
 * Once the script runs out, each connection gets a default-built Behaviour, the same one
 * CloseAfterRequest returns.
 */
#include "ScriptedPeer.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

constexpr int IoWaitMs = 5000;

// Content-Length of a header block, 0 when absent or unreadable.
qsizetype contentLength(QByteArrayView header)
{
    for (const QByteArray &raw : header.toByteArray().split('\n')) {
        const QByteArrayView line = QByteArrayView(raw).trimmed();
        const QByteArrayView name("content-length:");
        if (line.size() > name.size() &&
            line.first(name.size()).compare(name, Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const qsizetype n = line.sliced(name.size()).trimmed().toLongLong(&ok);
            return ok && n > 0 ? n : 0;
        }
    }
    return 0;
}

} // namespace

ScriptedPeer::Behaviour ScriptedPeer::Reply(const QByteArray &raw)
{
    Behaviour b;
    b.kind = Behaviour::Kind::Reply;
    b.chunks = {raw};
    return b;
}

// pauseMs falls between chunks only, never before the first.
ScriptedPeer::Behaviour ScriptedPeer::Chunks(const QList<QByteArray> &chunks, int pauseMs)
{
    Behaviour b;
    b.kind = Behaviour::Kind::Reply;
    b.chunks = chunks;
    b.pauseMs = pauseMs;
    return b;
}

// After the reply the connection stays open for silentMs before the peer closes it.
ScriptedPeer::Behaviour ScriptedPeer::ReplyThenSilence(const QByteArray &raw, int silentMs)
{
    Behaviour b = Reply(raw);
    b.silentMs = silentMs;
    return b;
}

ScriptedPeer::Behaviour ScriptedPeer::CloseAtOnce()
{
    Behaviour b;
    b.kind = Behaviour::Kind::CloseAtOnce;
    return b;
}

// serve uses this same default-built Behaviour for connections beyond the script.
ScriptedPeer::Behaviour ScriptedPeer::CloseAfterRequest()
{
    return Behaviour{};
}

ScriptedPeer::Behaviour ScriptedPeer::StaySilent(int silentMs)
{
    Behaviour b;
    b.kind = Behaviour::Kind::StaySilent;
    b.silentMs = silentMs;
    return b;
}

// Blocks until run has tried to listen, so port() is settled when the constructor returns; it is 0
// if listening failed.
ScriptedPeer::ScriptedPeer(bool anyAddress) : m_anyAddress(anyAddress)
{
    start();
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_listening; });
}

// run checks m_stopping at least every 20 ms while idle, and staySilent checks it too, so the wait
// ends soon after a connection finishes its reply.
ScriptedPeer::~ScriptedPeer()
{
    m_stopping = true;
    wait();
}

void ScriptedPeer::enqueue(const Behaviour &behaviour)
{
    std::lock_guard lock(m_mutex);
    m_script.push_back(behaviour);
}

// Waits up to waitMs for the request at that index and gives an empty array if it has not arrived;
// a CloseAtOnce connection also records an empty request.
QByteArray ScriptedPeer::request(int index, int waitMs)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, std::chrono::milliseconds(waitMs),
                       [&] { return m_requests.size() > index; });
    return m_requests.size() > index ? m_requests.at(index) : QByteArray();
}

int ScriptedPeer::connections() const
{
    std::lock_guard lock(m_mutex);
    return m_connections;
}

void ScriptedPeer::run()
{
    QTcpServer server;
    const bool listening =
        server.listen(m_anyAddress ? QHostAddress::Any : QHostAddress::LocalHost, 0);
    {
        std::lock_guard lock(m_mutex);
        m_port = listening ? server.serverPort() : 0;
        // Set even when listen failed, so the constructor never waits forever.
        m_listening = true;
    }
    m_changed.notify_all();
    if (!listening)
        return;

    while (!m_stopping) {
        if (!server.waitForNewConnection(20))
            continue;
        // Each pending connection is served to the end before the next is taken, which keeps
        // script order equal to accept order.
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            {
                std::lock_guard lock(m_mutex);
                ++m_connections;
            }
            serve(*socket);
            delete socket;
        }
    }
}

void ScriptedPeer::serve(QTcpSocket &socket)
{
    Behaviour behaviour;
    {
        std::lock_guard lock(m_mutex);
        if (!m_script.empty()) {
            behaviour = m_script.front();
            m_script.pop_front();
        }
    }

    QByteArray request;
    // CloseAtOnce reads nothing, yet an empty entry is still appended so indices keep matching
    // connections.
    if (behaviour.kind != Behaviour::Kind::CloseAtOnce)
        request = readRequest(socket);
    {
        std::lock_guard lock(m_mutex);
        // Stored before any reply is sent, so the test can inspect the request while the reply is
        // still in progress.
        m_requests.append(request);
    }
    m_changed.notify_all();

    switch (behaviour.kind) {
    case Behaviour::Kind::Reply:
        for (qsizetype i = 0; i < behaviour.chunks.size(); ++i) {
            if (i > 0 && behaviour.pauseMs > 0)
                QThread::msleep(behaviour.pauseMs);
            socket.write(behaviour.chunks.at(i));
            // Each chunk is flushed before the next pause, so the client receives chunks
            // separately; the loop also stops if a write wait times out.
            while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(IoWaitMs)) {
            }
        }
        staySilent(socket, behaviour.silentMs);
        break;
    case Behaviour::Kind::StaySilent:
        staySilent(socket, behaviour.silentMs);
        break;
    case Behaviour::Kind::CloseAtOnce:
    case Behaviour::Kind::CloseAfterRequest:
        break;
    }
    // Waiting for the disconnect makes sure the client sees the close before the next connection
    // is served.
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(IoWaitMs);
}

void ScriptedPeer::staySilent(QTcpSocket &socket, int silentMs)
{
    QElapsedTimer silent;
    silent.start();
    // Ends when the client closes, when silentMs has passed, or when the peer is stopping.
    while (!m_stopping && silent.elapsed() < silentMs &&
           socket.state() == QAbstractSocket::ConnectedState) {
        // Reading whatever the client might still send notices its close.
        socket.waitForReadyRead(20);
        socket.readAll();
    }
}

QByteArray ScriptedPeer::readRequest(QTcpSocket &socket)
{
    QByteArray data;
    qsizetype complete = -1; // length of header plus body once the header is known
    // Reads until the header and its announced body are in; with the blank line at offset 40 and
    // Content-Length 10, complete is 40 + 4 + 10 = 54.
    while (complete < 0 || data.size() < complete) {
        // If nothing arrives for IoWaitMs, the bytes received so far are returned as the request.
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(IoWaitMs))
            return data + socket.readAll();
        data += socket.readAll();
        if (complete < 0) {
            const qsizetype blank = data.indexOf("\r\n\r\n");
            if (blank >= 0)
                complete = blank + 4 + contentLength(QByteArrayView(data).first(blank));
        }
    }
    // Whatever the client sent in the same go after the announced body belongs to the capture too,
    // so that tests can see stray bytes.
    if (socket.waitForReadyRead(20))
        data += socket.readAll();
    return data;
}
