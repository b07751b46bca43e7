/*
 * Posts alerts and events through VxNetworkUtils to HTTPS servers run inside the test, then
 * compares what the servers received with what was logged. The fixture first installs its HTTP
 * settings and a manager; a test then points cloudFunctionsUrl at a server, makes the call and
 * advances frames until the outcome can be read. One table of server behaviours drives both the
 * alert and the monitoring test, so the two kinds of post face the same failures. The later tests
 * look at the body, the header and the cases in which no request may leave.
 */
#include "data/networking/VxNetworkUtils.h"

#include <nlohmann/json.hpp>

#include "TelemetryFixture.h"
#include "data/analytics/PlayerStat.h"
#include "platform/net/HttpClient.h"
#include "testkit/HttpTestServer.h"

namespace {

using StandardModules::Networking::VxNetworkUtils;
using testkit::HttpExchange;
using testkit::HttpReply;
using testkit::HttpTestServer;
using testkit::TestCertificate;

struct Server {
  const char* what;
  std::optional<HttpReply> reply;  // none: nobody listens there
  bool trustedCertificate;
  // The expected outcome. An error status is an answer too, but it does not count as taken.
  bool taken;
};

// The row with the bad certificate gives the same reply as the first row, so the certificate alone
// decides its outcome.
const Server kServers[] = {
    {"a server that takes it", HttpReply::Text("ok"), true, true},
    {"an error status", HttpReply::Text("broken", 500, "Internal Server Error"), true, false},
    {"a server that stalls", HttpReply::Stall("{"), true, false},
    {"a certificate that does not verify", HttpReply::Text("ok"), false, false},
    {"nobody listening", std::nullopt, true, false},
};

// Posts to servers of the test's own over HTTPS with a certificate the test
// trusts; each frame waits for the workers, so a request has ended by the
// next frame.
class VxNetworkUtilsTest : public TelemetryTest {
 protected:
  VxNetworkUtilsTest() {
    waitForWorkers = true;
    platform::net::HttpSettings http;
    // The member trusted is initialised before this body runs, so its certificate can already be
    // written out as the CA file.
    http.caFile = trusted.WriteCertificate(dataDir / "ca.pem");
    http.connectTimeoutMs = http.timeoutMs = 500;  // a stalled server fails soon
    platform::net::HttpSettings::Override(http);
    AddManager();
  }
  // The override is static, so without this reset the 500 ms limits and the CA path would outlive
  // the fixture.
  ~VxNetworkUtilsTest() override { platform::net::HttpSettings::Reset(); }

  void PostTo(const std::string& base) {
    StandardModule::TelemetrySettings s;
    s.cloudFunctionsUrl = base;
    StandardModule::TelemetrySettings::Override(s);
  }
  // Frames until a line that starts so is logged (at most a few).
  bool FramesUntilLogged(const std::string& start) {
    // The log is read before each frame, so a line that is already there costs no frame.
    for (int i = 0; i < 20; ++i) {
      for (auto& line : log.lines())
        if (line.message.starts_with(start)) return true;
      Frames(1);
    }
    return false;
  }
  // Compares whole messages, unlike the prefix match above, so a result ending in True is not
  // counted as one ending in False.
  size_t Count(const std::string& message) const {
    size_t n = 0;
    for (auto& line : log.lines()) n += line.message == message;
    return n;
  }

  // The server of the case, and posts set to go to it.
  std::unique_ptr<HttpTestServer> Serve(const Server& s) {
    std::unique_ptr<HttpTestServer> server;
    // The address for a row without a reply: a port that refuses connections. A row with a reply
    // replaces it below.
    std::string base = "https://127.0.0.1:" + std::to_string(testkit::RefusingPort());
    if (s.reply) {
      HttpReply reply = *s.reply;
      // A freshly generated certificate is not the one in the CA file, so the client cannot verify
      // it.
      server = std::make_unique<HttpTestServer>([reply](const HttpExchange&) { return reply; },
                                                s.trustedCertificate ? trusted : TestCertificate::Generate());
      base = server->url("");
    }
    // The result is null when nobody listens. Otherwise the caller must hold it until the post has
    // ended, because the server goes away with it.
    PostTo(base);
    return server;
  }

