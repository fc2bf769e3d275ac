#pragma once

#include <QByteArray>
#include <QList>
#include <functional>

// Proxy settings as the connection controls hold them at the moment an exchange starts.
struct ProxySettings
{
    bool UseProxy = false;
    QByteArray Host;
    QByteArray Port;
    QByteArray User;
    QByteArray Password;
};

// Where every request goes: host and the two path parts.
struct ServiceEndpoint
{
    QByteArray ServerHost;
    QByteArray ServiceBasePath;
    QByteArray ServiceScript;
};

// How a command's reply is judged.
enum class ReplyOutcome {
    ExchangeFailed, // the failure was already reported (or was silent)
    NoReply,        // fewer than two fields
    Refused,        // field 0 is not "OK"; field 1 is the service's message
    Success,
};

// What a reply is split over for ReplyFields: a record reply (login, detail, sample ...) as a
// whole; a list reply only over its status line, since its records are read line by line anyway and
// a whole-body split of a large list would cost much and mean nothing.
enum class ReplyShape {
    Record,
    List,
};

// The client's side of the conversation with the service: the state every flow reads after a
// request (exchange status, reply, fields, session), the exchange itself, and the handling that
// every sender applies to a reply, written once. Owned by the main window; user-interface thread.
class ServiceClient
{
public:
    ServiceClient();
    ~ServiceClient();

    // Outcome of the last exchange: -1 failed or nothing handed over, 0 no blank line, 1 split.
    int ExchangeStatus = -1;
    QByteArray ReplyHeader;
    QByteArray ReplyBody;
    QList<QByteArray> ReplyFields;
    // The last reply ended by the read time-out rather than by the peer closing; it may be cut
    // short, so it is used but never stored in the reply cache.
    bool ReplyTruncated = false;

    QByteArray ProgramTitle;
    QByteArray ProgramVersion;
    bool LocalServerMode = false;
    ServiceEndpoint Endpoint;
    QByteArray SessionId;

    // Read when each exchange starts.
    std::function<ProxySettings()> ProxySource;
    // The proxy completeness check; shows its own warning when it answers false.
    std::function<bool()> ProxyCheck;

    // Port of a direct connection and time-out of the write and of each read.
    quint16 DirectPort = 80;
    int TimeoutMs = 60000;

    // One synchronous HTTP/1.0 exchange on a worker thread; returns ExchangeStatus.
    int Exchange(const QByteArray &host, const QByteArray &path, const QByteArray &method,
                 const QByteArray &body);
    // Splits a raw reply at its first blank line into ReplyHeader / ReplyBody.
    bool SplitReply(const QByteArray &text);
    // The same, taking over the reply's storage instead of copying a large body.
    bool SplitReply(QByteArray &&text);
    // The connection-failure box; ExchangeStatus becomes -1.
    void ReportConnectionFailure();

    // The guard of every request: no exchange running, a session where one is needed, complete
    // proxy settings (whose check warns by itself).
    bool ReadyToSend(bool needsSession) const;

    // Sends a payload to the endpoint and judges the reply. ReplyFields hold the split body (of a
    // refusal always the whole body, so that field 1 is the service's message).
    ReplyOutcome SendCommand(const QByteArray &payload, ReplyShape shape = ReplyShape::Record);

    // The cached road of the list, detail and sample commands: a cache file of the key answers
    // without a request (*fromCache true, the body not judged); otherwise the command is sent and
    // a successful, complete reply stored under the key.
    // A cache file that reads back empty is damaged and counts as a miss. ReplyFields are set from
    // a cached body as from a received one. A record of fewer than recordFields fields cannot be
    // shown: received, it is NoReply and not stored; cached, it counts as a miss.
    ReplyOutcome FetchCached(const QByteArray &cacheKey, const QByteArray &payload,
                             bool *fromCache = nullptr, ReplyShape shape = ReplyShape::Record,
                             int recordFields = 0);

    // The common report of an outcome: "Yanıt alınamadı" as an error box, a refusal's field 1 as
    // a warning box; nothing for ExchangeFailed and Success.
    void ReportOutcome(ReplyOutcome outcome) const;

private:
    // The worker's receive buffer, kept between exchanges so that a large reply does not have to
    // grow fresh memory again on the next one.
    QByteArray m_receiveBuffer;
};
