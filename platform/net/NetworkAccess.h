#pragma once
#include <string>

namespace platform::net {

// How far the process may reach: everywhere; only this machine (tests and CI,
// so that nothing leaves it, not even a name lookup); nowhere (an offline run).
enum class NetworkAccess { Open, LoopbackOnly, Off };

// DOREDAZI_NETWORK: "open", "loopback" or "off"; Open when unset.
NetworkAccess DefaultNetworkAccess();
// The default until SetNetworkAccess changes it.
NetworkAccess CurrentNetworkAccess();
void SetNetworkAccess(NetworkAccess access);

// Throws NetError when the access in force keeps `host` (a name or an address
// literal) out of reach; under LoopbackOnly only "localhost" and loopback
// literals pass, before any name is looked up.
void CheckReachable(const std::string& host);

}  // namespace platform::net
