/*
 * Finds the country in two chained requests: the first yields the device's public address, which
 * is checked and built into the second's URL. The outcome lands in CountryCode, as a code or as
 * "Error", so code that polls it sees a value on failure too. Both waits suspend the coroutine
 * instead of blocking the thread.
 */
#include "core/Geoloc.h"

#include "engine/Log.h"
#include "engine/Task.h"
#include "platform/TrimWhiteSpace.h"
#include "platform/net/HttpClient.h"
#include "platform/net/IpAddress.h"

namespace StandardModules::Scripts {
namespace {

using engine::Debug::Log;
using engine::Debug::LogError;
using engine::Debug::LogWarning;
using platform::net::HttpResponse;
using platform::net::RequestError;

engine::TaskPtr<HttpResponse> Get(const std::string& url, int timeoutMs, const engine::CancellationToken& cancel) {
  platform::net::HttpRequest request;
  request.url = url;
  // One limit serves both for connecting and for the whole request.
  request.timeoutMs = request.connectTimeoutMs = timeoutMs;
  return platform::net::HttpClient::SendAsync(std::move(request), cancel);
}

// Ends a lookup that failed after the echo request itself succeeded.
void GiveUp(const std::string& why) {
  LogWarning(why);
  LogWarning("Error getting country code from IP, setting CountryCode to 'Error'");
  Geoloc::CountryCode = "Error";
}

}  // namespace

IpCountrySettings IpCountrySettings::Read(const nlohmann::json& section) {
  IpCountrySettings s;
  platform::ReadSetting(section, "echoUrl", s.echoUrl);
  platform::ReadSetting(section, "infoUrl", s.infoUrl);
  platform::ReadSetting(section, "echoTimeoutMs", s.echoTimeoutMs);
  platform::ReadSetting(section, "infoTimeoutMs", s.infoTimeoutMs);
  return s;
}

engine::Coroutine Geoloc::SetCountry() {
  // Held by value across both waits, so the two requests use the same settings.
  const IpCountrySettings settings = IpCountrySettings::Current();
  engine::CancelOnExit requests;  // the requests die with the step
  Log("Getting country code from IP..");
  engine::TaskPtr<HttpResponse> echo = Get(settings.echoUrl, settings.echoTimeoutMs, requests.source.Token());
  co_await engine::WaitFor(std::static_pointer_cast<engine::Task>(echo));
  // Result() is read only after this check finds no error.
  if (std::string error = RequestError(*echo); !error.empty()) {
    LogError(error);
    CountryCode = "Error";
    co_return;
  }
  // The answer goes into the next address: it must be an address and nothing else.
  const std::string address = std::string(platform::TrimWhiteSpace(echo->Result().body));
  if (!platform::net::IsIpLiteral(address)) {
    // The quoted answer is cut to 64 characters, so a whole web page does not end up in the log.
    GiveUp("The IP echo answered no IP address: \"" + address.substr(0, 64) + "\"");
    co_return;
  }
  LogWarning(address);
  engine::TaskPtr<HttpResponse> info =
      Get(settings.infoUrl + "/" + address + "/country", settings.infoTimeoutMs, requests.source.Token());
  co_await engine::WaitFor(std::static_pointer_cast<engine::Task>(info));
  if (std::string error = RequestError(*info); !error.empty()) {
    GiveUp(error);
    co_return;
  }
  // A plain-text answer may end in a line break, which would spoil comparisons with the code.
  CountryCode = std::string(platform::TrimWhiteSpace(info->Result().body));
  Log("Found country code: " + *CountryCode);
}

}  // namespace StandardModules::Scripts
