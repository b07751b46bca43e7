/*
 * Loads registered scenes through the engine and looks at which objects and which active scene
 * remain after some frames. One half covers DDOL, which keeps its object across scene loads and
 * can remove later copies; the other covers Splash and DevPreLoad, which both lead to the scene
 * "_preload". A scene is a callback that builds its objects anew on each load, so loading the same
 * name twice creates a second set.
 */
#include "core/DDOL.h"

#include "core/DevPreLoad.h"
#include "core/Splash.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "testkit/EngineFixture.h"

namespace {

using StandardModule::DDOL;

class DDOLTest : public testkit::EngineTest {
 protected:
  DDOLTest() { engine::Application::Facts().isDebugBuild = true; }
  // The object's own tag is fixed to "App", so the tag argument decides the outcome: "App"
  // matches, "Other" and "" do not. The builder captures by value because it runs long after the
  // caller's strings are gone.
  static void RegisterKeptScene(const std::string& name, bool destroyDuplicates, const std::string& tag) {
    engine::SceneManager::RegisterScene(name, [=] {
      auto* go = engine::GameObject::Create("kept-" + name);
      go->setTag("App");
      auto* ddol = go->AddComponent<DDOL>();
      ddol->destroyDuplicates = destroyDuplicates;
      ddol->uniqueTagForThisDDOL = tag;
    });
  }
  static size_t Count(const std::string& prefix) {
    size_t n = 0;
    // With a start position of 0, rfind can match only at the beginning of the name; the
    // comparison then adds 1 or 0.
    for (auto* d : engine::FindObjectsOfType<DDOL>()) n += d->gameObject()->name().rfind(prefix, 0) == 0;
    return n;
  }
};

TEST_F(DDOLTest, OnlyTheFirstTaggedObjectSurvivesLaterScenes) {
  RegisterKeptScene("A", true, "App");
  RegisterKeptScene("B", true, "App");
  engine::SceneManager::LoadScene("A");
  Frames(1);
  engine::SceneManager::LoadScene("B");
  Frames(2);
  EXPECT_EQ(Count("kept-"), 1u);
  // The count of one would also hold if the newcomer had replaced the older object; these two
  // lookups settle that the first one stays.
  ASSERT_NE(engine::GameObject::Find("kept-A"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("kept-B"), nullptr);
}

TEST_F(DDOLTest, WithoutDuplicateRemovalCopiesAccumulateEvenUntagged) {
  RegisterKeptScene("A", false, "");
  engine::SceneManager::LoadScene("A");
  Frames(1);
  engine::SceneManager::LoadScene("A");
  Frames(1);
  engine::SceneManager::LoadScene("A");
  Frames(1);
  EXPECT_EQ(Count("kept-A"), 3u);
}

TEST_F(DDOLTest, MissingOrWrongTagIsReportedAndTheObjectDiesWithItsScene) {
  RegisterKeptScene("NoTag", true, "");
  RegisterKeptScene("WrongTag", true, "Other");
  // Creates nothing, so a DDOL object counted after this load could only be a survivor of an
  // earlier scene.
  engine::SceneManager::RegisterScene("Empty", [] {});
  engine::SceneManager::LoadScene("NoTag");
  Frames(1);
  EXPECT_TRUE(log.Contains("Forgot to define DDOL tag for kept-NoTag!"));
  engine::SceneManager::LoadScene("WrongTag");
  Frames(1);
  EXPECT_TRUE(log.Contains("Forgot to tag kept-WrongTag with Other!"));
  engine::SceneManager::LoadScene("Empty");
  Frames(1);
  EXPECT_EQ(Count("kept-"), 0u);
}

TEST_F(DDOLTest, SplashLoadsPreloadInTheBackground) {
  // This Splash gets no scene name and still has to end in "_preload"; the one in "Elsewhere" is
  // told the name explicitly.
  engine::SceneManager::RegisterScene("Splash", [] { engine::GameObject::Create("s")->AddComponent<Splash>(); });
  engine::SceneManager::RegisterScene("_preload", [] {});
  engine::SceneManager::RegisterScene("Elsewhere", [] {
    engine::GameObject::Create("s")->AddComponent<StandardModule::Splash>()->nextSceneName = "_preload";
  });
  for (const char* start : {"Splash", "Elsewhere"}) {
    engine::SceneManager::LoadScene(start);
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), start) << "asynchronous: not in the same frame";
    Frames(5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "_preload") << start;
  }
}

TEST_F(DDOLTest, SceneStartedDirectlyLoadsPreloadFirstUnlessTheAppObjectIsThere) {
  int preloads = 0;
  engine::SceneManager::RegisterScene("_preload", [&] {
    ++preloads;
    // Kept across loads, so the second start of "Main" finds it and leaves that scene active.
    auto* app = engine::GameObject::Create("__app");
    engine::DontDestroyOnLoad(app);
  });
  // Counts its Awake calls through a pointer into the test, to show whether an object created
  // after the DevPreLoad one still wakes.
  struct Later : engine::Behaviour {
    int* woken;
    void Awake() override { ++*woken; }
  };
  int woken = 0;
  engine::SceneManager::RegisterScene("Main", [&] {
    engine::GameObject::Create("d")->AddComponent<DevPreLoad>();
    engine::GameObject::Create("later")->AddComponent<Later>()->woken = &woken;
  });
  engine::SceneManager::LoadScene("Main");
  EXPECT_EQ(preloads, 1) << "when its object is created, before any frame";
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "_preload");
  EXPECT_EQ(woken, 0) << "the rest of the scene started directly never wakes";
  Frames(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "_preload");
  EXPECT_EQ(engine::GameObject::Find("later"), nullptr);
  engine::SceneManager::LoadScene("Main");
  Frames(1);
  EXPECT_EQ(preloads, 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main");
}

}  // namespace
