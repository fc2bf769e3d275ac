#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>

// Open sessions, kept in memory: a service restart ends them all, as a subscriber would expect of a
// server restart. Identifiers are random, so one cannot be guessed from another.
class SessionStore
{
public:
    struct Session
    {
        qint64 SubscriberId = 0;
        QString UserName;
        qint64 LastSeenMs = 0;
    };

    // keepAliveSeconds: the ping period handed to the client. A session lives while it is used or
    // pinged; it ends after two periods of silence, so one missed ping (the client skips a tick
    // while another request runs) does not end it.
    explicit SessionStore(int keepAliveSeconds, int maxSessions = 10000);

    // A new session for the subscriber; empty when the store is full even after dropping the
    // expired ones.
    QByteArray Open(qint64 subscriberId, const QString &userName, qint64 nowMs);

    // The live session of an identifier, its silence clock restarted; nullptr when unknown or
    // expired (an expired one is removed).
    const Session *Touch(const QByteArray &sessionId, qint64 nowMs);

    // Ends a session; false when it was not open.
    bool Close(const QByteArray &sessionId);

    void DropExpired(qint64 nowMs);
    int Count() const { return int(Sessions.size()); }
    int KeepAliveSeconds() const { return KeepAlive; }

    // How an identifier may appear in a log line: its first characters only.
    static QByteArray ForLog(const QByteArray &sessionId);

private:
    bool expired(const Session &session, qint64 nowMs) const;

    int KeepAlive;
    int MaxSessions;
    QHash<QByteArray, Session> Sessions;
};
