#pragma once

#include <QByteArray>
#include <QDate>

// Payloads of the seven service commands: "|"-joined fields, program version first, command name
// second. User-supplied fields that could carry a "|" are form-encoded or hashed before joining.
namespace Commands {

QByteArray Login(const QByteArray &version, const QByteArray &userName, const QByteArray &password);
QByteArray Logout(const QByteArray &version, const QByteArray &sessionId);
QByteArray Ping(const QByteArray &version, const QByteArray &sessionId);
QByteArray Catlist(const QByteArray &version);
QByteArray Entrylist(const QByteArray &version, const QByteArray &sessionId,
                     const QByteArray &categoryId, QDate start, QDate end, int dayLastIndex);
QByteArray Entrydetail(const QByteArray &version, const QByteArray &sessionId,
                       const QByteArray &tenderId);
QByteArray Sample(const QByteArray &version, int sampleNumber);

// The form body that carries a payload: "q=" followed by its scrambled digits.
QByteArray RequestBody(const QByteArray &payload);

} // namespace Commands
