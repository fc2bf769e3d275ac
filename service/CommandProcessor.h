#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>

class SessionStore;
class TenderStore;

// Turns one request body into its reply body: decodes the scrambled payload, checks version and
// shape, runs the command against the store and the sessions, and writes the reply in the layout
// the client reads (Windows-1254, CR LF between lines). Every failure becomes a refusal
// "<code>|<message>", never an exception or a crash.
class CommandProcessor
{
public:
    struct Result
    {
        QByteArray Body;
        QByteArray Command; // for the log: the command name, or "-" when none could be read
        QByteArray Outcome; // "OK" or the refusal code
        QByteArray Note;    // for the log: what the request was about, never a secret
    };

    // A visitor (no session) sees at most this many tenders per list, prices not shown.
    static constexpr int VisitorListLimit = 50;

    CommandProcessor(TenderStore &store, SessionStore &sessions, QByteArray version);

    // body: the form body of the POST ("q=" + digits).
    Result HandleBody(const QByteArray &body, const QDateTime &now);
    // payload: the plain "|"-joined command.
    Result HandlePayload(const QByteArray &payload, const QDateTime &now);

private:
    Result login(const QList<QByteArray> &fields, const QDateTime &now);
    Result logout(const QList<QByteArray> &fields);
    Result ping(const QList<QByteArray> &fields, const QDateTime &now);
    Result catlist();
    Result entrylist(const QList<QByteArray> &fields, const QDateTime &now);
    Result entrydetail(const QList<QByteArray> &fields, const QDateTime &now);
    Result sample(const QList<QByteArray> &fields, const QDateTime &now);

    TenderStore &Store;
    SessionStore &Sessions;
    QByteArray Version;
};

// Refusal codes, field 0 of a refused reply.
namespace Refusal {
inline constexpr const char *BadRequest = "HATALI_ISTEK";
inline constexpr const char *BadVersion = "SURUM_HATASI";
inline constexpr const char *UnknownCommand = "BILINMEYEN_KOMUT";
inline constexpr const char *LoginFailed = "GIRIS_HATASI";
inline constexpr const char *SubscriptionEnded = "ABONELIK_BITTI";
inline constexpr const char *SessionInvalid = "OTURUM_GECERSIZ";
inline constexpr const char *NotFound = "BULUNAMADI";
inline constexpr const char *Busy = "SUNUCU_MESGUL";
inline constexpr const char *ServerError = "SUNUCU_HATASI";
} // namespace Refusal
