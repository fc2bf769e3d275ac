/*
 * Builds each service command's payload by joining the program version, the command name and the
 * fields with "|". It also wraps a payload into the form body that is posted. Apart from the user
 * name and password, fields are joined as given, so a "|" inside one would split it into two
 * fields.
 */
#include "Commands.h"

#include "ProtocolText.h"
#include "Scrambler.h"

namespace Commands {
namespace {

// For example, version "1.0", command "ping" and fields {"abc"} give "1.0|ping|abc". An empty
// field list gives "1.0|catlist", with no trailing bar.
QByteArray join(const QByteArray &version, const char *command,
                std::initializer_list<QByteArray> fields)
{
    QByteArray payload = version + '|' + command;
    for (const QByteArray &field : fields)
        payload += '|' + field;
    return payload;
}

QByteArray number(int value)
{
    return QByteArray::number(value);
}

// Years travel as four digits, like the "yyyy" date pattern.
QByteArray year(QDate date)
{
    // Years below 1000 are zero-padded, so 987 becomes "0987". Months and days are sent unpadded,
    // so 5 March sends "3" and "5".
    return QByteArray::number(date.year()).rightJustified(4, '0');
}

} // namespace

QByteArray Login(const QByteArray &version, const QByteArray &userName, const QByteArray &password)
{
    // The user name is form-encoded, and the password is sent only as its MD5 hex digest.
    return join(version, "login", {FormEncode(userName), MD5Hex(password)});
}

QByteArray Logout(const QByteArray &version, const QByteArray &sessionId)
{
    return join(version, "logout", {sessionId});
}

QByteArray Ping(const QByteArray &version, const QByteArray &sessionId)
{
    return join(version, "ping", {sessionId});
}

QByteArray Catlist(const QByteArray &version)
{
    return join(version, "catlist", {});
}

QByteArray Entrylist(const QByteArray &version, const QByteArray &sessionId,
                     const QByteArray &categoryId, QDate start, QDate end, int dayLastIndex)
{
    // Each date goes out as three separate fields (year, month, day), the start date before the
    // end date, followed by the day index.
    return join(version, "entrylist",
                {sessionId, categoryId, year(start), number(start.month()), number(start.day()),
                 year(end), number(end.month()), number(end.day()), number(dayLastIndex)});
}

QByteArray Entrydetail(const QByteArray &version, const QByteArray &sessionId,
                       const QByteArray &tenderId)
{
    return join(version, "entrydetail", {sessionId, tenderId});
}

QByteArray Sample(const QByteArray &version, int sampleNumber)
{
    return join(version, "sample", {number(sampleNumber)});
}

QByteArray RequestBody(const QByteArray &payload)
{
    // The scrambled payload follows the "q=" form key unchanged.
    return "q=" + ScramblePayload(payload);
}

} // namespace Commands
