/*
 * Pins down when component hooks run as objects are created, activated, disabled and destroyed,
 * and how transforms follow the parent. Recorder components append tagged hook names to one shared
 * list, and the tests compare that list after a known number of frames. Some tests clear it after
 * the setup, so that the hooks run by AddComponent don't appear in the expected list. Resetting
 * the scenes after each test keeps leftover components out of the next one's frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/FrameLoop.h"
#include "platform/objects/ComponentSystem.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"

using namespace Ostrel::Framework;

namespace {

std::vector<std::string> g_Calls;

class Recorder : public Component {
  OSTREL_KEYS(Recorder, Component)
 public:
  explicit Recorder(std::string tag) : m_Tag(std::move(tag)) {}

 protected:
  void Awake() override { g_Calls.push_back(m_Tag + ".Awake"); }
  void OnEnable() override { g_Calls.push_back(m_Tag + ".OnEnable"); }
  void Start() override { g_Calls.push_back(m_Tag + ".Start"); }
  void Update() override { g_Calls.push_back(m_Tag + ".Update"); }
  void OnDisable() override { g_Calls.push_back(m_Tag + ".OnDisable"); }
  void OnDestroy() override { g_Calls.push_back(m_Tag + ".OnDestroy"); }

 private:
  std::string m_Tag;
};

class SceneObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { g_Calls.clear(); }
  void TearDown() override { SceneManager::Reset(); }
};

TEST_F(SceneObjectTest, HooksRunInDocumentedOrder) {
  SceneObject* object = SceneObject::Create("a");
  object->AddComponent<Recorder>("a");
  // Awake and OnEnable run inside AddComponent, while Start waits for the first frame and comes
  // before that frame's Update.
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  FrameLoop::Frame(0.1f);
  FrameLoop::Frame(0.1f);
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
  g_Calls.clear();
  object->SetActive(false);
  // The inactive object gets no Update in this frame, and being switched on again brings OnEnable
  // but no second Awake.
  FrameLoop::Frame(0.1f);
  object->SetActive(true);
  SceneObject::Destroy(object);  // outside a frame: at once
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneObjectTest, InactiveObjectAwakesWhenActivated) {
  SceneObject* parent = SceneObject::Create("p");
  // Switched off before the child exists: the child is then not active in the hierarchy, so its
  // Awake is held back until the parent is activated.
  parent->SetActive(false);
  SceneObject* child = SceneObject::Create("c", parent);
  child->AddComponent<Recorder>("c");
  EXPECT_TRUE(g_Calls.empty());
  EXPECT_FALSE(child->ActiveInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

class DestroyOther : public Component {
 public:
  ObjectRef<SceneObject> target;

 protected:
  // In the second frame of the test Get returns null here, so Destroy has to accept null.
  void Update() override { SceneObject::Destroy(target.Get()); }
};

TEST_F(SceneObjectTest, DestroyInFrameIsDeferredAndHandlesReadDestroyed) {
  SceneObject* victim = SceneObject::Create("victim");
  victim->AddComponent<Recorder>("v");
  ObjectRef<SceneObject> ref(victim);
  ObjectRef<Recorder> componentRef(victim->GetComponent<Recorder>());
  SceneObject* killer = SceneObject::Create("killer");
  killer->AddComponent<DestroyOther>()->target = victim;
  g_Calls.clear();
  FrameLoop::Frame(0.1f);
  // The victim still updated in the frame of the request; it is gone at the end of it.
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"v.Start", "v.Update", "v.OnDisable", "v.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(componentRef.Get(), nullptr);
  FrameLoop::Frame(0.1f);  // the killer's target reads as null now
}

class DisableOnStart : public Component {
 public:
  ObjectRef<Component> target;

 protected:
  void Start() override { target->SetEnabled(false); }
};

TEST_F(SceneObjectTest, ComponentDisabledByAnEarlierStartInTheSamePassNeitherStartsNorUpdates) {
  SceneObject* object = SceneObject::Create("o");
  // Added first, so its Start runs before the Recorder's in the same pass. The Recorder was
  // already enabled by AddComponent, hence the OnDisable without a Start.
  auto* first = object->AddComponent<DisableOnStart>();
  first->target = object->AddComponent<Recorder>("b");
  g_Calls.clear();
  FrameLoop::Frame(0.1f);
  FrameLoop::Frame(0.1f);
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"b.OnDisable"}));
  // Enabled again, it starts in the next frame as usual.
  first->target->SetEnabled(true);
  FrameLoop::Frame(0.1f);
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"b.OnDisable", "b.OnEnable", "b.Start", "b.Update"}));
}

class Idle : public Component {
  OSTREL_KEYS(Idle, Component)
};

TEST_F(SceneObjectTest, ComponentsWithoutAnUpdateLeaveTheUpdateListAndTheOthersKeepTheirOrder) {
  // Later counts are compared with this one, so the test doesn't depend on what is already in the
  // list.
  std::size_t before = ComponentSystem::UpdatingCount();
  SceneObject* object = SceneObject::Create("o");
  object->AddComponent<Recorder>("a");
  Idle* idle = object->AddComponent<Idle>();
  object->AddComponent<Recorder>("b");
  g_Calls.clear();
  FrameLoop::Frame(0.1f);
  EXPECT_EQ(ComponentSystem::UpdatingCount(), before + 2);
  // Switched off and on, the idle one stays out; the others update in the order they were enabled.
  idle->SetEnabled(false);
  idle->SetEnabled(true);
  FrameLoop::Frame(0.1f);
  EXPECT_EQ(ComponentSystem::UpdatingCount(), before + 2);
  // Both Starts come before the first Update: the start pass finishes before the update pass
  // begins.
  EXPECT_EQ(g_Calls,
            (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.Update", "b.Update"}));
  SceneObject::Destroy(object);
  EXPECT_EQ(ComponentSystem::UpdatingCount(), before);
}

TEST_F(SceneObjectTest, TransformAndChildOrder) {
  SceneObject* root = SceneObject::Create("root");
  root->SetLocalPosition({1, 2});
  root->SetLocalRotation(90);
  root->SetLocalScale({2, 2, 2});
  SceneObject* a = SceneObject::Create("a", root);
  SceneObject* b = SceneObject::Create("b", root);
  a->SetLocalPosition({1, 0});
  // The parent's scale, rotation and position apply in that order: (1, 0) doubles to (2, 0), turns
  // by 90 degrees to (0, 2), and moves by (1, 2) to (1, 4).
  Vector3 world = a->Position();
  EXPECT_NEAR(world.x, 1, 1e-5);
  EXPECT_NEAR(world.y, 4, 1e-5);
  b->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), b);
  EXPECT_EQ(root->FindChild("a"), a);
  // With true the world position is kept across the change of parent, so y stays 4; the local
  // position (1, 0) alone would give 0.
  a->SetParent(nullptr, true);
  EXPECT_NEAR(a->Position().y, 4, 1e-5);
  EXPECT_EQ(root->ChildCount(), 1u);
}

}  // namespace
