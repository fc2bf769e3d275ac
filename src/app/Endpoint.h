#pragma once

#include "ServiceClient.h"

#include <QStringList>

// Where requests go for a server choice: in normal mode the chosen server itself; in local mode
// every request goes to the local host and the chosen server's name becomes the first path
// segment. An index other than 0 and 1 counts as 0.
ServiceEndpoint SelectEndpoint(bool localServerMode, int serverIndex);

// True when an argument after the program name is "-" followed by "local" in any letter case.
// "/local" and a bare "local" do not count.
bool HasLocalSwitch(const QStringList &arguments);
