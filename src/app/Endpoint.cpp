/*
 * Builds where requests are sent from stored constants: host, base path and script name.
 * HasLocalSwitch reads the mode from the command line.
 */
#include "Endpoint.h"

#include "StoredConstants.h"

ServiceEndpoint SelectEndpoint(bool localServerMode, int serverIndex)
{
    // Index 1 picks the second server, and any other value, negative ones included, picks the
    // first.
    const QByteArray server = DecodeStoredConstant(serverIndex == 1 ? StoredConstant::Server2Host
                                                                    : StoredConstant::Server1Host);
    const QByteArray dir = DecodeStoredConstant(StoredConstant::ServiceDirName);

    ServiceEndpoint endpoint;
    endpoint.ServiceScript = DecodeStoredConstant(StoredConstant::ServiceScriptName);
    if (localServerMode) {
        endpoint.ServerHost = DecodeStoredConstant(StoredConstant::LocalServerHost);
        // With server name S and directory D, local mode gives the local host and path "/S/D",
        // while normal mode gives host S and path "/D".
        endpoint.ServiceBasePath = "/" + server + "/" + dir;
    } else {
        endpoint.ServerHost = server;
        endpoint.ServiceBasePath = "/" + dir;
    }
    return endpoint;
}

bool HasLocalSwitch(const QStringList &arguments)
{
    // Starts at 1 to skip the program name. "-LOCAL" matches, but "--local" does not, because
    // mid(1) leaves "-local".
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg.startsWith(QLatin1Char('-')) &&
            arg.mid(1).compare(QLatin1String("local"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
