// Received links reach the log from the service's worker thread through the
// main thread; the long link escapes its query alone.
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "StartupFixture.h"
#include "core/MainThreadDispatcher.h"
#include "core/VxFirebaseDynamicLinks.h"
#include "engine/GameObject.h"
#include "platform/DynamicLinks.h"
#include "testkit/EngineFixture.h"

namespace {

using StandardModules::VxFirebase::VxFirebaseDynamicLinks;
using Links = platform::DynamicLinks;

// Connects a real receiver to the link service and records which thread each log line came from. A
// link goes from the service's worker to OnDynamicLinkReceived, which logs one line there and
// leaves the rest to the dispatcher, so a test waits for deliveries first and then runs a frame.
class DynamicLinksTest : public testkit::EngineTest {
 protected:
  DynamicLinksTest() {
    waitForWorkers = true;
    // The service is static: a held link or a subscriber from another test would otherwise show up
    // in this one.
    Links::Reset();
    auto* app = engine::GameObject::Create("app");
    app->AddComponent<standardmodules::Utils::MainThreadDispatcher>();
    links = app->AddComponent<VxFirebaseDynamicLinks>();
    // The subscription keeps a raw pointer to the component, so it has to end when the component
    // is destroyed; ADestroyedReceiverGetsNothingMore checks that.
    auto* receiver = links;
    Links::Subscribe([receiver](const void* sender, const auto& e) { receiver->OnDynamicLinkReceived(sender, e); },
                     receiver);
    // Lines logged off the main thread, and whether they were.
    threaded = engine::Log::AddThreadedListener([this](const std::string& m, const std::string&, engine::LogType) {
      // Called on whichever thread logs, while the test reads the list on its own, so both sides
      // take the lock.
      std::lock_guard lock(mutex);
      if (std::this_thread::get_id() != mainThread) offMainThread.push_back(m);
    });
  }
  ~DynamicLinksTest() override {
    Links::Reset();
    // The listener uses this fixture's mutex and list and must be removed before those members are
    // destroyed.
    engine::Log::RemoveListener(threaded);
  }
  // Empties the list as it returns it, so each call shows only the lines since the previous one.
  std::vector<std::string> OffMainThread() {
    std::lock_guard lock(mutex);
    return std::exchange(offMainThread, {});
  }

  // The shortened word matches "Dynamic" and "dynamic" alike. Lines written by the worker do not
  // appear here, which is why the list can be empty right after a delivery.
  std::vector<std::string> LinkLines() const {
    std::vector<std::string> out;
    for (const auto& line : log.lines())
      if (line.message.find("ynamic") != std::string::npos) out.push_back(line.message);
    return out;
  }

