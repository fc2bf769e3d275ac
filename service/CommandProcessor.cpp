/*
 * Turns a request body into a Result. HandleBody checks the form field "q" and unscrambles its
 * digits. HandlePayload splits the payload at "|", checks the version and the field count for the
 * command, and hands off to one private handler per command, which builds the reply from
 * TenderStore and SessionStore. Every path, accepted or refused, returns a Result: Body is the
 * reply, Command and Outcome say what ran and how it ended, and Note describes the request for the
 * log. Text goes out through FieldText::ToWireBytes, and list replies start with a count line and
 * end each line with CR LF.
 */
#include "CommandProcessor.h"

#include "FieldText.h"
#include "ProtocolText.h"
#include "Scrambler.h"
#include "SessionStore.h"
#include "TenderStore.h"

#include <QHash>
#include <QStringDecoder>

#include <cstdio>

#include <limits>

namespace {

using Result = CommandProcessor::Result;

// Builds a refusal whose body is the code, a bar and the encoded message. The code is also the
// Outcome, so the log and the reply always agree.
Result refuse(const QByteArray &command, const char *code, const QString &message,
              const QByteArray &note = {})
{
    return {QByteArray(code) + '|' + FieldText::ToWireBytes(message), command, code, note};
}

// Every malformed request gets the same message. Only the note, which goes to the log, says which
// check failed.
Result badRequest(const QByteArray &command, const QByteArray &note)
{
    return refuse(command, Refusal::BadRequest, u"Geçersiz istek."_qs, note);
}

// Used when SessionStore::Touch rejects the session ID given to ping, entrylist or entrydetail.
Result sessionInvalid(const QByteArray &command)
{
    return refuse(command, Refusal::SessionInvalid,
                  u"Oturumunuz sona ermiş veya geçersiz. Lütfen yeniden oturum açın."_qs);
}

// A decimal number of at most nine digits, nothing else (no sign, no blanks).
bool parseNumber(const QByteArray &field, qint64 *value)
{
    // Nine digits at most keep the value below one billion, so the int casts in parseDate and
    // sample cannot overflow. "0" and leading zeros pass; "+5", "-1" and " 5" fail.
    if (field.isEmpty() || field.size() > 9)
        return false;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return false;
    }
    *value = field.toLongLong();
    return true;
}

bool parseDate(const QByteArray &year, const QByteArray &month, const QByteArray &day, QDate *date)
{
    qint64 y = 0, m = 0, d = 0;
    if (!parseNumber(year, &y) || !parseNumber(month, &m) || !parseNumber(day, &d))
        return false;
    // Month and day get no range check here because QDate rejects them: 2024, 2, 30 gives an
    // invalid date and so false.
    if (y < 1 || y > 9999)
        return false;
    *date = QDate(int(y), int(m), int(d));
    return date->isValid();
}

// Accepts exactly 32 lowercase hexadecimal characters. An upper-case or 31-character digest is
// refused before any password check.
bool isLowerHexDigest(const QByteArray &text)
{
    if (text.size() != 32)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

QByteArray wire(const QString &text)
{
    return FieldText::ToWireBytes(text);
}

// The seven fields of a detail or sample reply.
QByteArray detailReply(const TenderStore::Tender &tender, QDate today)
{
    // Field order is OK, tender ID, institution, work, date and time, document price, notice. Date
    // and notice are rendered against today because the tender stores day offsets, not dates.
    QByteArray body = "OK|" + QByteArray::number(tender.Id);
    body += '|' + wire(tender.Institution);
    body += '|' + wire(tender.Work);
    body += '|' + wire(TenderStore::DateTimeText(today, tender.TenderDay, tender.TenderMinute));
    body += '|' + wire(TenderStore::PriceText(tender.PriceKurus));
    body += '|' + wire(TenderStore::RenderNotice(tender, today));
    return body;
}

} // namespace

CommandProcessor::CommandProcessor(TenderStore &store, SessionStore &sessions, QByteArray version)
    : Store(store), Sessions(sessions), Version(std::move(version))
{}

