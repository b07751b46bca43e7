/*
 * Holds one process-wide setting for how far the network may be used, and turns a host down by
 * throwing when the setting forbids it.
 */
#include "platform/net/NetworkAccess.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

#include "platform/net/IpAddress.h"
#include "platform/net/NetError.h"

namespace platform::net {

NetworkAccess DefaultNetworkAccess() {
  const char* value = std::getenv("DOREDAZI_NETWORK");
  std::string_view v = value ? value : "";
  if (v == "loopback") return NetworkAccess::LoopbackOnly;
  if (v == "off") return NetworkAccess::Off;
  return NetworkAccess::Open;
}

namespace {

std::atomic<NetworkAccess>& Access() {
  // The environment is read once, on first use; later changes to the variable have no effect, only
  // SetNetworkAccess does.
  static std::atomic<NetworkAccess> access{DefaultNetworkAccess()};
  return access;
}

}  // namespace

NetworkAccess CurrentNetworkAccess() { return Access().load(); }

void SetNetworkAccess(NetworkAccess access) { Access().store(access); }

void CheckReachable(const std::string& host) {
  switch (CurrentNetworkAccess()) {
    case NetworkAccess::Open:
      return;
    case NetworkAccess::Off:
      throw NetError("Network is unreachable (the network is switched off): " + host);
    case NetworkAccess::LoopbackOnly:
      // The name must match exactly, and a literal must come without port or brackets: "::1"
      // passes, "[::1]:80" does not.
      if (host == "localhost" || IsLoopbackLiteral(host)) return;
      throw NetError("Network is unreachable (only this machine may be reached): " + host);
  }
}

}  // namespace platform::net
