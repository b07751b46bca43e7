/*
 * Checks the bridge through which native code answers: a callback is registered under a text id,
 * and a JSON message with that id and a result calls it. A callback is used up by its first valid
 * answer, while a malformed message is logged and uses up nothing. The bridge is an object found
 * by name in the scene and made on demand. Tests answer with the id "1" directly, so they depend
 * on the ids starting again for each test.
 */
#include "core/native/NativeCallbackManager.h"

#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "testkit/EngineFixture.h"

namespace {

using Assets::Scripts::Native::NativeCallbackManager;

class NativeCallbackTest : public testkit::EngineTest {
 protected:
  // The native side answers through the engine's message to the named object.
  void Answer(const std::string& message) {
    engine::GameObject::SendMessageToObject("NativeCallbackManager", "NativePerformCallback", message);
  }
};

TEST_F(NativeCallbackTest, EachCallbackIsCalledOnceWithItsResult) {
  std::vector<std::string> calls;
  std::string first = NativeCallbackManager::RegisterCallbackFunction([&](const nlohmann::json& r) {
    calls.push_back("first " + r.dump());
  });
  std::string second = NativeCallbackManager::RegisterCallbackFunction([&](const nlohmann::json& r) {
    calls.push_back("second " + r.dump());
  });
  EXPECT_EQ(first, "1");
  EXPECT_EQ(second, "2");
  ASSERT_TRUE(engine::GameObject::Find("NativeCallbackManager"));
  Answer(R"({"callbackId": "2", "result": {"granted": true}})");
  // The callback for "2" has already been used, and "9" was never given out; both messages are
  // ignored.
  Answer(R"({"callbackId": "2", "result": 5})");
  Answer(R"({"callbackId": "9", "result": 5})");
  EXPECT_EQ(calls, std::vector<std::string>{"second {\"granted\":true}"});
  // A null result is still a result and reaches the callback. A message without the key is an
  // error, as the table of bad messages shows.
  Answer(R"({"callbackId": "1", "result": null})");
  EXPECT_EQ(calls.back(), "first null");
  NativeCallbackManager::UnregistserCallbackId("1");  // already gone: nothing happens
}

TEST_F(NativeCallbackTest, BadMessagesAreLoggedAndLeaveTheCallbackRegistered) {
  struct Case {
    std::string message;
    const char* error;
  };
  // Nested deeper than any reader of it could walk (the id's text is written out).
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  // The order of checks shows in the texts: the message must parse as an object, then have an id,
  // then a result, and the id must be a text. The number 1 is not accepted in place of "1".
  const Case cases[] = {
      {"", "Empty native callback message"},
      {"{not json", "Unable to deserialize native callback message: {not json"},
      {"[1, 2]", "Unable to deserialize native callback message: [1, 2]"},
      {"null", "Unable to deserialize native callback message: null"},
      {R"({"result": 1})", "Unable to get callback id from native callback message"},
      {R"({"callbackId": "1"})", "Unable to get results from native callback message"},
      {R"({"callbackId": 1, "result": 2})", "The native callback id is not a text: 1"},
      {R"({"callbackId": )" + deep + R"(, "result": 2})", "Unable to deserialize native callback message"},
      {R"({"callbackId": "1", "result": )" + deep + "}", "Unable to deserialize native callback message"},
  };
  int called = 0;
  NativeCallbackManager::RegisterCallbackFunction([&](const nlohmann::json&) { ++called; });
  for (const Case& c : cases) {
    log.Clear();
    NativeCallbackManager::Instance()->NativePerformCallback(c.message);
    // Cut to 64 characters because the deep messages are about 400000 long.
    EXPECT_TRUE(log.Contains(c.error)) << c.message.substr(0, 64);
  }
  EXPECT_EQ(called, 0);
  Answer(R"({"callbackId": "1", "result": 2})");
  EXPECT_EQ(called, 1) << "still registered after the bad messages";
}

TEST_F(NativeCallbackTest, AFailingCallbackIsLoggedAndAlreadyUnregistered) {
  int calls = 0;
  NativeCallbackManager::RegisterCallbackFunction([&](const nlohmann::json&) {
    ++calls;
    throw std::runtime_error("boom");
  });
  // The entry is removed although its callback throws, so the same answer sent again finds nothing
  // and the count stays at 1.
  Answer(R"({"callbackId": "1", "result": 0})");
  EXPECT_TRUE(log.Contains("Error when calling back from native, reason: boom"));
  Answer(R"({"callbackId": "1", "result": 0})");
  EXPECT_EQ(calls, 1);
}

TEST_F(NativeCallbackTest, ASecondBridgeRemovesItsOwnObject) {
  NativeCallbackManager* first = NativeCallbackManager::Instance();
  auto* other = engine::GameObject::Create("Other");
  // The raw pointer would dangle once the object is destroyed; the reference turns false instead.
  engine::Ref<engine::GameObject> otherRef(other);
  other->AddComponent<NativeCallbackManager>();
  Frames(1);
  EXPECT_FALSE(otherRef);
  EXPECT_EQ(NativeCallbackManager::Instance(), first);
  engine::Object::Destroy(first->gameObject());
  Frames(1);
  // Reads the static field directly, because Instance() would create a new bridge and hide that
  // the old one is gone.
  EXPECT_FALSE(NativeCallbackManager::instance);
  EXPECT_NE(NativeCallbackManager::Instance(), nullptr) << "made again on use";
}

}  // namespace