Result CommandProcessor::HandleBody(const QByteArray &body, const QDateTime &now)
{
    // Only the first pair starting with "q=" counts, so for "a=1&q=12&q=34" the digits are "12".
    // The command is logged as "-" because nothing has been decoded yet.
    QByteArray digits;
    bool found = false;
    for (const QByteArray &pair : body.split('&')) {
        if (pair.startsWith("q=")) {
            digits = pair.mid(2);
            found = true;
            break;
        }
    }
    if (!found)
        return badRequest("-", "no q field");
    if (digits.isEmpty())
        return badRequest("-", "empty q");
    // Anything other than the digits 0 to 9 is refused before UnscrambleText runs, so the decoder
    // only ever sees digit strings.
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return badRequest("-", "q is not digits");
    }
    bool ok = false;
    const QByteArray payload = UnscrambleText(digits, &ok);
    if (!ok)
        return badRequest("-", "q does not decode");
    return HandlePayload(payload, now);
}

Result CommandProcessor::HandlePayload(const QByteArray &payload, const QDateTime &now)
{
    // Field 0 is the client's version and field 1 the command. Both count toward the shape sizes
    // below.
    const QList<QByteArray> fields = SplitFields(payload);
    if (fields.size() < 2)
        return badRequest("-", "fewer than two fields");
    if (fields[0] != Version) {
        return refuse("-", Refusal::BadVersion,
                      u"Programınızın bu sürümü artık desteklenmiyor. Lütfen programın güncel "
                      u"sürümünü kullanın."_qs);
    }
    const QByteArray &command = fields[1];
    struct Shape
    {
        const char *Name;
        qsizetype Fields;
    };
    // The field counts include the version and the command. Login is version, "login", user name
    // and digest, so 4; catlist carries nothing more, so 2.
    static constexpr Shape shapes[] = {{"login", 4},   {"logout", 3},     {"ping", 3},
                                       {"catlist", 2}, {"entrylist", 11}, {"entrydetail", 4},
                                       {"sample", 3}};
    const Shape *shape = nullptr;
    for (const Shape &s : shapes) {
        if (command == s.Name)
            shape = &s;
    }
    // An unknown command is logged as "?" rather than as the raw text the client sent.
    if (!shape)
        return refuse("?", Refusal::UnknownCommand, u"Bilinmeyen komut."_qs);
    if (fields.size() != shape->Fields)
        return badRequest(command, QByteArray::number(fields.size()) + " fields");

    if (command == "login")
        return login(fields, now);
    if (command == "logout")
        return logout(fields);
    if (command == "ping")
        return ping(fields, now);
    if (command == "catlist")
        return catlist();
    if (command == "entrylist")
        return entrylist(fields, now);
    if (command == "entrydetail")
        return entrydetail(fields, now);
    // Reached only for "sample", since the shape table admits no other name.
    return sample(fields, now);
}

Result CommandProcessor::login(const QList<QByteArray> &fields, const QDateTime &now)
{
    bool decoded = false;
    // The user name arrives form-encoded in Windows-1254. A name that fails FormDecode is refused
    // with the same note as a bad digest.
    const QByteArray nameBytes = FieldText::FormDecode(fields[2], &decoded);
    const QByteArray &digest = fields[3];
    if (!decoded || !isLowerHexDigest(digest))
        return badRequest("login", "malformed user name or digest");
    QStringDecoder toUnicode("windows-1254");
    const QString userName = toUnicode.decode(nameBytes);
    const QByteArray note = "user " + FieldText::ToWireBytes(FieldText::SingleLine(userName));

    // An empty name is never looked up. When no subscriber matches, VerifyNothing still runs on
    // the digest, so both branches pass through PasswordHash before the shared refusal. That
    // refusal's message does not tell an unknown name from a wrong password.
    const std::optional<TenderStore::Subscriber> subscriber =
        userName.isEmpty() ? std::nullopt : Store.FindSubscriber(userName);
    bool verified = false;
    if (subscriber) {
        verified = PasswordHash::Verify(subscriber->Password, digest);
    } else {
        PasswordHash::VerifyNothing(digest);
    }
    if (!verified) {
        return refuse("login", Refusal::LoginFailed, u"Kullanıcı adı veya şifre hatalı."_qs, note);
    }
    // A subscription that ends today still lets the user in, while an invalid end date counts as
    // ended.
    if (!subscriber->SubscriptionEnd.isValid() || subscriber->SubscriptionEnd < now.date()) {
        return refuse("login", Refusal::SubscriptionEnded,
                      u"Aboneliğinizin süresi dolmuştur. Aboneliğinizi yenilemek için bizimle "
                      u"iletişime geçin."_qs,
                      note);
    }
    const QByteArray sessionId =
        Sessions.Open(subscriber->Id, subscriber->UserName, now.toMSecsSinceEpoch());
    // An empty ID from Sessions.Open means no session could be opened, and the client is told to
    // try again later.
    if (sessionId.isEmpty()) {
        return refuse("login", Refusal::Busy,
                      u"Sunucu şu anda çok yoğun. Lütfen biraz sonra yeniden deneyin."_qs, note);
    }
    // The reply is OK, session ID, keep-alive seconds and the subscription end as dd.MM.yyyy. The
    // note shows the session only through SessionStore::ForLog.
    QByteArray body = "OK|" + sessionId + '|' + QByteArray::number(Sessions.KeepAliveSeconds()) +
                      '|' + subscriber->SubscriptionEnd.toString(u"dd.MM.yyyy"_qs).toLatin1();
    return {body, "login", "OK", note + ", session " + SessionStore::ForLog(sessionId)};
}

