#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Task.h"
#include "platform/SettingsFile.h"
#include "platform/net/NetError.h"

namespace platform::net {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";  // "GET", "POST", ...
  std::string url;             // http:// or https://
  HttpHeaders headers;         // sent as given, after the User-Agent
  std::string body;            // sent when not empty
  int connectTimeoutMs = 0;    // 0: the settings' value
  int timeoutMs = 0;           // the whole request; 0: the settings' value
  std::string userAgent;       // empty: the settings' value
};

struct HttpResponse {
  long status = 0;
  std::string statusLine;  // "HTTP/1.1 404 Not Found"
  HttpHeaders headers;     // of the last response when redirects were followed
  std::string body;

  bool IsSuccess() const { return status >= 200 && status < 300; }
  // The first header of that name, compared without case.
  std::optional<std::string> Header(std::string_view name) const;
  // One header line as it arrives: a status line starts a new response (after
  // a redirect or an interim one), "Name: value" adds a header, anything else
  // is passed over.
  void ReadHeaderLine(std::string_view line);
};

// The request got no response: the name did not resolve, the connection or
// the TLS handshake failed (a certificate that does not verify included), the
// time ran out, or the network access in force keeps the host out of reach.
struct HttpError : NetError {
  using NetError::NetError;
};

// What every request takes from the settings file, section "http".
struct HttpSettings : SettingsSection<HttpSettings> {
  static constexpr const char* kSection = "http";
  std::string userAgent = "Doredazi";
  // A certificate file trusted in place of the system's store (tests trust
  // their own certificate); empty: the system's store.
  std::string caFile;
  int connectTimeoutMs = 10000;
  int timeoutMs = 30000;
  size_t maxBodyBytes = 8u << 20;

  static HttpSettings Read(const nlohmann::json& section);
};

// The one HTTP client, over libcurl. Certificates are always verified, redirects
// are followed (at most 5, http and https only). An HTTP error status is a
// response, not a failure.
class HttpClient {
 public:
  // Blocking: for worker threads, never the frame loop. Throws HttpError, or
  // OperationCanceledException once the token is cancelled.
  static HttpResponse Send(const HttpRequest& request, const engine::CancellationToken& cancel = {});
  // On the engine's task pool; the task faults with HttpError or ends cancelled.
  static engine::TaskPtr<HttpResponse> SendAsync(HttpRequest request, engine::CancellationToken cancel = {});
};

// What went wrong with a finished request: its failure, its cancellation,
// or a status outside 2xx; empty when it succeeded.
std::string RequestError(const engine::TaskOf<HttpResponse>& request);

}  // namespace platform::net