  TestCertificate trusted = TestCertificate::Generate();
};

TEST_F(VxNetworkUtilsTest, AnAlertSaysWhetherTheServerTookIt) {
  for (const Server& s : kServers) {
    SCOPED_TRACE(s.what);
    // The counts below are per row, so lines from the row before must go.
    log.Clear();
    auto server = Serve(s);
    VxNetworkUtils::YeetMessageToAlertsChannel("x");
    ASSERT_TRUE(FramesUntilLogged("alert succeeded? "));
    EXPECT_EQ(Count(std::string("alert succeeded? ") + (s.taken ? "True" : "False")), 1u);
    // The address is read back from the settings because the port differs from server to server.
    EXPECT_EQ(Count("Failed to send POST request to " + StandardModule::TelemetrySettings::Current().cloudFunctionsUrl +
                    "/api/alert with payload " +
                    VxNetworkUtils::Body("message", "x")),
              s.taken ? 0u : 1u);
  }
}

TEST_F(VxNetworkUtilsTest, AMonitoringPostLogsAnErrorOnlyWhenItWasNotTaken) {
  for (const Server& s : kServers) {
    SCOPED_TRACE(s.what);
    log.Clear();
    auto server = Serve(s);
    VxNetworkUtils::YeetEventToMonitoringDb("View");
    // Success logs no line that could be waited for here, so a fixed number of frames is run.
    Frames(4);
    EXPECT_EQ(Count("Could not log event View to monitoring db."), s.taken ? 0u : 1u);
    // The error and stall rows are included: exactly one request shows that a failed post is not
    // repeated.
    if (server && s.trustedCertificate) {
      ASSERT_EQ(server->requests().size(), 1u);
      EXPECT_EQ(server->requests()[0].target, "/api/trackEvent");
    }
  }
}

TEST_F(VxNetworkUtilsTest, ASampledAnalyticsEventIsPostedByName) {
  HttpTestServer server([](const HttpExchange&) { return HttpReply::Text("ok"); }, trusted);
  PostTo(server.url(""));
  // The test's only reference ends with this statement, so the post must get through without the
  // caller keeping the object.
  std::make_shared<StandardModule::PlayerStat>(true)->SendEvent("Level Complete");
  Frames(3);
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target, "/api/trackEvent");
  EXPECT_EQ(nlohmann::json::parse(requests[0].body)["data"]["event"], "Level Complete");
}

TEST_F(VxNetworkUtilsTest, ThePostCarriesTheJsonBodyAndHeaderIntact) {
  HttpTestServer server([](const HttpExchange&) { return HttpReply::Text("ok"); }, trusted);
  PostTo(server.url(""));
  engine::Application::Facts().systemLanguage = engine::SystemLanguage::Portuguese;
  // Quotes, a backslash, a newline, a tab and a two-byte UTF-8 letter each have to survive the
  // JSON escaping.
  const std::string alert = "Error parsing EventSendProbabilityJson {\"a\": x}:\n\tline 1 \\ \xC3\xA9";
  VxNetworkUtils::YeetMessageToAlertsChannel(alert);
  VxNetworkUtils::YeetMessageToAlertsChannel("second");
  EXPECT_TRUE(server.requests().empty() || !log.Contains("alert succeeded?")) << "the caller does not wait";
  ASSERT_TRUE(FramesUntilLogged("alert succeeded? "));
  Frames(2);
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u) << "two alerts, two requests";
  // The two posts may arrive in either order, so the first alert is found by its content.
  const HttpExchange& first = requests[0].body.find("second") == std::string::npos ? requests[0] : requests[1];
  EXPECT_EQ(first.method, "POST");
  EXPECT_EQ(first.target, "/api/alert");
  EXPECT_EQ(first.Header("Content-Type"), "application/json");
  EXPECT_EQ(first.body, VxNetworkUtils::Body("message", alert));
  // ordered_json compares keys in sequence, whereas plain json would sort them and hide a changed
  // order.
  nlohmann::ordered_json expected{
      {"data",
       {{"game", "Doredazi"}, {"os", "Android"}, {"message", alert}, {"version", "1.5"}, {"language", "Portuguese"}}}};
  EXPECT_EQ(nlohmann::ordered_json::parse(first.body), expected) << "the keys in order, the text intact";
  EXPECT_EQ(Count("alert succeeded? True"), 2u);
}

TEST_F(VxNetworkUtilsTest, WithoutAnAddressOrAManagerNothingIsPosted) {
  VxNetworkUtils::YeetMessageToAlertsChannel("x");
  VxNetworkUtils::YeetEventToMonitoringDb("View");
  EXPECT_EQ(Count("No cloud-function address is set: the alert is not posted"), 1u);
  EXPECT_EQ(Count("No cloud-function address is set: the monitoring event View is not posted"), 1u);
  HttpTestServer server([](const HttpExchange&) { return HttpReply::Text("ok"); }, trusted);
  PostTo(server.url(""));
  // From here on the address is set, so only the absent manager can hold a post back.
  engine::Object::Destroy(engine::FindObjectOfType<StandardModule::VxGameManager>()->gameObject());
  Frames(1);
  VxNetworkUtils::YeetMessageToAlertsChannel("x");
  // SendPost gets a full URL and does not depend on the address setting, yet it must be refused as
  // well.
  VxNetworkUtils::SendPost(server.url("/api/alert"), "{}", {});
  EXPECT_TRUE(log.Contains("No application manager: the alert is not posted"));
  EXPECT_TRUE(log.Contains("No application manager: the post to "));
  // Gives a request that was sent after all the time to arrive before the list is read.
  Frames(2);
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
