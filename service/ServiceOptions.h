#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>

// The command line of ihale-servis.
struct ServiceOptions
{
    quint16 Port = 8780;
    QHostAddress Bind{QHostAddress::LocalHost};
    QString DataDir;
    QString DemoUser = QStringLiteral("demo");
    QString DemoPassword = QStringLiteral("demo");
    int KeepAliveSeconds = 300;
    int LargeCategory = -1; // -1: leave the benchmark category as it is
    int RequestTimeoutSeconds = 10;

    // Parses arguments (argv[0] first). On --help fills *helpText and returns true with *exitNow;
    // on an error returns false with *error.
    static bool Parse(const QStringList &arguments, ServiceOptions *options, bool *exitNow,
                      QString *helpText, QString *error);
};
