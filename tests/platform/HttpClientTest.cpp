/*
 * Runs HttpClient against small servers started by the tests, so status, headers, body, TLS
 * checks, time limits and cancellation can be judged from both ends of the connection. The fixture
 * overrides the shared HttpSettings and makes a scratch directory before each test, and undoes
 * both after it. A request uses those settings except where it carries its own value. A server's
 * handler decides the reply, and the server keeps what it received for the test to inspect. The
 * date parser is checked apart, with a table and no server.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpDate.h"
#include "testkit/HttpTestServer.h"

namespace {

using namespace platform::net;
using testkit::HttpExchange;
using testkit::HttpReply;
using testkit::HttpTestServer;
using testkit::TestCertificate;

// HttpSettings is shared by the whole process, so an override that outlived its test would reach
// the next one.
class HttpClientTest : public ::testing::Test {
 protected:
  HttpClientTest() {
    // Process id and test name together keep runs that go on at the same time apart; otherwise one
    // could remove the directory another still uses.
    dir = std::filesystem::temp_directory_path() / ("doredazi-http-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    HttpSettings s;
    s.userAgent = "DoredaziTest/1";
    s.connectTimeoutMs = 2000;
    s.timeoutMs = 2000;
    HttpSettings::Override(s);
  }
  ~HttpClientTest() override {
    HttpSettings::Reset();
    std::filesystem::remove_all(dir);
  }
  // Trust the certificate, as a test's settings point the client at it.
  void Trust(const TestCertificate& certificate) {
    // Starts from the settings in force, so the agent and time limits from the constructor stay as
    // they are. A second call writes to the same ca.pem path and so changes which certificate is
    // trusted.
    HttpSettings s = HttpSettings::Current();
    s.caFile = certificate.WriteCertificate(dir / "ca.pem");
    HttpSettings::Override(s);
  }
  std::filesystem::path dir;
};

TEST_F(HttpClientTest, GetAndPostCarryHeadersAndBodyBothWays) {
  // The handler reflects the request: X-Test comes back as X-Echo, and a POST gets its body back
  // behind "got ".
  HttpTestServer server([](const HttpExchange& in) {
    HttpReply r = HttpReply::Text(in.method == "POST" ? "got " + in.body : "hello", 201, "Created");
    r.headers = {{"Date", "Thu, 27 Jan 2022 13:09:16 GMT"}, {"X-Echo", in.Header("X-Test").value_or("")}};
    return r;
  });
  HttpRequest get;
  get.url = server.url("/path?q=1");
  get.headers = {{"X-Test", "one"}};
  HttpResponse response = HttpClient::Send(get);
  EXPECT_EQ(response.status, 201);
  EXPECT_EQ(response.statusLine, "HTTP/1.1 201 Created");
  EXPECT_EQ(response.body, "hello");
  EXPECT_EQ(response.Header("x-echo"), "one") << "names compare without case";
  EXPECT_EQ(response.Header("date"), "Thu, 27 Jan 2022 13:09:16 GMT");
  // A header that was not sent tests as false instead of coming back as empty text.
  EXPECT_FALSE(response.Header("X-Missing"));

  HttpRequest post;
  post.method = "POST";
  post.url = server.url("/events");
  post.headers = {{"Content-Type", "application/json"}};
  post.body = R"({"event":"goal"})";
  // A request's own agent wins over the settings; the GET above leaves it unset and goes out with
  // the default.
  post.userAgent = "Crawler/2";
  EXPECT_EQ(HttpClient::Send(post).body, R"(got {"event":"goal"})");

  auto seen = server.requests();
  // Ends the test on a wrong count, since seen[0] and seen[1] are indexed next.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].target, "/path?q=1");
  EXPECT_EQ(seen[0].Header("User-Agent"), "DoredaziTest/1") << "the settings' agent";
  EXPECT_EQ(seen[1].method, "POST");
  EXPECT_EQ(seen[1].Header("Content-Type"), "application/json");
  EXPECT_EQ(seen[1].Header("User-Agent"), "Crawler/2");
  EXPECT_EQ(seen[1].body, R"({"event":"goal"})");
}

// Send returns normally for a 404, so a caller has to look at the status or IsSuccess; catching
// HttpError alone would miss it.
TEST_F(HttpClientTest, AnErrorStatusIsAResponseNotAFailure) {
  HttpTestServer server([](const HttpExchange&) { return HttpReply::Text("gone", 404, "Not Found"); });
  HttpRequest request;
  request.url = server.url();
  HttpResponse response = HttpClient::Send(request);
  EXPECT_EQ(response.status, 404);
  EXPECT_FALSE(response.IsSuccess());
  EXPECT_EQ(response.statusLine, "HTTP/1.1 404 Not Found");
}

TEST_F(HttpClientTest, TlsIsVerifiedAgainstTheTrustedCertificateAndTheHostName) {
  TestCertificate good = TestCertificate::Generate();
  TestCertificate otherHost = TestCertificate::Generate({"elsewhere.test"}, {});
  HttpTestServer server([](const HttpExchange&) { return HttpReply::Text("secret"); }, good);
  HttpTestServer wrongName([](const HttpExchange&) { return HttpReply::Text("secret"); }, otherHost);
  HttpRequest request;
  request.url = server.url();

  // This has to come before Trust: the same URL that fails here succeeds once the certificate is
  // trusted.
  EXPECT_THROW(HttpClient::Send(request), HttpError) << "an unknown issuer is refused";
  Trust(good);
  EXPECT_EQ(HttpClient::Send(request).body, "secret");
  request.url = server.url("/", /*byName=*/true);
  EXPECT_EQ(HttpClient::Send(request).body, "secret") << "the name is in the certificate too";

  // With this certificate trusted, its issuer can no longer cause the refusal, which leaves the
  // name elsewhere.test that does not match the URL.
  Trust(otherHost);
  request.url = wrongName.url();
  EXPECT_THROW(HttpClient::Send(request), HttpError) << "a certificate for another host is refused";
}

