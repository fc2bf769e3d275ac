#pragma once

#include <QByteArray>
#include <QList>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

class QTcpSocket;

// A loopback TCP server for tests of the blocking exchange. It runs on its own thread (the thread
// that calls Exchange is blocked while the exchange runs), accepts one connection after another,
// captures each raw request (header lines and, when a Content-Length says so, the body) and then
// behaves as scripted for that connection.
class ScriptedPeer final : public QThread
{
public:
    struct Behaviour
    {
        enum class Kind { Reply, CloseAtOnce, CloseAfterRequest, StaySilent };
        Kind kind = Kind::CloseAfterRequest;
        QList<QByteArray> chunks; // Reply: written one after another, each flushed on its own
        int pauseMs = 0;          // Reply: pause between two chunks
        int silentMs = 0;         // how long nothing more is sent before closing (ends early
                                  // when the client goes away)
    };

    // Sends raw bytes in one write, then closes.
    static Behaviour Reply(const QByteArray &raw);
    // Sends each chunk in its own write with a pause between them, so that the client sees them
    // as separate reads; then closes.
    static Behaviour Chunks(const QList<QByteArray> &chunks, int pauseMs = 60);
    // Sends raw bytes, then nothing more for silentMs (or until the client closes).
    static Behaviour ReplyThenSilence(const QByteArray &raw, int silentMs);
    // Accepts and closes without reading anything.
    static Behaviour CloseAtOnce();
    // Reads the request and closes without sending anything.
    static Behaviour CloseAfterRequest();
    // Reads the request, then sends nothing for silentMs (or until the client closes).
    static Behaviour StaySilent(int silentMs);

    // Listens on the loopback address, or on every address of the machine when anyAddress is set
    // (for tests that must reach it under a name other than a loopback one).
    explicit ScriptedPeer(bool anyAddress = false);
    ~ScriptedPeer() override;

    quint16 port() const { return m_port; }

    // The behaviour of the next connection not yet scripted; a connection without one is closed
    // after its request.
    void enqueue(const Behaviour &behaviour);

    // The raw request of the index-th connection, waiting for it up to waitMs; empty if none came.
    QByteArray request(int index = 0, int waitMs = 5000);
    // Connections accepted so far.
    int connections() const;

protected:
    void run() override;

private:
    void serve(QTcpSocket &socket);
    QByteArray readRequest(QTcpSocket &socket);
    void staySilent(QTcpSocket &socket, int silentMs);

    const bool m_anyAddress;
    quint16 m_port = 0;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_listening = false;
    std::deque<Behaviour> m_script;
    QList<QByteArray> m_requests;
    int m_connections = 0;
};
