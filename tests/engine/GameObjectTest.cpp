/*
 * Exercises objects, components, handles and transforms together, with cloning as the hardest
 * part. Instantiate copies a whole tree through the components' copy constructors, then handles
 * that pointed inside the original must point at the matching parts of the copy, while handles to
 * outside objects stay as they are. Destruction is tested in its deferred form, which needs a
 * frame to pass, and in its immediate form. The transform tests check conversions in both
 * directions between local and world space.
 */
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "testkit/EngineFixture.h"

using namespace engine;

namespace {

class Base : public Behaviour {};
class Special : public Base {};

// Holds handles to things inside and outside its own tree.
class Holder : public Behaviour {
 public:
  int value = 0;
  Ref<GameObject> child;
  Ref<Holder> sibling;
  Ref<GameObject> outside;
  std::vector<Ref<Transform>> list;
  int awakes = 0;
  void Awake() override { ++awakes; }
};

// Copies its handles by hand, through temporaries and a growing list.
class HandCopier : public Behaviour {
 public:
  HandCopier() = default;
  // The temporary dies before the copy is finished, and push_back moves earlier elements whenever
  // the vector grows. Retargeting therefore has to follow a handle through copies and moves and
  // cannot rely on the address it was first copied to.
  HandCopier(const HandCopier& o) : Behaviour(o) {
    Ref<GameObject> temporary = o.target;
    target = temporary;
    for (auto& r : o.many) many.push_back(r);
  }
  Ref<GameObject> target;
  std::vector<Ref<GameObject>> many;
};

class GameObjectTest : public testkit::EngineTest {};

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(GameObjectTest, ComponentsAreFetchedByTypeAndDerivedTypesMatch) {
  GameObject* go = GameObject::Create("a");
  Special* s = go->AddComponent<Special>();
  Base* b = go->AddComponent<Base>();
  // Both components match Base, and the one added first wins. Once it is destroyed, the same
  // lookup finds the second.
  EXPECT_EQ(go->GetComponent<Base>(), s);
  EXPECT_EQ(go->GetComponent<Special>(), s);
  EXPECT_EQ(go->GetComponents<Base>(), (std::vector<Base*>{s, b}));
  EXPECT_EQ(go->GetComponent<Holder>(), nullptr);
  EXPECT_EQ(s->GetComponent<Transform>(), go->transform());
  Object::Destroy(s);
  Frames(1);
  EXPECT_EQ(go->GetComponent<Base>(), b);
}

TEST_F(GameObjectTest, HandlesTestEmptyOnceTheirObjectIsDestroyed) {
  struct Case {
    const char* what;
    bool destroyObject, immediate;
  };
  const Case cases[] = {{"object, deferred", true, false},
                        {"object, at once", true, true},
                        {"component, deferred", false, false},
                        {"component, at once", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> goRef(go);
    Ref<Base> comp(go->AddComponent<Base>());
    // The conversion makes a second handle of another type to the same component, and it must turn
    // empty together with the first.
    Ref<Behaviour> asBase = comp;  // converted handles share the life
    Object* victim = c.destroyObject ? static_cast<Object*>(go) : comp.get();
    if (c.immediate) {
      Object::DestroyImmediate(victim);
    } else {
      Object::Destroy(victim);
      // A deferred Destroy leaves the handle valid for the rest of the frame, so code that runs
      // before the frame ends can still use the object.
      EXPECT_TRUE(comp);
      Frames(1);
    }
    EXPECT_FALSE(comp);
    EXPECT_FALSE(asBase);
    // Destroying the object takes its component with it, but destroying the component leaves the
    // object alive.
    EXPECT_EQ(static_cast<bool>(goRef), !c.destroyObject);
    // The component cases leave their object behind, so it is destroyed here before the next case
    // begins.
    if (goRef) Object::Destroy(goRef);
    Frames(1);
  }
}

TEST_F(GameObjectTest, ActiveSelfAndActiveInHierarchy) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c");
  child->transform()->SetParent(parent->transform());
  parent->SetActive(false);
  // activeSelf keeps the child's own setting, while activeInHierarchy also depends on its parents.
  // Find skips objects that are inactive in the hierarchy, so the child is found again once the
  // parent is switched on, with no change to the child itself.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(GameObject::Find("c"), nullptr);
  parent->SetActive(true);
  EXPECT_EQ(GameObject::Find("c"), child);
}

TEST_F(GameObjectTest, TagsAndLayers) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->setTag("Ball");
  b->setTag("Ball");
  b->setLayer(5);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Ball"), (std::vector<GameObject*>{a, b}));
  EXPECT_EQ(GameObject::FindWithTag("Ball"), a);
  EXPECT_TRUE(b->CompareTag("Ball"));
  EXPECT_EQ(b->layer(), 5);
  // An object whose tag was never set reports "Untagged" and not an empty string.
  EXPECT_EQ(GameObject::Create("c")->tag(), "Untagged");
}

