#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// The project's reference service (ihale-servis) as a test peer: started on a free loopback port
// with a fresh data directory and the demo subscriber, stopped when the object goes away. The
// service's request log is kept in a file of the data directory; log() reads it, e.g. to show it
// when a test fails.
class ReferenceService
{
public:
    struct Options
    {
        int keepAliveSeconds = 300;
        int requestTimeoutSeconds = 10;
        int largeCategory = -1; // tenders in the benchmark category; -1 none
        QStringList extraArguments;
    };

    static constexpr const char *DemoUser = "demo";
    static constexpr const char *DemoPassword = "demo";

    ReferenceService();
    explicit ReferenceService(const Options &options);
    ~ReferenceService();
    ReferenceService(const ReferenceService &) = delete;
    ReferenceService &operator=(const ReferenceService &) = delete;

    // True once the service accepts connections; otherwise errorString() says why.
    bool isRunning() const { return m_port != 0; }
    QString errorString() const { return m_error; }

    quint16 port() const { return m_port; }
    QString dataDir() const;
    QByteArray log() const;

    // Path of the built ihale-servis.
    static QString executablePath();

private:
    void start(const Options &options);

    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};
