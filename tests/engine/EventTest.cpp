/*
 * Pins down what an event promises when its list of handlers changes, above all in the middle of a
 * raise. Handlers are added as member functions, plain callables or callables tied to an owner,
 * and each writes into a shared vector or counter, so the order of calls can be compared. Removal
 * goes by object and method, by token or by owner, and destroying the object behind a handler also
 * silences it.
 */
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "testkit/EngineFixture.h"

using namespace engine;

namespace {

class Listener : public Behaviour {
 public:
  std::vector<int>* heard = nullptr;
  int tag = 0;
  // The tag marks who heard the value: tag 1 hearing 5 records 105. The vector must be set before
  // a raise reaches this method, which Make takes care of.
  void OnValue(int v) { heard->push_back(tag * 100 + v); }
};

class EventTest : public testkit::EngineTest {
 protected:
  Listener* Make(int tag) {
    auto* l = GameObject::Create("l")->AddComponent<Listener>();
    l->heard = &heard;
    l->tag = tag;
    return l;
  }
  Event<int> event;
  std::vector<int> heard;
};

TEST_F(EventTest, RaisingWithNoHandlerIsFine) {
  event.Invoke(1);
  EXPECT_TRUE(event.Empty());
}

TEST_F(EventTest, HandlersRunInOrderAndAreRemovedByIdentity) {
  Listener* a = Make(1);
  Listener* b = Make(2);
  event.Add(a, &Listener::OnValue);
  event.Add(b, &Listener::OnValue);
  // A lambda has no identity to remove it by, so the returned token is kept for the later Remove.
  auto token = event.Add([this](int v) { heard.push_back(v); });
  event.Invoke(5);
  EXPECT_EQ(heard, (std::vector<int>{105, 205, 5}));
  heard.clear();
  event.Remove(a, &Listener::OnValue);
  event.Remove(token);
  event.Invoke(6);
  EXPECT_EQ(heard, (std::vector<int>{206}));
  EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventTest, RemovingDuringARaise) {
  struct Case {
    const char* what;
    int removeAt;  // which handler (0..2) removes which
    int removed;
    std::vector<int> firstRaise, secondRaise;
  };
  // Removing a handler that has not run yet takes effect within the same raise: when 0 removes 2,
  // the first raise runs just 0 and 1. In the second raise handler 0 removes 2 again, so removing
  // with a spent token has to be harmless.
  const Case cases[] = {
      {"a handler removes itself", 0, 0, {0, 1, 2}, {1, 2}},
      {"a handler removes a later one", 0, 2, {0, 1}, {0, 1}},
      {"a handler removes an earlier one", 2, 0, {0, 1, 2}, {1, 2}},
      {"the last removes itself", 2, 2, {0, 1, 2}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Event<> e;
    std::vector<int> ran;
    Event<>::Token tokens[3] = {};
    // The tokens are captured by reference because handler 0 may need tokens[2], which is filled
    // only after handler 0 was added. The index is captured by value, as it changes with each turn
    // of the loop.
    for (int i = 0; i < 3; ++i)
      tokens[i] = e.Add([&, i] {
        ran.push_back(i);
        if (i == c.removeAt) e.Remove(tokens[c.removed]);
      });
    e.Invoke();
    EXPECT_EQ(ran, c.firstRaise);
    ran.clear();
    e.Invoke();
    EXPECT_EQ(ran, c.secondRaise);
  }
}

TEST_F(EventTest, AHandlerAddedDuringARaiseRunsFromTheNextRaise) {
  Event<> e;
  int later = 0;
  // Each raise adds one more counting handler. The first raise leaves the count at 0, and the
  // second runs the one added before and brings it to 1.
  e.Add([&] { e.Add([&] { ++later; }); });
  e.Invoke();
  EXPECT_EQ(later, 0);
  e.Invoke();
  EXPECT_EQ(later, 1);
}

TEST_F(EventTest, AHandlerOfADestroyedObjectIsNeverCalled) {
  Listener* member = Make(1);
  Listener* owner = Make(2);
  event.Add(member, &Listener::OnValue);
  event.Add([this](int v) { heard.push_back(v); }, owner);
  event.Invoke(1);
  EXPECT_EQ(heard.size(), 2u);
  Object::Destroy(member->gameObject());
  Object::Destroy(owner->gameObject());
  // Destroy takes effect during the frame, so one frame must pass before the handlers count as
  // dead.
  Frames(1);
  heard.clear();
  event.Invoke(2);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(event.Empty());
}

TEST_F(EventTest, AHandlerDestroyingAnotherHandlersObjectDuringARaise) {
  Listener* victim = Make(2);
  // The victim dies while the raise is already under way, so whether a handler is alive must be
  // tested just before its call, not once at the start.
  event.Add([&](int) { Object::DestroyImmediate(victim->gameObject()); });
  event.Add(victim, &Listener::OnValue);
  event.Invoke(1);
  EXPECT_TRUE(heard.empty());
}

TEST_F(EventTest, RemoveAllOfAnOwner) {
  int a = 0, b = 0;
  // Owners here are the addresses of plain ints: an owner serves as a key and need not be an
  // engine object.
  int ownerA = 0, ownerB = 0;
  event.Add([&](int) { ++a; }, &ownerA);
  event.Add([&](int) { ++a; }, &ownerA);
  event.Add([&](int) { ++b; }, &ownerB);
  event.RemoveAll(&ownerA);
  event.Invoke(0);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

}  // namespace
