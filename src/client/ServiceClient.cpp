#include "ServiceClient.h"

#include "BusyCursor.h"
#include "Commands.h"
#include "HandOverChannel.h"
#include "ProtocolText.h"
#include "ReplyCache.h"
#include "SocketThread.h"
#include "UserMessages.h"
#include "WireText.h"

#include <QFileInfo>

namespace {

// Replies larger than this (far beyond the largest tender list) are not worth keeping memory for.
constexpr qsizetype MaxKeptReceiveBuffer = 64 * 1024 * 1024;

// The status line of a list reply: up to its first line break.
QByteArrayView firstLine(QByteArrayView body)
{
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] == '\r' || body[i] == '\n')
            return body.first(i);
    }
    return body;
}

} // namespace

ServiceClient::ServiceClient() = default;
ServiceClient::~ServiceClient() = default;

int ServiceClient::Exchange(const QByteArray &host, const QByteArray &path,
                            const QByteArray &method, const QByteArray &body)
{
    BusyCursorScope busy;
    ExchangeStatus = -1;

    HandOverChannel channel;
    SocketThread worker(*this, channel, TimeoutMs);
    const ProxySettings proxy = ProxySource ? ProxySource() : ProxySettings{};
    QString problem;
    if (!worker.PrepareRequest(proxy, host, DirectPort, path, method, body, &problem)) {
        UserMessages::Current().Error(MessageCaptions::Error, problem);
        return ExchangeStatus;
    }

    worker.ReplyText = std::move(m_receiveBuffer);
    worker.start();
    // Runs NotifyDone / NotifyFailure as the worker hands them over, and nothing else, until the
    // worker has finished.
    channel.Serve();
    worker.wait();
    // A reply that was not taken over keeps its storage for the next exchange.
    if (m_receiveBuffer.capacity() < worker.ReplyText.capacity())
        m_receiveBuffer = std::move(worker.ReplyText);
    if (m_receiveBuffer.capacity() > MaxKeptReceiveBuffer)
        m_receiveBuffer = QByteArray();
    return ExchangeStatus;
}

bool ServiceClient::SplitReply(const QByteArray &text)
{
    ReplyHeader.clear();
    ReplyBody.clear();
    const qsizetype blank = text.indexOf("\r\n\r\n");
    if (blank < 0) {
        ExchangeStatus = 0;
        return false;
    }
    ReplyHeader = text.left(blank + 2);
    ReplyBody = text.mid(blank + 4);
    ExchangeStatus = 1;
    return true;
}

bool ServiceClient::SplitReply(QByteArray &&text)
{
    const qsizetype blank = text.indexOf("\r\n\r\n");
    if (blank < 0)
        return SplitReply(std::as_const(text));
    // The body keeps the reply's storage (dropping the header in front costs nothing), and the
    // storage of the body it replaces receives the next reply.
    m_receiveBuffer = std::move(ReplyBody);
    ReplyHeader = text.left(blank + 2);
    ReplyBody = std::move(text);
    ReplyBody.remove(0, blank + 4);
    ExchangeStatus = 1;
    return true;
}

void ServiceClient::ReportConnectionFailure()
{
    UserMessages::Current().Warning(
        QStringLiteral("Bağlantı Hatası"),
        QStringLiteral("Sunucu ile iletişim kurulamıyor.\r\n\r\n"
                       "Bilgisayarınız şu anda internete bağlı değil\r\n"
                       "veya internet bağlantınızda bir sorun var."));
    ExchangeStatus = -1;
}

bool ServiceClient::ReadyToSend(bool needsSession) const
{
    if (IsBusyCursorShown())
        return false;
    if (needsSession && SessionId.isEmpty())
        return false;
    return !ProxyCheck || ProxyCheck();
}

ReplyOutcome ServiceClient::SendCommand(const QByteArray &payload, ReplyShape shape)
{
    Exchange(Endpoint.ServerHost, Endpoint.ServiceBasePath + '/' + Endpoint.ServiceScript, "POST",
             Commands::RequestBody(payload));
    if (ExchangeStatus < 0)
        return ReplyOutcome::ExchangeFailed;

    // Judged on the whole body's first two fields, without splitting all of it: fewer than two
    // fields means no "|" at all.
    const qsizetype bar = ReplyBody.indexOf('|');
    ReplyOutcome outcome = ReplyOutcome::Success;
    if (bar < 0)
        outcome = ReplyOutcome::NoReply;
    else if (QByteArrayView(ReplyBody).first(bar) != "OK")
        outcome = ReplyOutcome::Refused;

    if (outcome == ReplyOutcome::Success && shape == ReplyShape::List)
        ReplyFields = SplitFields(firstLine(ReplyBody));
    else
        ReplyFields = SplitFields(ReplyBody);
    return outcome;
}

ReplyOutcome ServiceClient::FetchCached(const QByteArray &cacheKey, const QByteArray &payload,
                                        bool *fromCache, ReplyShape shape, int recordFields)
{
    if (fromCache)
        *fromCache = false;
    // A record too short to be shown is no answer: it is neither stored nor served from a file.
    const auto tooShort = [&] {
        return shape == ReplyShape::Record && ReplyFields.size() < recordFields;
    };
    const QString fileName = ReplyCache::CacheFileName(cacheKey);
    if (QFileInfo::exists(fileName)) {
        QByteArray cached = ReadCacheFile(fileName);
        // A successful reply is never empty: an empty read is a damaged file, asked for again
        // and replaced by the next good reply, like a stored record that is too short.
        if (!cached.isEmpty()) {
            ReplyBody = std::move(cached);
            ReplyTruncated = false;
            ReplyFields = shape == ReplyShape::List ? SplitFields(firstLine(ReplyBody))
                                                    : SplitFields(ReplyBody);
            if (!tooShort()) {
                if (fromCache)
                    *fromCache = true;
                return ReplyOutcome::Success;
            }
        }
    }

    ReplyOutcome outcome = SendCommand(payload, shape);
    if (outcome == ReplyOutcome::Success && tooShort())
        outcome = ReplyOutcome::NoReply;
    // A reply cut short by the time-out is used this once but must not answer from the cache.
    if (outcome == ReplyOutcome::Success && !ReplyTruncated)
        WriteCacheFile(ReplyBody, fileName);
    return outcome;
}

void ServiceClient::ReportOutcome(ReplyOutcome outcome) const
{
    switch (outcome) {
    case ReplyOutcome::NoReply:
        UserMessages::Current().Error(MessageCaptions::Error, QStringLiteral("Yanıt alınamadı"));
        break;
    case ReplyOutcome::Refused:
        UserMessages::Current().Warning(MessageCaptions::Warning, FromWire(ReplyFields.value(1)));
        break;
    case ReplyOutcome::ExchangeFailed:
    case ReplyOutcome::Success:
        break;
    }
}
