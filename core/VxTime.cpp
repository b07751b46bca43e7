/*
 * Fetches the current UTC time from daytime, NTP or HTTP servers. Each of the two server-list
 * queries sends the raw reply to its own parser, which either builds a DateTime or throws. An
 * exception caught inside the server loop means "try the next one", while one thrown outside the
 * try blocks ends the whole query, so where a call stands relative to its try block decides how a
 * failure is handled. The HTTP query asks a single URL and has no fallback.
 */
#include "core/VxTime.h"

#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <optional>
#include <stdexcept>

#include "core/ArgumentException.h"
#include "core/utils/ExtensionMethods.h"
#include "engine/Log.h"
#include "platform/TrimWhiteSpace.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpDate.h"
#include "platform/net/NetError.h"
#include "platform/net/Socket.h"

namespace StandardModule::Utils {
namespace {

using engine::Debug::Log;
using engine::Debug::LogError;
using engine::Debug::LogWarning;

constexpr size_t kNtpPacketSize = 48;
// A daytime reply is one short line; anything far longer is no daytime server.
constexpr size_t kMaxDaytimeReply = 64 * 1024;

std::string Join(const std::vector<std::string>& names) {
  std::string joined;
  for (size_t i = 0; i < names.size(); ++i) joined += (i ? "," : "") + names[i];
  return joined;
}

// Neighbouring separators give empty pieces, and n separators give n + 1 pieces: "a  b" split at
// the blank is "a", "", "b". The daytime parser picks its fields by position and depends on this.
std::vector<std::string> SplitAll(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  // Runs one step past the last character so that the final piece, which no separator closes, is
  // stored too.
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == separator) {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return pieces;
}

// A decimal integer with optional surrounding white space and sign; a text
// that is none is a format failure, not an argument error.
int ParseInt(const std::string& text) {
  std::string digits(platform::TrimWhiteSpace(text));
  if (digits.empty()) throw std::runtime_error("Input string was not in a correct format.");
  bool negative = digits[0] == '-';
  if (digits[0] == '-' || digits[0] == '+') digits.erase(0, 1);
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    throw std::runtime_error("Input string was not in a correct format.");
  long long value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    // The limit is one above the largest int so that the digits of -2147483648 get through before
    // the sign is applied. Testing after each digit also stops long inputs before the long long
    // could overflow.
    if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
      throw std::overflow_error("Value was either too large or too small for an Int32.");
  }
  value = negative ? -value : value;
  // Only an unsigned or "+" 2147483648 can still be too large here.
  if (value > std::numeric_limits<int>::max())
    throw std::overflow_error("Value was either too large or too small for an Int32.");
  return static_cast<int>(value);
}

// The byte at offset becomes the lowest: 01 02 03 04 gives 0x04030201. The caller must make sure
// that four bytes are there.
uint32_t ReadLittleEndian(std::span<const uint8_t> data, size_t offset) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data[offset + i]) << (8 * i);
  return v;
}

}  // namespace

engine::DateTime VxTime::GetDateTimeFromNistResponse(const std::string& nistResponse) {
  if (nistResponse.empty()) throw ArgumentException("serverResponse is null or empty");
  // The line break that opens the reply stays on the first piece, which is not read. For "\n59606
  // 22-01-27 13:09:16 00 0 0 ..." piece 1 is the date, piece 2 the clock and piece 5 the health
  // digit, where anything but "0" is refused.
  std::vector<std::string> pieces = SplitAll(nistResponse, ' ');
  if (pieces.size() < 6) throw ArgumentException("serverResponse does not have enough spaces");
  if (pieces[5] != "0") throw ArgumentException("serverResponse is not healthy");
  std::vector<std::string> date = SplitAll(pieces[1], '-'), clock = SplitAll(pieces[2], ':');
  // Thrown as out_of_range and not as ArgumentException; like the format errors of ParseInt, it
  // passes the catch in GetTimeFromNistServer and ends that query.
  if (date.size() < 3 || clock.size() < 3) throw std::out_of_range("Index was outside the bounds of the array.");
  // The two-digit field may hold any number: 2000 is added in a wider type.
  long long year = ParseInt(date[0]) + 2000LL;
  int month = ParseInt(date[1]), day = ParseInt(date[2]);
  int hour = ParseInt(clock[0]), minute = ParseInt(clock[1]), second = ParseInt(clock[2]);
  // The order matters: year and month are proven in range before DaysInMonth is asked about them.
  // 24-02-29 passes, 23-02-29 is refused.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > engine::DateTime::DaysInMonth(static_cast<int>(year), month))
    throw ArgumentException("Year, Month, and Day parameters describe an un-representable DateTime.");
  // A leap second, written as 23:59:60, is refused as well.
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    throw ArgumentException("Hour, Minute, and Second parameters describe an un-representable DateTime.");
  return engine::DateTime(static_cast<int>(year), month, day, hour, minute, second, 0, engine::DateTimeKind::Utc);
}

