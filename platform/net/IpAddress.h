#pragma once
#include <string_view>

struct sockaddr;

namespace platform::net {

// An IPv4 dotted quad or an IPv6 text address, nothing else (no names, no
// brackets, no ports, no surrounding blanks).
bool IsIpLiteral(std::string_view text);
// 127.0.0.0/8, ::1 and IPv4-mapped 127.x addresses.
bool IsLoopbackLiteral(std::string_view text);
bool IsLoopbackAddress(const sockaddr* address);

}  // namespace platform::net
