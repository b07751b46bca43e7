#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "engine/DateTime.h"

namespace StandardModule::Utils {

// Asks public time services for the current UTC time: daytime servers over
// TCP, NTP servers over UDP, and the "Date" header of an HTTPS response. The
// queries block (within their time-outs) and report failure by throwing:
// they run on worker tasks, never on the frame loop.
class VxTime {
 public:
  // Three distinct servers of the list, drawn at random, in the drawn order.
  // A server that does not connect in time or whose reply the parser refuses
  // is passed over; any other failure ends the query.
  static engine::DateTime GetTimeFromNistServer(const std::vector<std::string>& servers,
                                                const InternetTimeSettings& settings = InternetTimeSettings::Current());
  // "\n59606 22-01-27 13:09:16 00 0 0  15.2 UTC(NIST) *\n" -> 2022-01-27 13:09:16 UTC.
  static engine::DateTime GetDateTimeFromNistResponse(const std::string& nistResponse);
  // The servers in list order; a name that does not resolve, a connect that
  // does not finish in time or a refused reply passes to the next; a failed
  // send or receive ends the query.
  static engine::DateTime GetTimeFromNtpServer(const std::vector<std::string>& servers,
                                               const InternetTimeSettings& settings = InternetTimeSettings::Current());
  // The transmit time stamp of a 48-byte NTP packet, counted from 1900-01-01.
  static engine::DateTime GetDateTimeFromNtpResponse(std::span<const uint8_t> ntpData);
  // The four low bytes of `x` in reverse order.
  static uint32_t SwapEndianness(uint64_t x);
  // The "Date" header of one GET of `url`.
  static engine::DateTime GetTimeFromHttp(const std::string& url,
                                          const InternetTimeSettings& settings = InternetTimeSettings::Current());
  // `size` distinct integers of [0, maxNumExclusive) in random order.
  static std::vector<int> GetUniqueRandomNumber(int maxNumExclusive, int size);
};

}  // namespace StandardModule::Utils