Result CommandProcessor::logout(const QList<QByteArray> &fields)
{
    // Ending a session that has already expired is not an error: the subscriber's wish (no open
    // session) holds either way, and a refusal would leave the client unable to close it.
    const bool wasOpen = Sessions.Close(fields[2]);
    const QByteArray note = "session " + SessionStore::ForLog(fields[2]) +
                            (wasOpen ? QByteArray() : QByteArray(" (already closed)"));
    return {"OK|" + wire(u"Oturum sonlandırıldı."_qs), "logout", "OK", note};
}

Result CommandProcessor::ping(const QList<QByteArray> &fields, const QDateTime &now)
{
    // Touch both checks the session and renews it with the current time. The reply repeats the
    // keep-alive interval so the client can schedule its next ping.
    if (!Sessions.Touch(fields[2], now.toMSecsSinceEpoch()))
        return sessionInvalid("ping");
    return {"OK|" + QByteArray::number(Sessions.KeepAliveSeconds()), "ping", "OK",
            "session " + SessionStore::ForLog(fields[2])};
}

Result CommandProcessor::catlist()
{
    const QList<TenderStore::Category> &categories = Store.Categories();
    // A count line, then one line per category: ID, name, number of open tenders, description.
    QByteArray body = "OK|" + QByteArray::number(categories.size()) + "\r\n";
    for (const TenderStore::Category &c : categories) {
        body += QByteArray::number(c.Id) + '|' + wire(c.Name) + '|' +
                QByteArray::number(c.OpenTenders) + '|' + wire(c.Description) + "\r\n";
    }
    return {body, "catlist", "OK", QByteArray::number(categories.size()) + " categories"};
}

