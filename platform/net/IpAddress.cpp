/*
 * Tells whether a text is an IP address, and whether an address, as text or as a socket structure,
 * points back to this machine. The text checks go through Readable first, then try IPv4 before
 * IPv6.
 */
#include "platform/net/IpAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>
#include <string>

namespace platform::net {
namespace {

bool IsMappedLoopback(const in6_addr& a) { return IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 127; }

// The address reader stops at a zero byte, so a text holding one is never
// handed to it: what followed would pass unseen.
bool Readable(std::string_view text) {
  return !text.empty() && text.size() <= INET6_ADDRSTRLEN && text.find('\0') == std::string_view::npos;
}

}  // namespace

bool IsIpLiteral(std::string_view text) {
  if (!Readable(text)) return false;
  std::string s(text);
  in_addr v4;
  in6_addr v6;
  return inet_pton(AF_INET, s.c_str(), &v4) == 1 || inet_pton(AF_INET6, s.c_str(), &v6) == 1;
}

bool IsLoopbackLiteral(std::string_view text) {
  if (!Readable(text)) return false;
  std::string s(text);
  in_addr v4;
  in6_addr v6;
  if (inet_pton(AF_INET, s.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  if (inet_pton(AF_INET6, s.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6) || IsMappedLoopback(v6);
  return false;
}

bool IsLoopbackAddress(const sockaddr* address) {
  if (!address) return false;
  if (address->sa_family == AF_INET) {
    sockaddr_in v4;
    std::memcpy(&v4, address, sizeof v4);
    return (ntohl(v4.sin_addr.s_addr) >> 24) == 127;
  }
  if (address->sa_family == AF_INET6) {
    sockaddr_in6 v6;
    std::memcpy(&v6, address, sizeof v6);
    return IN6_IS_ADDR_LOOPBACK(&v6.sin6_addr) || IsMappedLoopback(v6.sin6_addr);
  }
  return false;
}

}  // namespace platform::net
