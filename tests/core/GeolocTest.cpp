/*
 * Runs the country lookup against a local HTTPS server that answers two requests: one echoes the
 * caller's address, the other names the country for that address. The result lands in a static
 * optional, which stays empty while the lookup runs and ends as a country or the text "Error".
 * Both settings objects are static overrides, so the fixture puts them in place and takes them
 * back around each test. The checks cover the result, the requests the server received and the
 * log.
 */
#include <gtest/gtest.h>

#include "core/Geoloc.h"
#include "engine/GameObject.h"
#include "platform/net/HttpClient.h"
#include "testkit/EngineFixture.h"
#include "testkit/HttpTestServer.h"

namespace {

using StandardModules::Scripts::Geoloc;
using StandardModules::Scripts::IpCountrySettings;
using testkit::HttpExchange;
using testkit::HttpReply;

// The echo ("/ip") and the information service ("/info/...") on one HTTPS
// server of the test's own.
class GeolocTest : public testkit::EngineTest {
 protected:
  GeolocTest() {
    waitForWorkers = true;
    Geoloc::CountryCode.reset();
    platform::net::HttpSettings http;
    // The test's own certificate serves as the CA file, which is what makes the client accept the
    // local server. The member's initializer has already run by the time this body starts.
    http.caFile = certificate.WriteCertificate(dataDir / "ca.pem");
    platform::net::HttpSettings::Override(http);
  }
  ~GeolocTest() override {
    IpCountrySettings::Reset();
    platform::net::HttpSettings::Reset();
    Geoloc::CountryCode.reset();
  }

  // Runs one lookup against the two scripted answers; the requests the server saw.
  std::vector<HttpExchange> Lookup(HttpReply echo, HttpReply info) {
    // An earlier result would end the wait loop below before the new lookup had run.
    Geoloc::CountryCode.reset();
    // The handler holds references to the two replies. That works because parameters outlive the
    // local server.
    testkit::HttpTestServer server([&](const HttpExchange& in) { return in.target == "/ip" ? echo : info; },
                                   certificate);
    IpCountrySettings s;
    s.echoUrl = server.url("/ip");
    // The lookup itself appends the address and "/country", as the expected targets in the table
    // show.
    s.infoUrl = server.url("/info");
    // Short limits let the rows with a silent server finish within the frames allowed below.
    s.echoTimeoutMs = s.infoTimeoutMs = 300;
    IpCountrySettings::Override(s);
    auto* host = engine::GameObject::Create("host")->AddComponent<engine::Behaviour>();
    host->StartCoroutine(Geoloc::SetCountry());
    // Stops at the first result. If 600 frames pass without one, the optional stays empty and the
    // caller's check reports it.
    for (int i = 0; i < 600 && !Geoloc::CountryCode; ++i) Frames(1);
    engine::Object::Destroy(host->gameObject());
    // Copied into the return value, since the server ends with this scope.
    return server.requests();
  }

  testkit::TestCertificate certificate = testkit::TestCertificate::Generate();
};

TEST_F(GeolocTest, TheCountryOfTheEchoedAddressOrError) {
  // One scripted exchange. The echo must be an address and nothing else once trimmed, so text
  // after a valid address gives "Error" with no second request, and so do HTML and an empty body.
  struct Case {
    const char* what;
    HttpReply echo, info;
    const char* country;
    const char* infoTarget;  // none: no second request
  } cases[] = {
      {"an IPv4 address", HttpReply::Text("203.0.113.7"), HttpReply::Text("BR\n"), "BR", "/info/203.0.113.7/country"},
      {"an untrimmed IPv6 address", HttpReply::Text("  2001:db8::1 \r\n"), HttpReply::Text(" JP "), "JP",
       "/info/2001:db8::1/country"},
      {"no address", HttpReply::Text("<html>hello</html>"), HttpReply::Text("BR"), "Error", nullptr},
      {"an address with more after it", HttpReply::Text("203.0.113.7/../../admin"), HttpReply::Text("BR"), "Error",
       nullptr},
      {"an empty echo", HttpReply::Text(""), HttpReply::Text("BR"), "Error", nullptr},
      {"the echo fails", HttpReply::Text("203.0.113.7", 503, "Service Unavailable"), HttpReply::Text("BR"), "Error",
       nullptr},
      {"the echo times out", HttpReply::Silence(), HttpReply::Text("BR"), "Error", nullptr},
      {"the information fails", HttpReply::Text("203.0.113.7"), HttpReply::Text("", 404, "Not Found"), "Error",
       "/info/203.0.113.7/country"},
      {"the information times out", HttpReply::Text("203.0.113.7"), HttpReply::Silence(), "Error",
       "/info/203.0.113.7/country"},
  };
  for (const Case& c : cases) {
    // Cleared per row so that a line logged for an earlier country can't satisfy this one.
    log.Clear();
    std::vector<HttpExchange> seen = Lookup(c.echo, c.info);
    ASSERT_TRUE(Geoloc::CountryCode) << c.what << ": the lookup never ended";
    EXPECT_EQ(*Geoloc::CountryCode, c.country) << c.what;
    ASSERT_GE(seen.size(), 1u) << c.what;
    EXPECT_EQ(seen[0].target, "/ip");
    if (c.infoTarget) {
      ASSERT_EQ(seen.size(), 2u) << c.what;
      EXPECT_EQ(seen[1].target, c.infoTarget) << c.what;
    } else {
      EXPECT_EQ(seen.size(), 1u) << c.what << ": no second request";
    }
    EXPECT_TRUE(log.Contains("Getting country code from IP..")) << c.what;
    // Made a std::string because comparing two char pointers would compare addresses, not text.
    if (std::string(c.country) != "Error") {
      EXPECT_TRUE(log.Contains(std::string("Found country code: ") + c.country)) << c.what;
    }
  }
  // The log holds just the last row here, the one whose information request times out.
  EXPECT_TRUE(log.Contains("Error getting country code from IP, setting CountryCode to 'Error'"));
}

TEST_F(GeolocTest, AServerWithAnUntrustedCertificateIsRefused) {
  platform::net::HttpSettings::Reset();  // the system's store: the test certificate is unknown there
  // Both answers would give "BR" if the connection were accepted, so "Error" comes from the
  // certificate alone.
  Lookup(HttpReply::Text("203.0.113.7"), HttpReply::Text("BR"));
  EXPECT_EQ(Geoloc::CountryCode, "Error");
}

}  // namespace
