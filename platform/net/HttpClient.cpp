/*
 * Runs HTTP requests through libcurl, either blocking in Send or on the task pool through
 * SendAsync. Send checks the URL's host, sets up one curl handle and performs the transfer, while
 * the callbacks fill a Transfer on its stack with headers and body, watch for cancellation and
 * decide on each socket. Failures of the transfer become exceptions, but an HTTP error status is
 * an ordinary response; RequestError turns either kind into a text.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

#include "platform/TrimWhiteSpace.h"
#include "platform/net/IpAddress.h"
#include "platform/net/NetworkAccess.h"

namespace platform::net {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads b without a bound of its own. The casts
  // matter because tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// What the callbacks of one transfer fill in.
struct Transfer {
  HttpResponse response;
  size_t maxBodyBytes = 0;
  bool bodyTooLong = false;
  // Borrowed from Send's caller; it has to stay alive until curl_easy_perform returns.
  const engine::CancellationToken* cancel = nullptr;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  // Checked before appending, so the body never exceeds the limit: with a limit of 100 and 90
  // bytes held, a chunk of 20 is refused whole, while one of 10 still fits.
  if (t->response.body.size() + bytes > t->maxBodyBytes) {
    t->bodyTooLong = true;
    // Taking fewer bytes than offered makes curl end the transfer with a write error; the flag
    // tells Send the real cause.
    return 0;
  }
  t->response.body.append(data, bytes);
  return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  size_t bytes = size * count;
  static_cast<Transfer*>(user)->response.ReadHeaderLine(std::string_view(data, bytes));
  return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  // A nonzero result makes curl stop with CURLE_ABORTED_BY_CALLBACK, which Send turns into a
  // cancellation.
  return t->cancel && t->cancel->IsCancellationRequested() ? 1 : 0;
}

// Every connection curl opens, redirects included, passes the access check.
curl_socket_t OnOpenSocket(void*, curlsocktype, curl_sockaddr* address) {
  // Read anew for each socket, so a changed setting also applies to a redirect in the middle of a
  // transfer.
  NetworkAccess access = CurrentNetworkAccess();
  if (access == NetworkAccess::Off) return CURL_SOCKET_BAD;
  if (access == NetworkAccess::LoopbackOnly && !IsLoopbackAddress(&address->addr)) return CURL_SOCKET_BAD;
  // SOCK_CLOEXEC keeps the socket from being inherited by programs this process starts.
  return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// The host of a URL, checked before curl looks its name up.
void CheckUrlReachable(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
    throw HttpError("Malformed address: " + url);
  char* host = nullptr;
  if (curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) throw HttpError("No host in " + url);
  std::string name(host);
  curl_free(host);
  // curl returns an IPv6 host with its brackets; "[::1]" has 5 characters, and the 3 from index 1
  // give "::1".
  if (name.size() > 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
  try {
    CheckReachable(name);
  } catch (const NetError& e) {
    throw HttpError(e.what());
  }
}

// Send calls this before it makes a handle. call_once makes threads that arrive together wait
// until the global set-up is done.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (EqualsIgnoringCase(key, name)) return value;
  return std::nullopt;
}

void HttpResponse::ReadHeaderLine(std::string_view text) {
  std::string_view line = TrimWhiteSpace(text);
  // A status line starts a new response. When a 302 is followed to a 200, the headers of the 302
  // are dropped here and only those of the 200 remain.
  if (line.rfind("HTTP/", 0) == 0) {
    statusLine = line;
    headers.clear();
  } else if (size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
    // Split at the first colon only, so "Date: 10:15" keeps "10:15" as its value. Repeated names
    // stay separate entries, of which Header returns the first.
    headers.emplace_back(TrimWhiteSpace(line.substr(0, colon)), TrimWhiteSpace(line.substr(colon + 1)));
  }
}

HttpSettings HttpSettings::Read(const nlohmann::json& section) {
  HttpSettings s;
  ReadSetting(section, "userAgent", s.userAgent);
  ReadSetting(section, "caFile", s.caFile);
  ReadSetting(section, "connectTimeoutMs", s.connectTimeoutMs);
  ReadSetting(section, "timeoutMs", s.timeoutMs);
  ReadSetting(section, "maxBodyBytes", s.maxBodyBytes);
  return s;
}

HttpResponse HttpClient::Send(const HttpRequest& request, const engine::CancellationToken& cancel) {
  InitCurlOnce();
  cancel.ThrowIfCancellationRequested();
  CheckUrlReachable(request.url);
  // One copy serves the whole transfer, so the limit named in an error is the one that was
  // applied.
  const HttpSettings settings = HttpSettings::Current();

  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) throw HttpError("Cannot start a request");
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl_slist_free_all);
  auto addHeader = [&headers](const std::string& line) {
    // Appending may return a new list head, so ownership moves to it; release comes first because
    // reset would otherwise free the list just extended.
    if (curl_slist* grown = curl_slist_append(headers.get(), line.c_str())) {
      headers.release();
      headers.reset(grown);
    }
  };
  for (const auto& [name, value] : request.headers) addHeader(name + ": " + value);
  if (!request.body.empty()) addHeader("Expect:");  // no 100-continue round trip

  Transfer transfer;
  transfer.maxBodyBytes = settings.maxBodyBytes;
  transfer.cancel = &cancel;
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  const std::string& userAgent = request.userAgent.empty() ? settings.userAgent : request.userAgent;
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  // Keeps curl from using signals for time-outs, which would be unsafe with transfers on several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, settings.caFile.c_str());
  // A request's own time-out counts only when above 0; otherwise the settings decide, here and for
  // the total time below.
  curl_easy_setopt(
      c, CURLOPT_CONNECTTIMEOUT_MS,
      static_cast<long>(request.connectTimeoutMs > 0 ? request.connectTimeoutMs : settings.connectTimeoutMs));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS,
                   static_cast<long>(request.timeoutMs > 0 ? request.timeoutMs : settings.timeoutMs));
  curl_easy_setopt(c, CURLOPT_USERAGENT, userAgent.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  if (request.method == "POST") curl_easy_setopt(c, CURLOPT_POST, 1L);
  if (request.method != "GET" && request.method != "POST")
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  if (!request.body.empty()) {
    // The explicit size lets a body contain zero bytes. curl does not copy the data, so the
    // request must outlive the transfer.
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
  }
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
  // curl calls the progress function only with this set to 0; without it a cancellation would go
  // unnoticed until the transfer ended.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, OnOpenSocket);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

  CURLcode rc = curl_easy_perform(c);
  // The order of these checks matters: cancellation and an overlong body also leave rc as an
  // error, and the general case would report them only as curl failures.
  if (rc == CURLE_ABORTED_BY_CALLBACK && cancel.IsCancellationRequested()) throw engine::OperationCanceledException();
  if (transfer.bodyTooLong)
    throw HttpError("Response body longer than " + std::to_string(settings.maxBodyBytes) + " bytes: " + request.url);
  // curl does not fill the buffer for every failure, so the general text for the code stands in
  // when it is empty.
  if (rc != CURLE_OK)
    throw HttpError(std::string(errorText[0] ? errorText : curl_easy_strerror(rc)) + " (" + request.url + ")");
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &transfer.response.status);
  return std::move(transfer.response);
}

// An empty result means success. Cancellation and failure are ruled out before Result is read, and
// a response without a status line is shown by number, such as "HTTP 404".
std::string RequestError(const engine::TaskOf<HttpResponse>& request) {
  if (request.IsCanceled()) return "Request aborted";
  if (request.IsFaulted()) {
    try {
      std::rethrow_exception(request.Exception());
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "Unknown error";
    }
  }
  const HttpResponse& response = request.Result();
  if (!response.IsSuccess())
    return response.statusLine.empty() ? "HTTP " + std::to_string(response.status) : response.statusLine;
  return {};
}

engine::TaskPtr<HttpResponse> HttpClient::SendAsync(HttpRequest request, engine::CancellationToken cancel) {
  // The lambda owns the request, so the work does not depend on the caller's copy.
  return engine::TaskPool::Run(
      [request = std::move(request)](engine::CancellationToken token) { return Send(request, token); },
      std::move(cancel));
}

}  // namespace platform::net
