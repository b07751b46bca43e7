#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testkit/LoopbackServer.h"

namespace testkit {

// A self-signed certificate made in the test (OpenSSL), for "localhost",
// 127.0.0.1 and ::1 unless told otherwise.
struct TestCertificate {
  std::string certificatePem, privateKeyPem;

  static TestCertificate Generate(const std::vector<std::string>& dnsNames = {"localhost"},
                                  const std::vector<std::string>& ipAddresses = {"127.0.0.1", "::1"});
  // Writes the certificate where a client can be told to trust it.
  std::string WriteCertificate(const std::filesystem::path& file) const;
};

using Headers = std::vector<std::pair<std::string, std::string>>;

// A request as the server received it.
struct HttpExchange {
  std::string method, target;  // "GET", "/path?query"
  Headers headers;
  std::string body;
  std::optional<std::string> Header(const std::string& name) const;  // without case
};

// What the server does with a request: answer it, say nothing (and hold the
// connection open), or stall after the headers and part of the body.
struct HttpReply {
  enum class Behaviour { Answer, Silence, Stall };
  int status = 200;
  std::string reason = "OK";
  Headers headers;
  std::string body;
  Behaviour behaviour = Behaviour::Answer;

  static HttpReply Text(std::string body, int status = 200, std::string reason = "OK") {
    HttpReply r;
    r.status = status;
    r.reason = std::move(reason);
    r.body = std::move(body);
    return r;
  }
  static HttpReply Silence() {
    HttpReply r;
    r.behaviour = Behaviour::Silence;
    return r;
  }
  static HttpReply Stall(std::string partOfBody) {
    HttpReply r;
    r.behaviour = Behaviour::Stall;
    r.body = std::move(partOfBody);
    return r;
  }
};

// An HTTP/1.1 server, plain or over TLS with a test certificate, that answers
// each request through the handler and records it. One request per connection.
class HttpTestServer final : public LoopbackServer {
 public:
  using Handler = std::function<HttpReply(const HttpExchange&)>;
  explicit HttpTestServer(Handler handler, std::optional<TestCertificate> tls = std::nullopt,
                          std::string host = "127.0.0.1", uint16_t port = 0);
  ~HttpTestServer() override;

  // "http://127.0.0.1:port" + path ("https" with TLS; "localhost" when asked).
  std::string url(const std::string& path = "/", bool byName = false) const;
  std::vector<HttpExchange> requests() const;

 private:
  struct Tls;
  void Serve(int fd) override;
  Handler handler_;
  std::unique_ptr<Tls> tls_;
  mutable std::mutex mutex_;
  std::vector<HttpExchange> requests_;
};

}  // namespace testkit
