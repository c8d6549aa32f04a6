/*
 * Drives TemplateCache, a set of object pools keyed by component class, through taking out,
 * growing, giving back and refusing. Each test builds its cache from items that pair a creation
 * function with a starting size and a growth step. GetFromCache hands out an active object; a
 * return, made by the test or by a timed effect itself, switches the object off and queues it
 * again. The cache and its objects live in the scene, so the fixture clears the scenes after each
 * test.
 */
#include <gtest/gtest.h>

#include "GraphFixture.h"
#include "graph/looks/EnergyRunnerMeshFast.h"
#include "graph/looks/RunnerDestroyEffect.h"
#include "platform/loop/Time.h"
#include "platform/objects/ComponentSystem.h"
#include "platform/text/Log.h"

namespace Ostrel::Game {
namespace {

using Framework::KeyOf;
using Framework::LogLevel;
using Framework::RecordingLogSink;
using Framework::SceneObject;

// Wraps a creation function for T that builds a new object under the given parent. With made set,
// the function counts its calls through that pointer, so the counter must live as long as the
// cache can still grow.
template <class T>
TemplateRef<CachedTemplate<>> Template(int* made = nullptr) {
  return TemplateRef<T>::template Of<T>([made](SceneObject* parent) {
    if (made) ++*made;
    return SceneObject::Create("Pooled", parent)->AddComponent<T>();
  });
}

class TemplateCacheTest : public ::testing::Test {
 protected:
  ~TemplateCacheTest() override { Framework::SceneManager::Reset(); }
  TemplateCache* Make(std::vector<TemplateCacheItem> setup) {
    return SceneObject::Create("Cache")->AddComponent<TemplateCache>(std::move(setup));
  }
};

TEST_F(TemplateCacheTest, EmptyQueueGrowsByTheIncreaseAndHandsOutTheOldest) {
  int made = 0;
  TemplateCache* cache = Make({{Template<EnergyRunnerMesh>(&made), 2, 3}});
  EXPECT_EQ(TemplateCache::Instance, cache);
  EXPECT_EQ(made, 2);
  auto type = KeyOf<EnergyRunnerMesh>();
  CachedTemplate<>* first = cache->GetFromCache(type);
  CachedTemplate<>* second = cache->GetFromCache(type);
  EXPECT_TRUE(first->GetSceneObject().ActiveSelf());
  EXPECT_EQ(first->GetSceneObject().Parent(), &cache->GetSceneObject());
  // The pool started with 2 and both are out, so this request finds it empty: 3 more are made (2 +
  // 3 = 5), one is handed out and 2 stay queued.
  CachedTemplate<>* third = cache->GetFromCache(type);
  EXPECT_EQ(made, 5) << "grew by 3";
  EXPECT_EQ(cache->CachedCount(type), 2u);
  cache->ReturnToCache(type, first);
  EXPECT_FALSE(first->GetSceneObject().ActiveSelf());
  // First in, first out: the two made in the batch come before the one given back.
  CachedTemplate<>* fourth = cache->GetFromCache(type);
  CachedTemplate<>* fifth = cache->GetFromCache(type);
  EXPECT_NE(fourth, first);
  EXPECT_NE(fifth, first);
  // The queue held the two left from the batch and then first, so the third request reaches it
  // without growing the pool.
  EXPECT_EQ(cache->GetFromCache(type), first);
  EXPECT_NE(second, third);
  EXPECT_EQ(made, 5);
}

TEST_F(TemplateCacheTest, EachClassHasItsOwnPoolAndUnknownClassesAreErrors) {
  TemplateCache* cache =
      Make({{Template<EnergyRunnerMesh>(), 1, 1}, {Template<EnergyRunnerMeshFast>(), 1, 1}});
  CachedTemplate<>* fast = cache->GetFromCache(KeyOf<EnergyRunnerMeshFast>());
  ASSERT_NE(fast, nullptr);
  EXPECT_EQ(fast->TemplateType(), KeyOf<EnergyRunnerMeshFast>());
  EXPECT_EQ(cache->CachedCount(KeyOf<EnergyRunnerMesh>()), 1u);

  RecordingLogSink log;
  EXPECT_EQ(cache->GetFromCache(KeyOf<EdgeRunnerSimple>()), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "EdgeRunnerSimple"));
  auto* stray = SceneObject::Create("Stray")->AddComponent<EdgeRunnerSimple>();
  // A return for a class without a pool is refused: the error names the object, which keeps its
  // active state and gets no parent.
  cache->ReturnToCache(stray->TemplateType(), stray);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Stray"));
  EXPECT_TRUE(stray->GetSceneObject().ActiveSelf()) << "left untouched";
  EXPECT_EQ(stray->GetSceneObject().Parent(), nullptr);
}

TEST_F(TemplateCacheTest, EffectsReturnThemselvesAfterTheirTime) {
  TemplateCache* cache = Make({{Template<RunnerDestroyEffect>(), 1, 1}});
  auto* effect = static_cast<RunnerDestroyEffect*>(cache->GetFromCache(KeyOf<RunnerDestroyEffect>()));
  effect->DestroyIn = 0.5f;
  auto* spawner = SceneObject::Create("Spawner");
  spawner->SetPosition({3, 4});
  spawner->SetRotation(30);
  effect->Setup(Framework::Color(1, 0, 0), spawner);
  EXPECT_EQ(effect->GetSceneObject().Position(), Framework::Vector3(3, 4));
  EXPECT_FLOAT_EQ(effect->GetSceneObject().Rotation(), 30);
  // Time restarts before the effect is told that it was taken out, so its 0.5 s run from zero:
  // four frames of 0.1 s fall short, and 0.11 s more passes the limit.
  Framework::Time::Reset();
  effect->OnGetFromCache();  // taken out now
  for (int frame = 0; frame < 4; ++frame) {
    Framework::Time::BeginFrame(0.1f);
    Framework::ComponentSystem::RunStarts();
    Framework::ComponentSystem::RunUpdates();
  }
  EXPECT_TRUE(effect->GetSceneObject().ActiveSelf()) << "0.4 s";
  Framework::Time::BeginFrame(0.11f);
  Framework::ComponentSystem::RunUpdates();
  EXPECT_FALSE(effect->GetSceneObject().ActiveSelf()) << "0.51 s";
  EXPECT_EQ(cache->CachedCount(KeyOf<RunnerDestroyEffect>()), 1u);
  Framework::Time::Reset();
}

}  // namespace
}  // namespace Ostrel::Game