  VxFirebaseDynamicLinks* links = nullptr;
  int threaded = 0;
  std::mutex mutex;
  std::vector<std::string> offMainThread;
  // Taken when the fixture is constructed, before the listener that compares against it is
  // installed.
  const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(DynamicLinksTest, ALinkIsLoggedInPartsOnTheMainThread) {
  // The fragment starts at the "#" and takes in everything after it, so in "x#deep?not=query" the
  // question mark belongs to the fragment and the query is empty.
  struct Case {
    const char* url;
    const char* query;
    const char* fragment;
  } cases[] = {
      {"https://d.example/x?level=3&mode=a#deep", "?level=3&mode=a", "#deep"},
      {"https://d.example/x?level=3", "?level=3", ""},
      {"https://d.example/x#deep?not=query", "", "#deep?not=query"},
      {"https://d.example/x", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    log.Clear();
    // Join only ends the sending thread; the delivery runs on the service's worker and has to be
    // waited for separately, or the next check would race with it.
    std::thread([url = std::string(c.url)] { Links::Receive(url); }).join();
    Links::WaitForDeliveries();
    EXPECT_EQ(OffMainThread(),
              (std::vector<std::string>{"Received Firebase dynamic link, continuing on main thread to avoid crashes"}));
    EXPECT_TRUE(LinkLines().empty()) << "the rest waits for the main thread";
    Frames(1);
    EXPECT_TRUE(OffMainThread().empty());
    // The order is part of the expectation, and the lines for parameters and deep link are written
    // even when their part is empty.
    EXPECT_EQ(LinkLines(), (std::vector<std::string>{"Back on main thread for Firebase dynamic link",
                                                     std::string("Received dynamic link ") + c.url,
                                                     std::string("Dynamic Link parameters: ") + c.query,
                                                     std::string("Dynamic Deep link: ") + c.fragment}));
  }
}

TEST_F(DynamicLinksTest, AnEventWithoutAUrlIsOnlyWarnedAbout) {
  // Two ways to lack a URL: no link in the event at all, and a link that is present but
  // default-constructed.
  platform::ReceivedDynamicLinkEventArgs noLink, noUrl;
  noUrl.ReceivedDynamicLink.emplace();
  for (const auto& e : {noLink, noUrl}) {
    log.Clear();
    Links::Raise(e);
    Links::WaitForDeliveries();
    Frames(1);
    EXPECT_TRUE(log.Contains("No dynamic link received"));
    EXPECT_FALSE(log.Contains("Received dynamic link "));
  }
}

TEST_F(DynamicLinksTest, ADestroyedReceiverGetsNothingMore) {
  engine::Object::Destroy(links->gameObject());
  // The destruction has taken effect after this frame. Only with no subscriber left is the
  // following link held instead of delivered.
  Frames(1);
  EXPECT_EQ(Links::SubscriberCount(), 0u);
  Links::Receive("https://d.example/late");
  Links::WaitForDeliveries();
  Frames(1);
  EXPECT_TRUE(LinkLines().empty());
  EXPECT_EQ(Links::HeldCount(), 1u) << "held for the next receiver";
}

TEST_F(DynamicLinksTest, TheLongLinkEscapesOnlyItsQuery) {
  using P = VxFirebaseDynamicLinks::Parameters;
  // The three store arguments follow the link as plain parameters, outside the escaped query.
  const std::string stores = "&apn=com.kelvara.doredazi&isi=123&ibi=com.kelvara.ios";
  // The pairs are joined first and the result is escaped as one piece, so "=" and "&" turn into
  // %3D and %26: utm=x&empty becomes utm%3Dx%26empty. An empty value drops its "=" as well. The
  // target address stays unescaped and keeps its "?" even without parameters. A prefix gets a
  // slash only if it does not end in one, and "é" is escaped as its two UTF-8 bytes.
  struct Case {
    const char* name;
    std::string prefix;
    std::optional<P> parameters;
    std::string expected;
  } cases[] = {
      {"trailing slash, a value and an empty one", "https://kel.page.link/", P{{"utm", "x"}, {"empty", ""}},
       "https://kel.page.link/?link=https://kelvara.com/play?utm%3Dx%26empty" + stores},
      {"no slash, no parameters", "https://kel.page.link", std::nullopt,
       "https://kel.page.link/?link=https://kelvara.com/play?" + stores},
      {"an empty table", "https://kel.page.link", P{},
       "https://kel.page.link/?link=https://kelvara.com/play?" + stores},
      {"blank and empty JSON values count as empty", "https://kel.page.link",
       P{{"a", " "}, {"b", "{}"}, {"c", "[]"}, {"d", "1"}},
       "https://kel.page.link/?link=https://kelvara.com/play?a%26b%26c%26d%3D1" + stores},
      {"characters that need escaping", "https://kel.page.link//",
       P{{"q", "goal & glory?"}, {"t", "#1/2+é"}, {"k", "a-b_c.d~e"}},
       "https://kel.page.link//?link=https://kelvara.com/play?"
       "q%3Dgoal%20%26%20glory%3F%26t%3D%231%2F2%2B%C3%A9%26k%3Da-b_c.d~e" +
           stores},
      {"the table's order is kept", "https://kel.page.link", P{{"z", "1"}, {"a", "2"}},
       "https://kel.page.link/?link=https://kelvara.com/play?z%3D1%26a%3D2" + stores},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(links->CreateDynamicLink(c.prefix, "com.kelvara.doredazi", "123", "com.kelvara.ios",
                                       "https://kelvara.com/play", c.parameters),
              c.expected);
  }
}

}  // namespace

namespace startup_test {
namespace {

using HeldLinkTest = StartupTest;

// The link the application was opened with waits for the receiver, which the
// manager subscribes when it fetches remote configuration.
TEST_F(HeldLinkTest, ALinkReceivedBeforeStartUpIsHeldUntilTheReceiverSubscribes) {
  Links::Receive("https://d.example/open?team=Peru#menu");
  EXPECT_EQ(Links::HeldCount(), 1u);
  // Adds the receiver to the manager but does not subscribe it, so the link stays held until
  // start-up gets to that step.
  configure = [](VxGameManager& m) { m.DynamicLinksHandler = m.gameObject()->AddComponent<VxFirebaseDynamicLinks>(); };
  Boot();
  // Waits until the stage that subscribes is over; the frames after it let the held link pass
  // through the dispatcher into the log.
  RunUntil([&] { return manager()->loadingStage() > LoadingStage::RemoteConfig; });
  Frames(2);
  EXPECT_EQ(Links::HeldCount(), 0u);
  EXPECT_TRUE(log.Contains("Received dynamic link https://d.example/open?team=Peru#menu"));
  EXPECT_TRUE(log.Contains("Dynamic Link parameters: ?team=Peru"));
  EXPECT_TRUE(log.Contains("Dynamic Deep link: #menu"));
}

}  // namespace
}  // namespace startup_test
