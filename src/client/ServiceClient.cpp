// Placeholder so the tree links; the real exchange code replaces it.
#include "ServiceClient.h"

ServiceClient::ServiceClient() = default;
ServiceClient::~ServiceClient() = default;
