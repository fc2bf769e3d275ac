/*
 * Runs the reference service as a child process for a test and waits until it can be used. Both
 * constructors call start, which launches the service on port 0 on loopback, reads the port it
 * chose from its log file, then checks with a TCP connection. Any failure stores a reason in
 * m_error and leaves m_port at 0, which is what isRunning reports; m_port is set only after every
 * step succeeded. The destructor first asks the process to end and kills it after five seconds.
 */
#include "ReferenceService.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>

namespace {

// The log file lies directly in the temporary directory, beside the data directory.
QString logPath(const QTemporaryDir &dir)
{
    return dir.filePath(QStringLiteral("service.log"));
}

} // namespace

ReferenceService::ReferenceService() : ReferenceService(Options{}) {}

ReferenceService::ReferenceService(const Options &options)
{
    start(options);
}

// terminate asks for an orderly end; kill follows only if the service has not ended within five
// seconds.
ReferenceService::~ReferenceService()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

QString ReferenceService::executablePath()
{
    return QStringLiteral(IHALE_SERVIS_PATH);
}

QString ReferenceService::dataDir() const
{
    return m_dir.filePath(QStringLiteral("data"));
}

QByteArray ReferenceService::log() const
{
    QFile file(logPath(m_dir));
    // Gives an empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ReferenceService::start(const Options &options)
{
    // Without a temporary directory nothing is started and m_port stays 0.
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary directory");
        return;
    }
    // Port 0: the service takes a free port itself and names it in its log, so two tests never
    // race for the same port.
    QStringList arguments = {QStringLiteral("--port"),
                             QStringLiteral("0"),
                             QStringLiteral("--bind"),
                             QStringLiteral("127.0.0.1"),
                             QStringLiteral("--data-dir"),
                             dataDir(),
                             QStringLiteral("--demo-user"),
                             QString::fromLatin1(DemoUser),
                             QStringLiteral("--demo-password"),
                             QString::fromLatin1(DemoPassword),
                             QStringLiteral("--keepalive"),
                             QString::number(options.keepAliveSeconds),
                             QStringLiteral("--request-timeout"),
                             QString::number(options.requestTimeoutSeconds)};
    // The default of -1 leaves the option out entirely.
    if (options.largeCategory >= 0)
        arguments << QStringLiteral("--large-category") << QString::number(options.largeCategory);
    // Extra arguments come last, after all fixed options.
    arguments << options.extraArguments;

    // The log goes to a file, not a pipe: a pipe nobody drains (the test thread may be blocked in
    // an exchange) would stall the service once it filled.
    m_process.setStandardErrorFile(logPath(m_dir));
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start(executablePath(), arguments);
    if (!m_process.waitForStarted(10000)) {
        m_error = QStringLiteral("ihale-servis did not start: ") + m_process.errorString();
        return;
    }

    static const QRegularExpression listening(QStringLiteral("listening on [^\\s]*:(\\d+)"));
    const QDeadlineTimer deadline(30000);
    quint16 port = 0;
    // The whole log is read again on each pass; waitForFinished(50) both paces the loop and
    // notices a service that ended early.
    while (!deadline.hasExpired()) {
        const QRegularExpressionMatch match = listening.match(QString::fromUtf8(log()));
        if (match.hasMatch()) {
            port = quint16(match.captured(1).toUInt());
            break;
        }
        if (m_process.waitForFinished(50)) {
            m_error = QStringLiteral("ihale-servis ended at start:\n") + QString::fromUtf8(log());
            return;
        }
    }
    // Still 0 here only when the 30 second deadline ran out without the line.
    if (port == 0) {
        m_error = QStringLiteral("ihale-servis did not start listening in time");
        return;
    }
    // It listens before it logs the line, so this connects at once; checked all the same.
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!probe.waitForConnected(5000)) {
        m_error =
            QStringLiteral("ihale-servis does not accept connections: ") + probe.errorString();
        return;
    }
    // abort drops the probe at once; it only had to show that connections are accepted.
    probe.abort();
    m_port = port;
}
