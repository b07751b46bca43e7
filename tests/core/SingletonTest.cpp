/*
 * Checks two singleton bases: one made of scene components, which is found or created on demand,
 * and a plain one with an init hook. The component tests follow an instance through creation,
 * lookup, scene loads, destruction and retirement. Because the instance state is static, it
 * carries over from one test to the next within a type.
 */
#include "core/Singleton.h"

#include "core/AbstractSingleton.h"
#include "engine/Scene.h"
#include "testkit/EngineFixture.h"

namespace singletontest {

struct Manager : Singleton<Manager> {};
struct Checked : Singleton<Checked> {};
// Retirement is static and has no undo here, so it gets a type that no other test touches.
struct Retired : Singleton<Retired> {};
// The empty Awake replaces the base's, so Existing cannot lean on work done there to find a placed
// component.
struct Looked : Singleton<Looked> {
  void Awake() override {}
};
// Like the managers: an own creation hook replaces the base's check.
struct Hooked : Singleton<Hooked> {
  void Awake() override {}
};

struct Plain : AbstractSingleton<Plain> {
  // Counts init calls, which shows that the second access does not run the hook again.
  int inits = 0;
  void init() override { ++inits; }
};

}  // namespace singletontest

namespace {

using singletontest::Checked;
using singletontest::Hooked;
using singletontest::Looked;
using singletontest::Manager;
using singletontest::Retired;

class SingletonTest : public testkit::EngineTest {};

TEST_F(SingletonTest, FirstAccessCreatesANamedObjectOnce) {
  Manager* first = Manager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "singletontest.Manager (Singleton)");
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<Manager>().size(), 1u);
}

TEST_F(SingletonTest, ExistingFindsTheLiveInstanceButNeverMakesOne) {
  EXPECT_EQ(Looked::Existing(), nullptr);
  EXPECT_TRUE(engine::FindObjectsOfType<Looked>().empty());
  Looked* placed = engine::GameObject::Create("placed")->AddComponent<Looked>();
  EXPECT_EQ(Looked::Existing(), placed);
  EXPECT_EQ(Looked::Instance(), placed);
  engine::Object::Destroy(placed->gameObject());
  Frames(1);
  EXPECT_EQ(Looked::Existing(), nullptr) << "a destroyed instance is gone";
}

TEST_F(SingletonTest, FindsTheSceneComponentAndKeepsItAcrossLoads) {
  engine::SceneManager::RegisterScene("singleton_a", [] { engine::GameObject::Create("placed")->AddComponent<Hooked>(); });
  engine::SceneManager::RegisterScene("singleton_b", [] {});
  engine::SceneManager::LoadScene("singleton_a");
  Frames(1);
  Hooked* placed = Hooked::Instance();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->gameObject()->name(), "placed");
  // A Ref turns false once its object is destroyed, so it can tell whether the component survived
  // the load; a raw pointer could not.
  engine::Ref<Hooked> kept = placed;

  engine::SceneManager::LoadScene("singleton_b");
  Frames(1);
  ASSERT_TRUE(kept);
  EXPECT_EQ(Hooked::Instance(), kept.get());
  EXPECT_EQ(engine::FindObjectsOfType<Hooked>().size(), 1u);
}

TEST_F(SingletonTest, ASecondComponentDisablesItself) {
  Checked* first = engine::GameObject::Create("one")->AddComponent<Checked>();
  // Instance has not been called yet: the check on creation alone must notice the first component
  // and switch off the second.
  Checked* second = engine::GameObject::Create("two")->AddComponent<Checked>();
  EXPECT_TRUE(first->enabled());
  EXPECT_FALSE(second->enabled());
  EXPECT_EQ(Checked::Instance(), first);
}

TEST_F(SingletonTest, ADestroyedInstanceIsCreatedAgain) {
  Manager* first = Manager::Instance();
  engine::Object::Destroy(first->gameObject());
  Frames(1);
  Manager* again = Manager::Instance();
  ASSERT_NE(again, nullptr);
  // The pointers are not compared, since a new object may be given the old one's address; being
  // alive is what counts.
  EXPECT_TRUE(again->alive());
}

TEST_F(SingletonTest, RetiredTypeAnswersNoneWithAWarning) {
  // The instance must exist before the retirement, so that the test sees both the live object
  // destroyed and later requests answered with null.
  engine::Ref<Retired> live = Retired::Instance();
  Retired::Retire();
  Frames(1);
  EXPECT_FALSE(live);
  EXPECT_EQ(Retired::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("[Singleton] Instance 'singletontest.Retired' already destroyed. Returning null."));
}

TEST(AbstractSingletonTest, CreatesOnceAndInitsOnce) {
  auto& a = singletontest::Plain::Instance();
  auto& b = singletontest::Plain::Instance();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.inits, 1);
}

}  // namespace
