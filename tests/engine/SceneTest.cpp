/*
 * Checks how SceneManager registers, loads, replaces and unloads scenes, and how objects are
 * looked up across them. The builders registered by the SceneTest fixture create named objects,
 * and tests load a scene and then find those objects by name, path or component type. Ref handles
 * are taken before a load, so that the death of an object can be seen afterwards. Synchronous
 * loads are checked straight after the call, whereas asynchronous ones advance only as the test
 * runs frames.
 */
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "testkit/EngineFixture.h"

using namespace engine;

namespace {

// Empty on purpose: it gives type searches something to find, and only First's builder attaches
// one by default.
class Marker : public Behaviour {};

class SceneTest : public testkit::EngineTest {
 protected:
  SceneTest() {
    // The order of these two calls is part of the setup: First gets build index 0 and Second 1,
    // and the test below loads Second by its number.
    SceneManager::RegisterScene("First", [] { GameObject::Create("first")->AddComponent<Marker>(); });
    SceneManager::RegisterScene("Second", [] { GameObject::Create("second"); });
  }
};

TEST_F(SceneTest, BuildIndexIsTheOrderOfRegistration) {
  EXPECT_EQ(SceneManager::BuildIndexOf("First"), 0);
  EXPECT_EQ(SceneManager::BuildIndexOf("Second"), 1);
  EXPECT_EQ(SceneManager::BuildIndexOf("None"), -1);
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
  SceneManager::LoadScene(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
}

TEST_F(SceneTest, LoadReplacesTheSceneKeepsSurvivorsAndRaisesTheLoadedEventBeforeReturning) {
  SceneManager::LoadScene("First");
  GameObject* kept = GameObject::Create("kept");
  DontDestroyOnLoad(kept);
  // A Ref turns false once its object is destroyed, so both fates can be checked after the load
  // without following a dangling pointer.
  Ref<GameObject> keptRef(kept);
  Ref<GameObject> first(GameObject::Find("first"));
  std::vector<std::string> loaded;
  // Added after First has loaded, so the list records Second alone. No frame runs before the
  // check, which proves that the event is raised inside LoadScene.
  SceneManager::sceneLoaded().Add([&](Scene s, LoadSceneMode) { loaded.push_back(s.name()); });
  SceneManager::LoadScene("Second");
  EXPECT_EQ(loaded, (std::vector<std::string>{"Second"}));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  EXPECT_FALSE(first);
  EXPECT_TRUE(keptRef);
  EXPECT_NE(GameObject::Find("second"), nullptr);
  EXPECT_EQ(GameObject::Find("kept"), kept);
  // The scene that holds the kept object is not counted.
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveScene) {
  SceneManager::LoadScene("First");
  SceneManager::LoadScene("Second", LoadSceneMode::Additive);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
  SceneManager::UnloadScene("Second");
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(GameObject::Find("second"), nullptr);
}

TEST_F(SceneTest, AnUnknownSceneIsAnErrorAndChangesNothing) {
  SceneManager::LoadScene("First");
  SceneManager::LoadScene("Missing");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
  EXPECT_EQ(log.Count(LogType::Error), 1u);
  // The asynchronous form reports an unknown name by returning null, so callers have to test the
  // result before using it.
  EXPECT_EQ(SceneManager::LoadSceneAsync("Missing"), nullptr);
}

TEST_F(SceneTest, AsyncLoadHoldsAtExactlyPointNineWhileActivationIsNotAllowed) {
  SceneManager::LoadScene("First");
  auto op = SceneManager::LoadSceneAsync("Second");
  ASSERT_NE(op, nullptr);
  // Must be set before the first frame runs, or the load could activate while progress is being
  // sampled.
  op->allowSceneActivation = false;
  int completed = 0;
  op->completed.Add([&](AsyncOperation*) { ++completed; });
  std::vector<float> progress;
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    progress.push_back(op->progress);
    EXPECT_FALSE(op->isDone);
  }
  EXPECT_LT(progress.front(), 0.9f);
  EXPECT_EQ(progress.back(), 0.9f);
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
  // One frame is enough to activate: it ends the operation, moves progress from 0.9 to 1, raises
  // completed once and switches the active scene.
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(op->progress, 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
}

TEST_F(SceneTest, AsyncLoadsFinishInTheOrderAsked) {
  SceneManager::LoadScene("First");
  auto held = SceneManager::LoadSceneAsync("Second", LoadSceneMode::Additive);
  auto next = SceneManager::LoadSceneAsync("First", LoadSceneMode::Additive);
  held->allowSceneActivation = false;
  Frames(6);
  EXPECT_FALSE(next->isDone) << "waits behind the held load";
  held->allowSceneActivation = true;
  Frames(2);
  EXPECT_TRUE(held->isDone);
  EXPECT_TRUE(next->isDone);
}

TEST_F(SceneTest, FindsAcrossLoadedScenesInADeterministicOrder) {
  SceneManager::LoadScene("First");
  GameObject* kept = GameObject::Create("kept");
  Marker* keptMarker = kept->AddComponent<Marker>();
  DontDestroyOnLoad(kept);
  // The keep-alive scene comes first.
  EXPECT_EQ(FindObjectOfType<Marker>(), keptMarker);
  // One Marker comes from First's builder and one from the kept object.
  EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
  // An inactive object is skipped by default, so the search falls through to First's Marker;
  // passing true includes it again.
  kept->SetActive(false);
  EXPECT_NE(FindObjectOfType<Marker>(), keptMarker);
  EXPECT_EQ(FindObjectOfType<Marker>(true), keptMarker);
}

// A load asked by an object of the scene it replaces.
class Switcher : public Behaviour {
 public:
  bool inUpdate = false;
  void Update() override {
    if (inUpdate) SceneManager::LoadScene("Second");
  }
};

TEST_F(SceneTest, AnObjectMayLoadTheSceneThatReplacesIt) {
  struct Case {
    const char* what;
    bool fromStep;
  };
  for (const Case& c : {Case{"from its update", false}, Case{"from its step", true}}) {
    SCOPED_TRACE(c.what);
    SceneManager::LoadScene("First");
    auto* sw = GameObject::Create("switcher")->AddComponent<Switcher>();
    Ref<Switcher> ref(sw);
    bool after = false;
    sw->inUpdate = !c.fromStep;
    // The flag goes in as a parameter because a coroutine copies its parameters into its frame,
    // while captures would die with the temporary lambda.
    if (c.fromStep)
      sw->StartCoroutine([](bool* a) -> Coroutine {
        co_await NextFrame();
        SceneManager::LoadScene("Second");
        *a = true;  // the step is on the stack: it ends at its next wait
        // If the routine were resumed after its scene was replaced, the flag would fall back to
        // false and the check below would fail.
        co_await NextFrame();
        *a = false;
      }(&after));
    Frames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(after, c.fromStep);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(eng->liveRoutineCount(), 0u);
  }
}

TEST_F(SceneTest, RootObjectsOfAScene) {
  SceneManager::LoadScene("First");
  GameObject* child = GameObject::Create("child");
  // Gaining a parent takes the child out of the roots, which leaves one.
  child->transform()->SetParent(GameObject::Find("first")->transform());
  auto roots = SceneManager::GetActiveScene().GetRootGameObjects();
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->name(), "first");
  EXPECT_EQ(GameObject::Find("first/child"), child);
}

}  // namespace

namespace {

// A creation hook that loads another scene at once, as a start-up stage may.
class LoadsOnAwake final : public engine::Behaviour {
 public:
  void Awake() override { engine::SceneManager::LoadScene("Second"); }
};

// Does not derive from SceneTest, because it registers First and Second with builders of its own.
class SceneReplacedDuringWakeTest : public testkit::EngineTest {};

TEST_F(SceneReplacedDuringWakeTest, TheSecondSceneIsActiveAndOnlyItsLoadIsReported) {
  std::vector<std::string> loaded;
  engine::SceneManager::RegisterScene("First", [] { engine::GameObject::Create("a")->AddComponent<LoadsOnAwake>(); });
  engine::SceneManager::RegisterScene("Second", [] { engine::GameObject::Create("b"); });
  engine::SceneManager::sceneLoaded().Add([&](engine::Scene s, engine::LoadSceneMode) { loaded.push_back(s.name()); });
  engine::SceneManager::LoadScene("First");
  Frames(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Second");
  EXPECT_EQ(loaded, std::vector<std::string>{"Second"});
}

}  // namespace
