/*
 * Keeps live sessions in a hash keyed by a random hex identifier. Open adds one, Touch looks one
 * up and restarts its silence clock, and Close and DropExpired remove them. Expiry is checked
 * lazily, on each Touch and on an Open that finds the store full, besides any periodic DropExpired
 * call made by the owner.
 */
#include "SessionStore.h"

#include <QRandomGenerator>

SessionStore::SessionStore(int keepAliveSeconds, int maxSessions)
    : KeepAlive(keepAliveSeconds), MaxSessions(maxSessions)
{}

QByteArray SessionStore::Open(qint64 subscriberId, const QString &userName, qint64 nowMs)
{
    // Expired sessions are swept only once the cap is reached, so an ordinary Open does no scan.
    if (Sessions.size() >= MaxSessions)
        DropExpired(nowMs);
    if (Sessions.size() >= MaxSessions)
        return {};
    QByteArray id;
    do {
        // 128 bits from the system's cryptographic source.
        QByteArray raw(16, '\0');
        QRandomGenerator::system()->generate(raw.begin(), raw.end());
        // 16 random bytes give a 32-character lowercase hex identifier, and the loop draws again
        // if that identifier is already in use.
        id = raw.toHex();
    } while (Sessions.contains(id));
    Sessions.insert(id, Session{subscriberId, userName, nowMs});
    return id;
}

const SessionStore::Session *SessionStore::Touch(const QByteArray &sessionId, qint64 nowMs)
{
    const auto it = Sessions.find(sessionId);
    if (it == Sessions.end())
        return nullptr;
    if (expired(*it, nowMs)) {
        Sessions.erase(it);
        return nullptr;
    }
    it->LastSeenMs = nowMs;
    return &*it;
}

bool SessionStore::Close(const QByteArray &sessionId)
{
    return Sessions.remove(sessionId) > 0;
}

void SessionStore::DropExpired(qint64 nowMs)
{
    for (auto it = Sessions.begin(); it != Sessions.end();) {
        if (expired(*it, nowMs))
            it = Sessions.erase(it);
        else
            ++it;
    }
}

QByteArray SessionStore::ForLog(const QByteArray &sessionId)
{
    if (sessionId.isEmpty())
        return "-";
    // Keeps the first six characters followed by "...", so "a1b2c3d4e5" is logged as "a1b2c3...".
    return sessionId.left(6) + "...";
}

bool SessionStore::expired(const Session &session, qint64 nowMs) const
{
    // With KeepAlive 300 the limit is 600000 ms, so 600 s of silence still counts as live and
    // 600.001 s expires. The qint64 cast keeps the product from overflowing int.
    return nowMs - session.LastSeenMs > 2 * qint64(KeepAlive) * 1000;
}