Result CommandProcessor::entrylist(const QList<QByteArray> &fields, const QDateTime &now)
{
    const QByteArray &sessionId = fields[2];
    // An empty session field means a visitor, who needs no session but gets a capped list without
    // prices. A non-empty field must still name a live session, or the whole request is refused.
    const bool visitor = sessionId.isEmpty();
    if (!visitor && !Sessions.Touch(sessionId, now.toMSecsSinceEpoch()))
        return sessionInvalid("entrylist");

    // Fields 3 to 10 hold the category, the start year, month and day, the end year, month and
    // day, and the recently-added choice from 0 to 7.
    qint64 categoryId = 0, dayLast = 0;
    QDate start, end;
    if (!parseNumber(fields[3], &categoryId) ||
        !parseDate(fields[4], fields[5], fields[6], &start) ||
        !parseDate(fields[7], fields[8], fields[9], &end) || !parseNumber(fields[10], &dayLast) ||
        dayLast > 7) {
        return badRequest("entrylist", "malformed fields");
    }
    if (!Store.HasCategory(categoryId)) {
        return refuse("entrylist", Refusal::NotFound, u"İstenen kategori bulunamadı."_qs,
                      "category " + fields[3]);
    }
    const QDate today = now.date();
    // Index 1 is "added today", index n "added in the last n days" (today included).
    const qint64 minAddedDay = dayLast == 0 ? std::numeric_limits<int>::min() : 1 - dayLast;
    const int limit = visitor ? VisitorListLimit : std::numeric_limits<int>::max();
    QList<TenderStore::Tender> tenders;
    // The store takes the range as day offsets from today, so start and end go through daysTo. A
    // false return is a store failure; an empty category simply yields zero rows.
    if (!Store.ListTenders(categoryId, today.daysTo(start), today.daysTo(end), minAddedDay, limit,
                           &tenders)) {
        return refuse("entrylist", Refusal::ServerError,
                      u"Sunucuda bir hata oluştu. Lütfen daha sonra yeniden deneyin."_qs);
    }
    static const QByteArray hiddenPrice = wire(u"Abonelere özel"_qs);
    // Long lists repeat a few dates and prices many times: each is formatted once per reply.
    QHash<int, QByteArray> dates;
    QHash<qint64, QByteArray> prices;
    QByteArray body = "OK|" + QByteArray::number(tenders.size()) + "\r\n";
    // Reserves about 120 bytes per row up front so the body is not reallocated row after row.
    body.reserve(body.size() + tenders.size() * 120);
    for (const TenderStore::Tender &t : tenders) {
        auto date = dates.find(t.TenderDay);
        if (date == dates.end()) {
            // The cached text is rendered at minute 0 and cut to its first ten bytes. Each row
            // then appends its own time after it.
            date = dates.insert(t.TenderDay,
                                wire(TenderStore::DateTimeText(today, t.TenderDay, 0)).left(10));
        }
        auto price = prices.find(t.PriceKurus);
        // No price text is built for visitors, and *price is only read on the non-visitor branch
        // below.
        if (!visitor && price == prices.end())
            price = prices.insert(t.PriceKurus, wire(TenderStore::PriceText(t.PriceKurus)));
        char time[8];
        // The modulo keeps the hour to two digits, so " HH:MM" and its terminator fit the
        // eight-byte buffer. For example, 615 minutes gives " 10:15".
        std::snprintf(time, sizeof time, " %02d:%02d", (t.TenderMinute / 60) % 100,
                      t.TenderMinute % 60);
        body += QByteArray::number(t.Id);
        body += '|';
        body += wire(t.Institution);
        body += '|';
        body += wire(t.Work);
        body += '|';
        body += *date;
        body += time;
        body += '|';
        body += visitor ? hiddenPrice : *price;
        body += "\r\n";
    }
    // For a visitor, ForLog receives the empty session field.
    const QByteArray note = "category " + fields[3] + ", " + QByteArray::number(tenders.size()) +
                            " records" + (visitor ? ", visitor" : "") + ", session " +
                            SessionStore::ForLog(sessionId);
    return {body, "entrylist", "OK", note};
}

Result CommandProcessor::entrydetail(const QList<QByteArray> &fields, const QDateTime &now)
{
    // Details always need a live session; unlike entrylist, there is no visitor path here.
    if (!Sessions.Touch(fields[2], now.toMSecsSinceEpoch()))
        return sessionInvalid("entrydetail");
    qint64 id = 0;
    if (!parseNumber(fields[3], &id))
        return badRequest("entrydetail", "malformed tender id");
    const std::optional<TenderStore::Tender> tender = Store.FindTender(id);
    if (!tender) {
        return refuse("entrydetail", Refusal::NotFound, u"İstenen ihale bulunamadı."_qs,
                      "tender " + fields[3]);
    }
    return {detailReply(*tender, now.date()), "entrydetail", "OK",
            "tender " + fields[3] + ", session " + SessionStore::ForLog(fields[2])};
}

Result CommandProcessor::sample(const QList<QByteArray> &fields, const QDateTime &now)
{
    qint64 number = 0;
    // Only sample numbers 1 to 5 pass, and no session is checked, so visitors can open samples.
    if (!parseNumber(fields[2], &number) || number < 1 || number > 5)
        return badRequest("sample", "sample number not 1-5");
    const std::optional<TenderStore::Tender> tender = Store.FindSample(int(number));
    if (!tender) {
        return refuse("sample", Refusal::NotFound, u"İstenen örnek ihale bulunamadı."_qs,
                      "sample " + fields[2]);
    }
    return {detailReply(*tender, now.date()), "sample", "OK", "sample " + fields[2]};
}
