/*
 * Sends one ICMP echo request from the constructor and looks for its reply each time isDone is
 * polled. The constructor reads the address, asks the network access in force, opens a socket,
 * draws the two numbers that mark the request and sends it. A failure on that path leaves fd_ at
 * -1 and done_ false, so isDone keeps answering false without a system call. A matching reply sets
 * the time and closes the socket. The choice of socket kinds and the list of warnings already
 * given are shared by the whole process.
 */
#include "platform/net/IcmpEcho.h"

#include <arpa/inet.h>
#include <linux/icmp.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

#include "engine/Log.h"
#include "platform/net/IpAddress.h"
#include "platform/net/NetworkAccess.h"

namespace platform::net {
namespace {

constexpr uint8_t kEchoRequestV4 = 8, kEchoReplyV4 = 0;
constexpr uint8_t kEchoRequestV6 = 128, kEchoReplyV6 = 129;
constexpr size_t kHeaderSize = 8, kPayloadSize = 16;

std::atomic<IcmpEcho::SocketKinds> socketKinds{IcmpEcho::SocketKinds::RawThenDatagram};

// The pinger is polled every frame: each cause of silence is told once.
void WarnOnce(const std::string& cause, const std::string& message) {
  static std::mutex mutex;
  static std::set<std::string> told;
  {
    std::lock_guard lock(mutex);
    // The cause is the key, not the message: "access" is told once whatever the address, while a
    // malformed address is told once for each text.
    if (!told.insert(cause).second) return;
  }
  engine::Debug::LogWarning(message);
}

// The Internet checksum: adds up big-endian 16-bit words, folds the carries back in and inverts
// the result. The words 0x0800 and 0xf900 sum to 0x10100, which folds to 0x0101 and gives 0xfefe.
uint16_t Checksum(const unsigned char* data, size_t size) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < size; i += 2) sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
  // An odd last byte counts as the high half of a word whose low half is zero.
  if (size % 2) sum += static_cast<uint32_t>(data[size - 1] << 8);
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

uint16_t Read16(const unsigned char* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

int64_t Nanoseconds(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

// Starts from the process id so that processes pinging side by side are unlikely to share numbers,
// and wraps at 16 bits, the width of the packet fields.
uint16_t NextNumber() {
  static std::atomic<uint32_t> counter{static_cast<uint32_t>(::getpid()) * 7919u};
  return static_cast<uint16_t>(counter.fetch_add(1));
}

}  // namespace

void IcmpEcho::SetSocketKinds(SocketKinds kinds) { socketKinds.store(kinds); }

IcmpEcho::IcmpEcho(const std::string& address) {
  in_addr v4;
  in6_addr v6;
  int family = 0;
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr = v4;
    std::memcpy(&to_, &to, sizeof to);
    toLength_ = sizeof to;
    family = AF_INET;
  } else if (inet_pton(AF_INET6, address.c_str(), &v6) == 1) {
    sockaddr_in6 to{};
    to.sin6_family = AF_INET6;
    to.sin6_addr = v6;
    std::memcpy(&to_, &to, sizeof to);
    toLength_ = sizeof to;
    family = AF_INET6;
  } else {
    WarnOnce("address " + address, "Ping: \"" + address + "\" is no IP address; it stays unanswered");
    return;
  }
  NetworkAccess access = CurrentNetworkAccess();
  // Decided before a socket is opened, so a ping that is out of reach sends nothing.
  if (access == NetworkAccess::Off || (access == NetworkAccess::LoopbackOnly && !IsLoopbackLiteral(address))) {
    WarnOnce("access", "Ping: " + address + " is out of reach of this run; pings out of reach stay unanswered");
    return;
  }
  if (!Open(family)) return;
  id_ = NextNumber();
  sequence_ = NextNumber();
  Send();
}

IcmpEcho::~IcmpEcho() {
  if (fd_ >= 0) ::close(fd_);
}

bool IcmpEcho::Open(int family) {
  int protocol = family == AF_INET ? static_cast<int>(IPPROTO_ICMP) : static_cast<int>(IPPROTO_ICMPV6);
  int flags = SOCK_NONBLOCK | SOCK_CLOEXEC;
  if (socketKinds.load() == SocketKinds::RawThenDatagram) fd_ = ::socket(family, SOCK_RAW | flags, protocol);
  // Settled before the datagram fallback below, because Matches depends on it to know whether an
  // IP header comes first and whether the identifier is ours.
  raw_ = fd_ >= 0;
  if (fd_ < 0) fd_ = ::socket(family, SOCK_DGRAM | flags, protocol);
  if (fd_ < 0) {
    WarnOnce("socket", std::string("Ping: this process may open no ICMP socket (") + std::strerror(errno) +
                           "); pings stay unanswered");
    return false;
  }
  // Asks the kernel to attach its receive time to each message; isDone reads it from the control
  // data.
  int on = 1;
  setsockopt(fd_, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
  // A raw socket hears every ICMP message of the host: keep only echo replies.
  if (raw_ && family == AF_INET) {
    // A set bit blocks that message type, so inverting the single bit of the echo reply lets only
    // that type through.
    icmp_filter filter{~(1u << kEchoReplyV4)};
    setsockopt(fd_, SOL_RAW, ICMP_FILTER, &filter, sizeof filter);
  } else if (raw_) {
    icmp6_filter filter;
    ICMP6_FILTER_SETBLOCKALL(&filter);
    ICMP6_FILTER_SETPASS(kEchoReplyV6, &filter);
    setsockopt(fd_, IPPROTO_ICMPV6, ICMP6_FILTER, &filter, sizeof filter);
  }
  return true;
}

void IcmpEcho::Send() {
  unsigned char packet[kHeaderSize + kPayloadSize] = {};
  packet[0] = to_.ss_family == AF_INET ? kEchoRequestV4 : kEchoRequestV6;
  // Both numbers go out high byte first, as Read16 reads them back: 0x1234 becomes 0x12, 0x34.
  packet[4] = static_cast<unsigned char>(id_ >> 8);
  packet[5] = static_cast<unsigned char>(id_);
  packet[6] = static_cast<unsigned char>(sequence_ >> 8);
  packet[7] = static_cast<unsigned char>(sequence_);
  for (size_t i = 0; i < kPayloadSize; ++i) packet[kHeaderSize + i] = static_cast<unsigned char>('a' + i);
  // The kernel sums ICMPv6 itself (it covers the addresses).
  if (to_.ss_family == AF_INET) {
    // Summed last, over the finished packet with the checksum bytes still zero, as the checksum's
    // definition requires.
    uint16_t sum = Checksum(packet, sizeof packet);
    packet[2] = static_cast<unsigned char>(sum >> 8);
    packet[3] = static_cast<unsigned char>(sum);
  }
  // Taken just before sending, on the real-time clock, because the kernel's receive stamp uses
  // that clock too.
  clock_gettime(CLOCK_REALTIME, &sent_);
  if (::sendto(fd_, packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&to_), toLength_) < 0) {
    WarnOnce("send",
             std::string("Ping: an echo could not be sent (") + std::strerror(errno) + "); such pings stay unanswered");
    ::close(fd_);
    // With the descriptor gone, sent() turns false and isDone stops asking.
    fd_ = -1;
  }
}

bool IcmpEcho::Matches(const unsigned char* data, size_t size, const sockaddr_storage& from) const {
  bool v4 = to_.ss_family == AF_INET;
  // A raw IPv4 socket gets the IP header too.
  if (raw_ && v4) {
    if (size < 20) return false;
    // The low four bits give the header length in 32-bit words: a first byte of 0x45 means 5 * 4 =
    // 20 bytes. Options make it longer, so the ICMP part has no fixed offset.
    size_t headerLength = static_cast<size_t>(data[0] & 0x0f) * 4;
    if (size < headerLength) return false;
    data += headerLength;
    size -= headerLength;
  }
  // The size is checked first, since the reads below reach up to byte 7.
  if (size < kHeaderSize || data[0] != (v4 ? kEchoReplyV4 : kEchoReplyV6)) return false;
  // A datagram socket's identifier is the kernel's; it only hears its own.
  if (raw_ && Read16(data + 4) != id_) return false;
  // The only number that tells echoes apart on a datagram socket, where the identifier is not
  // compared.
  if (Read16(data + 6) != sequence_) return false;
  if (v4) {
    sockaddr_in a, b;
    std::memcpy(&a, &from, sizeof a);
    std::memcpy(&b, &to_, sizeof b);
    return a.sin_addr.s_addr == b.sin_addr.s_addr;
  }
  sockaddr_in6 a, b;
  std::memcpy(&a, &from, sizeof a);
  std::memcpy(&b, &to_, sizeof b);
  return std::memcmp(&a.sin6_addr, &b.sin6_addr, sizeof a.sin6_addr) == 0;
}

bool IcmpEcho::isDone() {
  if (done_ || fd_ < 0) return done_;
  // The socket is asked at most once a millisecond: a frame loop running
  // faster than real time would otherwise spend a system call per echo per
  // frame. The round trip comes from the kernel's receive stamp, so a later
  // look does not lengthen it.
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Uses the monotonic clock, which setting the system time does not disturb. lastLook_ starts at
  // half the lowest value so that the first call passes and the subtraction does not overflow.
  if (Nanoseconds(now) - lastLook_ < 1'000'000) return false;
  lastLook_ = Nanoseconds(now);
  // Skips over messages that are not our reply until one matches or the socket has nothing more,
  // so foreign traffic does not delay the answer by a poll.
  for (;;) {
    unsigned char buffer[1500];
    alignas(cmsghdr) unsigned char control[256];
    sockaddr_storage from{};
    iovec io{buffer, sizeof buffer};
    // Built anew on each pass, because recvmsg overwrites the lengths with what it received.
    msghdr message{};
    message.msg_name = &from;
    message.msg_namelen = sizeof from;
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t got = ::recvmsg(fd_, &message, MSG_DONTWAIT);
    if (got < 0) return false;  // nothing yet (or an error: the echo stays unanswered)
    if (!Matches(buffer, static_cast<size_t>(got), from)) continue;
    timespec received{};
    // Stands in when the message carries no kernel stamp.
    clock_gettime(CLOCK_REALTIME, &received);
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c))
      if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS)
        std::memcpy(&received, CMSG_DATA(c), sizeof received);
    int64_t elapsed = Nanoseconds(received) - Nanoseconds(sent_);
    // Cut to whole milliseconds: 2,700,000 ns gives 2. The real-time clock can be set back between
    // the two stamps, and a negative difference then counts as 0, which keeps -1 for "not done".
    time_ = elapsed > 0 ? static_cast<int>(elapsed / 1'000'000) : 0;
    done_ = true;
    ::close(fd_);
    // Keeps the destructor from closing the descriptor again; sent() stays true through done_.
    fd_ = -1;
    return true;
  }
}

}  // namespace platform::net
