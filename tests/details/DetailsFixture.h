#pragma once

#include "ReplyCache.h"
#include "ServiceClient.h"
#include "TemporaryCurrentDir.h"
#include "WireText.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Windows-1254 bytes of a literal written in the test source.
inline QByteArray Wire(const QString &text)
{
    return ToWire(text).value();
}

// A reply body as the service writes it: "OK", an unused field, then the record.
inline QByteArray DetailBody(const QString &company, const QString &title, const QString &text)
{
    return Wire(QStringLiteral("OK|1|%1|%2|05.03.2027 14:30|150 TL|%3").arg(company, title, text));
}

inline QByteArray HttpReply(const QByteArray &body)
{
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body;
}

inline void SeedCache(const QByteArray &key, const QByteArray &body)
{
    QVERIFY(WriteCacheFile(body, ReplyCache::CacheFileName(key)) >= 0);
}

inline bool IsCached(const QByteArray &key)
{
    return QFileInfo::exists(ReplyCache::CacheFileName(key));
}

// A client that talks to a loopback port directly, never through a proxy.
inline std::unique_ptr<ServiceClient> MakeClient(quint16 port)
{
    auto client = std::make_unique<ServiceClient>();
    client->ProgramTitle = Wire(QStringLiteral("İhale Takip"));
    client->ProgramVersion = "2.0.0";
    client->Endpoint = {"127.0.0.1", "/ihaleservis", "sorgu"};
    client->DirectPort = port;
    client->TimeoutMs = 3000;
    client->ProxySource = [] { return ProxySettings{}; };
    client->ProxyCheck = [] { return true; };
    return client;
}
