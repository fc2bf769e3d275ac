/*
 * Turns the command line into ServiceOptions, checking each value and reporting the first problem
 * as a message in error. A true return with exitNow set means help was asked for and helpText
 * holds it; true otherwise means options is filled, and false means error holds the reason.
 * Numbers go through parseInt, which accepts only whole numbers within an inclusive range.
 */
#include "ServiceOptions.h"

#include <QCommandLineParser>
#include <QDir>

namespace {

bool parseInt(const QString &text, int minimum, int maximum, int *value)
{
    bool ok = false;
    const int parsed = text.toInt(&ok);
    // On failure *value is left untouched, so the field keeps what it held.
    if (!ok || parsed < minimum || parsed > maximum)
        return false;
    *value = parsed;
    return true;
}

} // namespace

bool ServiceOptions::Parse(const QStringList &arguments, ServiceOptions *options, bool *exitNow,
                           QString *helpText, QString *error)
{
    *exitNow = false;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"İhale servisi: ihale bilgi servisinin protokolünü konuşan başvuru sunucusu."_qs);
    const QCommandLineOption help({u"h"_qs, u"help"_qs}, u"Bu yardımı gösterir."_qs);
    const QCommandLineOption port(u"port"_qs,
                                  u"Dinlenecek TCP portu (varsayılan 8780; 0: boş bir port)."_qs,
                                  u"port"_qs, u"8780"_qs);
    const QCommandLineOption bind(u"bind"_qs, u"Dinlenecek adres (varsayılan 127.0.0.1)."_qs,
                                  u"adres"_qs, u"127.0.0.1"_qs);
    const QCommandLineOption dataDir(
        u"data-dir"_qs,
        u"SQLite veritabanının dizini; ilk başlatmada oluşturulur ve örnek verilerle doldurulur "
        u"(varsayılan: ./ihale-servis-veri)."_qs,
        u"dizin"_qs, u"ihale-servis-veri"_qs);
    const QCommandLineOption demoUser(u"demo-user"_qs,
                                      u"Deneme abonesinin kullanıcı adı (varsayılan demo)."_qs,
                                      u"ad"_qs, u"demo"_qs);
    const QCommandLineOption demoPassword(u"demo-password"_qs,
                                          u"Deneme abonesinin şifresi (varsayılan demo)."_qs,
                                          u"şifre"_qs, u"demo"_qs);
    const QCommandLineOption keepAlive(
        u"keepalive"_qs,
        u"Oturumun canlı tutma (ping) süresi, saniye (varsayılan 300). Bu sürenin iki katı "
        u"boyunca istek gelmeyen oturum sona erer."_qs,
        u"saniye"_qs, u"300"_qs);
    const QCommandLineOption large(
        u"large-category"_qs,
        u"Ölçümler için N ihalelik büyük bir kategori (kimlik 900) oluşturur; günde 100 ihale, "
        u"bugünden başlayarak (örnek: 100000)."_qs,
        u"N"_qs);
    const QCommandLineOption timeout(
        u"request-timeout"_qs,
        u"İsteğin başlığı ve gövdesi için ayrı ayrı bekleme süresi, saniye (varsayılan 10)."_qs,
        u"saniye"_qs, u"10"_qs);
    parser.addOptions(
        {help, port, bind, dataDir, demoUser, demoPassword, keepAlive, large, timeout});
    // Unknown options and options missing their value end up here.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return false;
    }
    // Help wins over everything else, so no other value is checked.
    if (parser.isSet(help)) {
        *helpText = parser.helpText();
        *exitNow = true;
        return true;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *error = u"Beklenmeyen bağımsız değişken: "_qs + parser.positionalArguments().first();
        return false;
    }
    int value = 0;
    // Port 0 lets listen pick a free port, which the server's Port reports afterwards.
    if (!parseInt(parser.value(port), 0, 65535, &value)) {
        *error = u"Geçersiz port: "_qs + parser.value(port);
        return false;
    }
    options->Port = quint16(value);
    // setAddress takes only a literal IPv4 or IPv6 address, not a host name.
    if (!options->Bind.setAddress(parser.value(bind))) {
        *error = u"Geçersiz adres: "_qs + parser.value(bind);
        return false;
    }
    // A relative path resolves against the current working directory at start-up.
    options->DataDir = QDir(parser.value(dataDir)).absolutePath();
    // Trimmed first, so a value made only of blanks counts as empty.
    options->DemoUser = parser.value(demoUser).trimmed();
    options->DemoPassword = parser.value(demoPassword).trimmed();
    if (options->DemoUser.isEmpty() || options->DemoPassword.isEmpty()) {
        *error = u"Deneme abonesinin adı ve şifresi boş olamaz."_qs;
        return false;
    }
    if (!parseInt(parser.value(keepAlive), 1, 86400, &options->KeepAliveSeconds)) {
        *error = u"Geçersiz canlı tutma süresi: "_qs + parser.value(keepAlive);
        return false;
    }
    // Optional: when not given, LargeCategory keeps whatever value options already holds; 0 is
    // accepted.
    if (parser.isSet(large) &&
        !parseInt(parser.value(large), 0, 10'000'000, &options->LargeCategory)) {
        *error = u"Geçersiz ihale sayısı: "_qs + parser.value(large);
        return false;
    }
    // Seconds, bounded to one hour.
    if (!parseInt(parser.value(timeout), 1, 3600, &options->RequestTimeoutSeconds)) {
        *error = u"Geçersiz bekleme süresi: "_qs + parser.value(timeout);
        return false;
    }
    return true;
}