engine::DateTime VxTime::GetTimeFromNistServer(const std::vector<std::string>& servers,
                                               const InternetTimeSettings& settings) {
  if (servers.empty()) throw ArgumentException("GetTimeFromNistServer requires at least one Nist server name");
  // The list needs at least three names: with two, GetUniqueRandomNumber throws before a
  // connection is tried.
  for (int position : GetUniqueRandomNumber(static_cast<int>(servers.size()), 3)) {
    const std::string& server = servers[static_cast<size_t>(position)];
    std::optional<platform::net::Socket> client = platform::net::ConnectTcp(
        server, static_cast<uint16_t>(settings.daytimePort), settings.daytimeConnectTimeoutMs);
    if (!client) {
      LogWarning("Server not successful: " + server);
      continue;
    }
    // A daytime server sends its line unasked and then closes the connection, so nothing is
    // written first and the read goes on to the end of the stream, bounded by the time-out and the
    // size cap.
    std::string reply = client->ReadToEnd(settings.daytimeReadTimeoutMs, kMaxDaytimeReply);
    try {
      engine::DateTime time = GetDateTimeFromNistResponse(reply);
      client->Close();
      return time;
    } catch (const ArgumentException& e) {
      Log("Pulling time from " + server + " failed: " + e.what());
      client->Close();
    }
  }
  // The message names the whole list, although no more than the three drawn servers were asked.
  throw std::runtime_error("Could not get time from any of the following Nist servers: " + Join(servers));
}

uint32_t VxTime::SwapEndianness(uint64_t x) {
  // The masks drop everything above bit 31; 0x11223344 becomes 0x44332211.
  return static_cast<uint32_t>(((x & 0x000000ff) << 24) | ((x & 0x0000ff00) << 8) | ((x & 0x00ff0000) >> 8) |
                               ((x & 0xff000000) >> 24));
}

