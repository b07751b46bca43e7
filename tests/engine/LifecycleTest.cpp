/*
 * Pins down which lifecycle hooks a component gets, in what order and in which frame. Recorder
 * components append "<id>.<Hook>" strings to the global g_calls while the engine creates, enables,
 * updates and destroys them, and the tests compare that list with the expected one. Many tests
 * clear g_calls after the set-up so that just the later hooks count. Frame lengths matter: 0.001
 * seconds is too short for a fixed step, which keeps FixedUpdate out of the list.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "testkit/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Records every hook as "<name>.<Hook>".
class Recorder : public Behaviour {
 public:
  // Still "?" while AddComponent runs Awake and OnEnable on an active object, because the caller
  // can set the id only on the component it gets back.
  std::string id = "?";
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
  void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Blur"); }
  void OnApplicationQuit() override { Note("Quit"); }

 protected:
  void Note(const std::string& hook) { g_calls.push_back(id + "." + hook); }
};

// On an active object outside a scene build, Awake and OnEnable have already run under the id "?"
// by the time the id is set. Passing enabled = false then comes too late to prevent OnEnable, so a
// test that needs a component disabled from the start adds it to an inactive object or inside a
// scene builder.
Recorder* AddRecorder(GameObject* go, const std::string& id, bool enabled = true) {
  auto* r = go->AddComponent<Recorder>();
  r->id = id;
  r->setEnabled(enabled);
  return r;
}

// A subclass hook replaces the base's and may call it.
class Derived : public Recorder {
 public:
  void Start() override {
    Note("DerivedStart");
    Recorder::Start();
  }
};

class LifecycleTest : public testkit::EngineTest {
 protected:
  // The list is global and outlives a test, while the fixture is built anew for each one, so
  // clearing here keeps calls from leaking between tests.
  LifecycleTest() { g_calls.clear(); }
  // The dot in front of the hook makes the match exact: "Start" does not pick up "d.DerivedStart",
  // and "Update" does not pick up "a.FixedUpdate" or "a.LateUpdate". The id is ignored, so calls
  // logged as "?" count too.
  std::vector<std::string> Only(const std::string& hook) const {
    std::vector<std::string> out;
    for (auto& c : g_calls)
      if (c.ends_with("." + hook)) out.push_back(c);
    return out;
  }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, AddingToAnActiveObjectAwakesAndEnablesAtOnceThenStartsBeforeTheFirstUpdate) {
  GameObject* go = GameObject::Create("a");
  Recorder* r = go->AddComponent<Recorder>();
  EXPECT_EQ(g_calls, (Calls{"?.Awake", "?.OnEnable"}));
  r->id = "a";
  g_calls.clear();
  // A frame of 0.02 seconds is long enough for one fixed step, which lands between Start and
  // Update.
  Frames(1, 0.02f);
  EXPECT_EQ(g_calls, (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneBuildRunsEveryCreationHookBeforeAnyStartInObjectAndComponentOrder) {
  SceneManager::RegisterScene("Level", [] {
    GameObject* a = GameObject::Create("a");
    AddRecorder(a, "a1");
    AddRecorder(a, "a2");
    GameObject* b = GameObject::Create("b");
    AddRecorder(b, "b1");
    GameObject* off = GameObject::Create("off");
    AddRecorder(off, "off1");
    // Switched off before the builder returns, so off1 gets no hook at all, not even Awake.
    off->SetActive(false);
    GameObject* kept = GameObject::Create("kept");
    AddRecorder(kept, "kept1");
    DontDestroyOnLoad(kept);  // moved out of the scene, still woken with it
    // Added last, yet its Awake is expected straight after b1's and before kept1's: hooks go
    // object by object, not in the order of the AddComponent calls. Being disabled, it gets Awake
    // but no OnEnable and no Start.
    AddRecorder(b, "b2", false);
    EXPECT_TRUE(g_calls.empty()) << "no hook runs while the builder runs";
  });
  SceneManager::LoadScene("Level");
  EXPECT_EQ(g_calls, (Calls{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b1.Awake", "b1.OnEnable",
                            "b2.Awake", "kept1.Awake", "kept1.OnEnable"}));
  g_calls.clear();
  Frames(1, 0.001f);  // no fixed step this frame
  EXPECT_EQ(Only("Start"), (Calls{"a1.Start", "a2.Start", "b1.Start", "kept1.Start"}));
  EXPECT_EQ(g_calls.front(), "a1.Start") << "every Start before the first Update";
  EXPECT_EQ(Only("Update"), (Calls{"a1.Update", "a2.Update", "b1.Update", "kept1.Update"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoStartOrUpdateButItsStepsGoOn) {
  GameObject* go = GameObject::Create("a");
  // Adding the recorder while the object is inactive holds Awake back until the id and the
  // disabled state are set. That is why the log below starts with "a.Awake" and has no OnEnable.
  go->SetActive(false);
  Recorder* r = AddRecorder(go, "a", false);
  go->SetActive(true);
  int resumed = 0;
  // The counter is passed as a parameter, not captured. A coroutine lambda's captures live in the
  // lambda object, a temporary that is gone after this statement, while its parameters are kept in
  // the coroutine's own frame.
  r->StartCoroutine([](int& n) -> Coroutine {
    for (;;) {
      ++n;
      co_await NextFrame();
    }
  }(resumed));
  Frames(3);
  EXPECT_EQ(g_calls, (Calls{"a.Awake"}));
  // One more than the three frames: the body also runs once up to its first co_await when it is
  // started.
  EXPECT_EQ(resumed, 4);
  r->setEnabled(true);
  Frames(1, 0.001f);
  EXPECT_EQ(g_calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DisableEnableAndDestroyRunHooksInOrder) {
  struct Case {
    const char* what;
    void (*act)(GameObject*, Recorder*);
    Calls hooks;
  };
  const Case cases[] = {
      {"component disabled", [](GameObject*, Recorder* r) { r->setEnabled(false); }, {"r.OnDisable"}},
      {"component re-enabled",
       [](GameObject*, Recorder* r) {
         r->setEnabled(false);
         r->setEnabled(true);
       },
       {"r.OnDisable", "r.OnEnable"}},
      {"object deactivated", [](GameObject* go, Recorder*) { go->SetActive(false); }, {"r.OnDisable"}},
      {"object destroyed", [](GameObject* go, Recorder*) { Object::Destroy(go); }, {"r.OnDisable", "r.OnDestroy"}},
      {"component destroyed", [](GameObject*, Recorder* r) { Object::Destroy(r); }, {"r.OnDisable", "r.OnDestroy"}},
      {"disabled then destroyed",
       [](GameObject*, Recorder* r) {
         // This call accounts for the OnDisable; destroying a component that is already disabled
         // must not send a second one.
         r->setEnabled(false);
         Object::Destroy(r);
       },
       {"r.OnDisable", "r.OnDestroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = GameObject::Create("x");
    Ref<GameObject> goRef(go);
    Recorder* r = AddRecorder(go, "r");
    Frames(1);
    // Creation hooks and Start are over after the first frame, so what follows comes from the
    // action alone.
    g_calls.clear();
    c.act(go, r);
    Frames(1, 0.001f);
    Calls hooks;
    // The suffix drops Update, FixedUpdate and LateUpdate together, leaving the hooks the case is
    // about.
    for (auto& h : g_calls)
      if (!h.ends_with("Update")) hooks.push_back(h);
    EXPECT_EQ(hooks, c.hooks);
    // Goes through the Ref because the raw pointer is no longer valid after the case that
    // destroyed the object.
    Object::Destroy(goRef);
    Frames(1);
  }
}

// A kind that declares it takes no frame calls still gets its creation,
// enable and destruction hooks, and none of the per-frame ones.
class Passive : public Recorder {
 public:
  // Set in the constructor so that Awake and OnEnable, which run inside AddComponent, already
  // carry the "p" prefix the test filters on.
  Passive() { id = "p"; }
  bool TakesFrameCalls() const override { return false; }
};

TEST_F(LifecycleTest, KindsThatTakeNoFrameCallsKeepTheirOtherHooks) {
  GameObject* go = GameObject::Create("go");
  go->AddComponent<Passive>();
  AddRecorder(go, "r");
  Frames(2);
  // No "p.Pause" is expected below: application notifications are withheld from such a kind along
  // with the per-frame hooks.
  eng->SendApplicationPause(true);
  go->SetActive(false);
  Object::Destroy(go);
  Frames(1);
  std::vector<std::string> mine;
  for (auto& c : g_calls)
    if (c.rfind("p.", 0) == 0) mine.push_back(c);
  EXPECT_EQ(mine, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.OnDisable", "p.OnDestroy"}));
  // The ordinary recorder on the same object shows that updates did run, so their absence for "p"
  // means something.
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "r.Update"), g_calls.end());
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
  GameObject* go = GameObject::Create("a");
  Recorder* r = AddRecorder(go, "a");
  Ref<Recorder> ref(r);
  Ref<GameObject> goRef(go);
  Frames(1);
  Object::Destroy(go);
  EXPECT_TRUE(ref) << "alive until the end of the frame";
  EXPECT_TRUE(go->destroyRequested());
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(goRef);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_TRUE(ref == nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyFollowsScaledTime) {
  GameObject* go = GameObject::Create("a");
  Ref<GameObject> ref(go);
  Object::Destroy(go, 0.5f);
  // At scale 0 the two seconds add nothing to the delay. Once the scale is 1 again, 0.6 seconds
  // exceed the 0.5 asked for.
  Time::setTimeScale(0);
  Seconds(2);
  EXPECT_TRUE(ref);
  Time::setTimeScale(1);
  Seconds(0.6f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ChildrenAreDestroyedWithTheirParent) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c");
  child->transform()->SetParent(parent->transform());
  AddRecorder(parent, "p");
  AddRecorder(child, "c");
  Ref<GameObject> childRef(child);
  g_calls.clear();
  Object::Destroy(parent);
  Frames(1, 0.001f);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(Only("OnDestroy"), (Calls{"p.OnDestroy", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, ApplicationNotificationsReachEveryStartedComponent) {
  GameObject* go = GameObject::Create("a");
  AddRecorder(go, "a");
  Frames(1);
  g_calls.clear();
  eng->SendApplicationPause(true);
  eng->SendApplicationPause(false);
  eng->SendApplicationFocus(false);
  eng->SendApplicationQuit();
  EXPECT_EQ(g_calls, (Calls{"a.Pause", "a.Resume", "a.Blur", "a.Quit"}));
}

TEST_F(LifecycleTest, SubclassHookReplacesTheBaseAndCanCallIt) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Derived>()->id = "d";
  g_calls.clear();
  Frames(1, 0.001f);
  EXPECT_EQ(Only("DerivedStart").size(), 1u);
  EXPECT_EQ(Only("Start"), (Calls{"d.Start"}));
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Behaviour {
    void Update() override { throw std::runtime_error("boom"); }
  };
  // Created first, so its Update comes ahead of the recorder's, and an exception that ended the
  // frame would leave "after.Update" missing.
  GameObject::Create("t")->AddComponent<Thrower>();
  AddRecorder(GameObject::Create("after"), "after");
  g_calls.clear();
  Frames(1, 0.001f);
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_EQ(Only("Update"), (Calls{"after.Update"}));
}

TEST_F(LifecycleTest, ReactivatingAnObjectEnablesButDoesNotAwakeOrStartAgain) {
  GameObject* go = GameObject::Create("a");
  AddRecorder(go, "a");
  Frames(1);
  go->SetActive(false);
  go->SetActive(true);
  Frames(1);
  EXPECT_EQ(Only("Awake").size(), 1u);
  EXPECT_EQ(Only("Start").size(), 1u);
  // The first OnEnable was logged as "?.OnEnable" and the second as "a.OnEnable"; matching on the
  // hook alone counts both.
  EXPECT_EQ(Only("OnEnable").size(), 2u);
}

}  // namespace