TEST_F(HttpClientTest, RequestsThatGetNoResponseFail) {
  HttpTestServer silent([](const HttpExchange&) { return HttpReply::Silence(); });
  // A body that breaks off must throw as well; the part that arrived is not handed back as a short
  // response.
  HttpTestServer stall([](const HttpExchange&) { return HttpReply::Stall("part"); });
  HttpTestServer big([](const HttpExchange&) { return HttpReply::Text(std::string(4096, 'x')); });
  HttpSettings small = HttpSettings::Current();
  small.maxBodyBytes = 1024;
  HttpSettings::Override(small);
  struct Case {
    const char* what;
    std::string url;
  } cases[] = {
      {"refused", "http://127.0.0.1:" + std::to_string(testkit::RefusingPort()) + "/"},
      {"silent", silent.url()},
      {"stalls in the body", stall.url()},
      {"body beyond the limit", big.url()},
      {"not http", "ftp://127.0.0.1/"},
      {"malformed", "http://"},
      {"outside this machine", "https://www.example.org/"},
  };
  for (const Case& c : cases) {
    HttpRequest request;
    request.url = c.url;
    // Replaces the 2000 ms of the settings, so the silent and the stalling server are given up on
    // quickly.
    request.timeoutMs = 200;
    EXPECT_THROW(HttpClient::Send(request), HttpError) << c.what;
  }
}

TEST_F(HttpClientTest, ACancelledRequestEndsCancelled) {
  HttpTestServer silent([](const HttpExchange&) { return HttpReply::Silence(); });
  engine::CancellationTokenSource cancel;
  HttpRequest request;
  request.url = silent.url();
  // Far longer than the test should take, so that the cancellation and not the time limit ends the
  // request.
  request.timeoutMs = 20000;
  auto task = HttpClient::SendAsync(request, cancel.Token());
  cancel.Cancel();
  task->Wait();
  EXPECT_TRUE(task->IsCanceled());
}

TEST(HttpDateTest, TheThreeHttpDateFormsAndNothingElse) {
  const engine::DateTime expected(1994, 11, 6, 8, 49, 37, 0, engine::DateTimeKind::Utc);
  // The two-digit year 94 must read as 1994, and the form without a zone counts as UTC. The first
  // form needs its zone and a two-digit day, and 31 February or hour 24 is refused, not carried
  // over into the next month or day.
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", true},
      {"Sunday, 06-Nov-94 08:49:37 GMT", true},
      {"Sun Nov  6 08:49:37 1994", true},
      {"Sun, 06 Nov 1994 08:49:37 UTC", true},
      {"Sun, 06 Nov 1994 08:49:37", false},
      {"Sun, 06 Nov 1994 08:49:37 CET", false},
      {"Sun, 31 Feb 1994 08:49:37 GMT", false},
      {"Sun, 06 Nov 1994 24:00:00 GMT", false},
      {"Sun, 06 Foo 1994 08:49:37 GMT", false},
      {"yesterday", false},
      {"", false},
      {"Sun, 6 Nov 1994 08:49:37 GMT", false},
  };
  for (const Case& c : cases) {
    auto parsed = ParseHttpDate(c.text);
    EXPECT_EQ(parsed.has_value(), c.valid) << c.text;
    // EXPECT_EQ above does not stop the test, so the value is read only when there is one.
    if (parsed && c.valid) {
      EXPECT_EQ(parsed->ticks, expected.ticks) << c.text;
      EXPECT_EQ(parsed->kind, engine::DateTimeKind::Utc);
    }
  }
}

}  // namespace