engine::DateTime VxTime::GetDateTimeFromNtpResponse(std::span<const uint8_t> ntpData) {
  constexpr size_t kTransmitSeconds = 40, kTransmitFraction = 44;
  if (ntpData.size() < kNtpPacketSize) throw ArgumentException("ntpData is shorter than an NTP packet");
  // NTP sends its numbers with the highest byte first. Reading them low byte first and then
  // swapping restores the value on any host: 00 00 00 01 is read as 0x01000000 and swapped to 1.
  uint64_t seconds = SwapEndianness(ReadLittleEndian(ntpData, kTransmitSeconds));
  uint64_t fraction = SwapEndianness(ReadLittleEndian(ntpData, kTransmitFraction));
  // The fraction counts units of 1/2^32 second, so multiplying by 1000 and shifting right by 32
  // gives whole milliseconds, rounded down: 0x80000000 gives 500. Both products need the 64-bit
  // type.
  uint64_t milliseconds = seconds * 1000 + ((fraction * 1000) >> 32);
  engine::DateTime epoch(1900, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
  return epoch.AddTicks(static_cast<int64_t>(milliseconds) * engine::TimeSpan::TicksPerMillisecond);
}

engine::DateTime VxTime::GetTimeFromNtpServer(const std::vector<std::string>& servers,
                                              const InternetTimeSettings& settings) {
  if (servers.empty()) throw ArgumentException("GetTimeFromNtpServer requires at least one NTP server name");
  for (const std::string& server : servers) {
    // Declared inside the loop so that each server gets a zeroed request. The same buffer then
    // takes the reply, overwriting what was sent.
    std::array<uint8_t, kNtpPacketSize> ntpData{};
    ntpData[0] = 0x1B;  // leap indicator 0, version 3, mode 3 (client)
    std::vector<platform::net::Endpoint> addresses;
    try {
      addresses = platform::net::Resolve(server, static_cast<uint16_t>(settings.ntpPort), SOCK_DGRAM);
    } catch (const platform::net::NetError& e) {
      LogError("Failed to get host entry for " + server + ": " + e.what());
      continue;
    }
    // Stands outside the try block above, so an empty address list ends the query, unlike a failed
    // lookup, which moves on to the next server.
    if (addresses.empty()) throw platform::net::NetError("No address associated with hostname (" + server + ")");
    platform::net::Socket socket = platform::net::Socket::DualMode(platform::net::Socket::Kind::Udp);
    // Set before the exchange because UDP does not report a lost packet; the receive below needs a
    // limit on its wait.
    socket.SetTimeouts(settings.ntpSocketTimeoutMs, settings.ntpSocketTimeoutMs);
    if (!socket.Connect(addresses.front(), settings.ntpConnectTimeoutMs)) {
      LogError("Pulling time from NTP server " + server + " failed!");
      continue;
    }
    socket.Send(ntpData.data(), ntpData.size());
    socket.Receive(ntpData.data(), ntpData.size());
    // Covers the parsing alone; an exception from Send or Receive above leaves the function.
    try {
      engine::DateTime time = GetDateTimeFromNtpResponse(ntpData);
      socket.Close();
      return time;
    } catch (const std::exception& e) {
      Log("Pulling time from NTP server " + server + " failed: " + e.what());
    }
  }
  throw std::runtime_error("Could not get time from any of the following NTP servers: " + Join(servers));
}

engine::DateTime VxTime::GetTimeFromHttp(const std::string& url, const InternetTimeSettings& settings) {
  platform::net::HttpRequest request;
  request.url = url;
  // One setting limits both the connect and the request.
  request.timeoutMs = request.connectTimeoutMs = settings.httpTimeoutMs;
  request.userAgent = settings.httpUserAgent;
  request.headers = {{"Content-Type", "text/html; charset=UTF-8"}};
  platform::net::HttpResponse response = platform::net::HttpClient::Send(request);
  // Statuses below 400 go on, whatever they are, since only the Date header matters and the body
  // is not looked at.
  if (response.status >= 400)
    throw platform::net::HttpError("The remote server returned an error: " + response.statusLine);
  std::optional<std::string> date = response.Header("Date");
  if (!date) throw std::runtime_error("The response of " + url + " has no Date header");
  std::optional<engine::DateTime> time = platform::net::ParseHttpDate(*date);
  if (!time) throw std::runtime_error("String '" + *date + "' was not recognized as a valid DateTime.");
  return *time;
}

std::vector<int> VxTime::GetUniqueRandomNumber(int maxNumExclusive, int size) {
  // Without this check the loop below would never end: two possible values cannot fill three
  // distinct places.
  if (maxNumExclusive < size)
    throw ArgumentException("maxNumExclusive (" + std::to_string(maxNumExclusive) +
                            ") must not be smaller than size (" + std::to_string(size) + ")");
  std::vector<int> numbers;
  while (static_cast<int>(numbers.size()) < size) {
    // A repeated draw is thrown away and drawn again, so the order of first appearance stays: 4,
    // 1, 4, 2 gives 4, 1, 2. A size of zero or less draws nothing.
    int draw = ExtensionMethods::Range(engine::Random::Generator(), 0, maxNumExclusive);
    if (std::find(numbers.begin(), numbers.end(), draw) == numbers.end()) numbers.push_back(draw);
  }
  return numbers;
}

}  // namespace StandardModule::Utils
