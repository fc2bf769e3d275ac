// ihale-servis: the reference tender service. Speaks the client's protocol over HTTP/1.0 on one
// port, with its data in SQLite under --data-dir.
#include "CommandProcessor.h"
#include "FieldText.h"
#include "HttpServer.h"
#include "ProtocolText.h"
#include "ServiceOptions.h"
#include "SessionStore.h"
#include "StoredConstants.h"
#include "TenderStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace {

void logLine(const QByteArray &line)
{
    // Local time to the millisecond. Each line is flushed at once, so it reaches the log even if
    // the process is then killed.
    const QByteArray stamp =
        QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz"_qs).toLatin1();
    std::fprintf(stderr, "%s %s\n", stamp.constData(), line.constData());
    std::fflush(stderr);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"ihale-servis"_qs);

    ServiceOptions options;
    bool exitNow = false;
    QString helpText, error;
    // Exit code 2 means bad arguments, 0 means help was printed, and 1 means a startup step below
    // failed.
    if (!ServiceOptions::Parse(QCoreApplication::arguments(), &options, &exitNow, &helpText,
                               &error)) {
        std::fprintf(stderr, "ihale-servis: %s\n%s\n", error.toLocal8Bit().constData(),
                     "Seçenekler için: ihale-servis --help");
        return 2;
    }
    if (exitNow) {
        std::fputs(helpText.toLocal8Bit().constData(), stdout);
        return 0;
    }

    QElapsedTimer startUp;
    startUp.start();
    TenderStore store;
    // The order matters: the store must be open before the demo subscriber is written, and the
    // benchmark category is built only when LargeCategory is 0 or more. The demo password is
    // turned into wire bytes and then into MD5 hex, the form SetDemoSubscriber takes. Any failure
    // stops startup with the shared error text.
    if (!store.Open(options.DataDir, &error) ||
        !store.SetDemoSubscriber(options.DemoUser,
                                 MD5Hex(FieldText::ToWireBytes(options.DemoPassword)), &error) ||
        (options.LargeCategory >= 0 && !store.EnsureLargeCategory(options.LargeCategory, &error))) {
        logLine("başlatılamadı: " + error.toUtf8());
        return 1;
    }

    SessionStore sessions(options.KeepAliveSeconds);
    CommandProcessor processor(store, sessions,
                               DecodeStoredConstant(StoredConstant::ProgramVersion));
    HttpLimits limits;
    // Both timeouts come from the one option, so 10 seconds gives 10000 ms for the headers and
    // 10000 ms for the body.
    limits.HeaderTimeoutMs = options.RequestTimeoutSeconds * 1000;
    limits.BodyTimeoutMs = options.RequestTimeoutSeconds * 1000;
    HttpServer server(
        limits,
        [&processor](const QByteArray &body) {
            // Each body is handled with the time at which it arrived, so session expiry and day
            // offsets are measured from that moment.
            const CommandProcessor::Result r =
                processor.HandleBody(body, QDateTime::currentDateTime());
            return HttpReply{r.Body, r.Command, r.Outcome, r.Note};
        },
        logLine);
    if (!server.Listen(options.Bind, options.Port)) {
        logLine("dinlenemiyor: " + options.Bind.toString().toUtf8() + ':' +
                QByteArray::number(options.Port) + ": " + server.ErrorString().toUtf8());
        return 1;
    }

    QTimer sweep;
    // The minute sweep removes sessions that nobody touches again. Without it they would stay
    // until an Open found the store full.
    QObject::connect(&sweep, &QTimer::timeout,
                     [&sessions] { sessions.DropExpired(QDateTime::currentMSecsSinceEpoch()); });
    sweep.start(60 * 1000);

    logLine("veri dizini " + options.DataDir.toUtf8() + ", " +
            QByteArray::number(store.Categories().size()) + " kategori, deneme abonesi '" +
            options.DemoUser.toUtf8() + "', hazırlık " + QByteArray::number(startUp.elapsed()) +
            " ms");
    logLine("listening on " + options.Bind.toString().toUtf8() + ':' +
            QByteArray::number(server.Port()));
    return app.exec();
}