TEST_F(GameObjectTest, InstantiateCopiesTheTreeWithFieldsAndRetargetsInternalHandles) {
  GameObject* outside = GameObject::Create("outside");
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(root->transform());
  child->transform()->setLocalPosition({1, 2, 3});
  root->setTag("T");
  Holder* h = root->AddComponent<Holder>();
  Holder* other = child->AddComponent<Holder>();
  h->value = 42;
  h->child = child;
  h->sibling = other;
  h->outside = outside;
  // One entry points inside the tree and one outside, which shows that handles within a container
  // are sorted out one by one.
  h->list = {child->transform(), outside->transform()};
  root->transform()->setPosition({10, 0, 0});

  GameObject* copy = Instantiate(root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "root(Clone)");
  EXPECT_EQ(copy->tag(), "T");
  Holder* ch = copy->GetComponent<Holder>();
  ASSERT_NE(ch, nullptr);
  EXPECT_NE(ch, h);
  EXPECT_EQ(ch->value, 42);
  // Awake counts up in a field that is itself copied: the original stands at 1 after its own
  // Awake, the copy starts from that 1 and its Awake makes it 2.
  EXPECT_EQ(ch->awakes, h->awakes + 1) << "the copy (with the copied count) is awoken at once";
  ASSERT_EQ(copy->transform()->childCount(), 1);
  GameObject* copiedChild = copy->transform()->GetChild(0)->gameObject();
  EXPECT_NE(copiedChild, child);
  EXPECT_EQ(ch->child.get(), copiedChild);
  EXPECT_EQ(ch->sibling.get(), copiedChild->GetComponent<Holder>());
  EXPECT_EQ(ch->outside.get(), outside) << "handles out of the tree keep their target";
  ASSERT_EQ(ch->list.size(), 2u);
  EXPECT_EQ(ch->list[0].get(), copiedChild->transform());
  EXPECT_EQ(ch->list[1].get(), outside->transform());
  ExpectNear(copy->transform()->position(), {10, 0, 0});
  // The child keeps its local offset under the copied root: (10, 0, 0) plus (1, 2, 3) gives (11,
  // 2, 3).
  ExpectNear(copiedChild->transform()->position(), {11, 2, 3});
  EXPECT_EQ(h->child.get(), child) << "the original is untouched";

  // The copy lives on its own.
  Object::Destroy(root);
  // After this frame the original tree is gone. A handle in the copy that still pointed at the old
  // child would now test empty.
  Frames(1);
  EXPECT_TRUE(ch->child);
}

TEST_F(GameObjectTest, InstantiateRetargetsHandlesCopiedByHandThroughTemporaries) {
  GameObject* root = GameObject::Create("root");
  auto* h = root->AddComponent<HandCopier>();
  h->target = root;
  // Nine handles make the copied vector outgrow its storage several times while the copy
  // constructor fills it.
  for (int i = 0; i < 9; ++i) h->many.emplace_back(root);
  GameObject* copy = Instantiate(root);
  auto* ch = copy->GetComponent<HandCopier>();
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(ch->target.get(), copy);
  ASSERT_EQ(ch->many.size(), 9u);
  for (auto& r : ch->many) EXPECT_EQ(r.get(), copy);
}

TEST_F(GameObjectTest, InstantiateAComponentGivesTheCopysComponentAndAnInactiveTemplateStaysAsleep) {
  GameObject* tmpl = GameObject::Create("tmpl");
  tmpl->SetActive(false);
  tmpl->AddComponent<Holder>()->value = 3;
  // Passing a component clones the whole object it sits on and returns the matching component of
  // the clone.
  Holder* copy = Instantiate(tmpl->GetComponent<Holder>());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->value, 3);
  // Neither the template nor its copy has been active, so Awake has run on neither. Switching the
  // copy on runs it once.
  EXPECT_EQ(copy->awakes, 0);
  copy->gameObject()->SetActive(true);
  EXPECT_EQ(copy->awakes, 1);
  // A null original gives a null result. The cast picks the overload, which a bare nullptr would
  // leave open.
  EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
}

TEST_F(GameObjectTest, TransformHierarchyAndConversionsBothWays) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c");
  parent->transform()->setPosition({1, 0, 0});
  parent->transform()->setEulerAngles({0, 90, 0});
  parent->transform()->setLocalScale({2, 2, 2});
  // With false the child keeps its local values and so takes on the parent's position, turn and
  // scale.
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->setLocalPosition({0, 0, 1});
  // Local +z of the parent points along world +x after a 90-degree turn about y.
  ExpectNear(child->transform()->position(), {3, 0, 0});
  ExpectNear(parent->transform()->InverseTransformPoint({3, 0, 0}), {0, 0, 1});
  // Directions are turned but neither scaled nor moved, so the length stays 1 in spite of the
  // scale of 2.
  ExpectNear(parent->transform()->TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(parent->transform()->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
  ExpectNear(child->transform()->eulerAngles(), {0, 90, 0});
  child->transform()->setPosition({1, 0, 0});
  // The world position was set to the parent's own, so the local position comes out as zero.
  ExpectNear(child->transform()->localPosition(), {0, 0, 0});
  child->transform()->SetParent(nullptr, true);
  ExpectNear(child->transform()->position(), {1, 0, 0});
  // Detaching with true keeps the world values, so the scale that came from the parent moves into
  // the child itself.
  ExpectNear(child->transform()->lossyScale(), {2, 2, 2});
}

}  // namespace
