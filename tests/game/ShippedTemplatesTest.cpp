/*
 * Checks the template files under assets/Templates by loading them, making an instance of each and
 * testing its class and values. The first test runs a table with one row per template and then
 * compares the table with the files on disk, so a template added without a row fails. The second
 * builds the match content and steps the frame loop by hand to follow an effect out of the pool,
 * through its burst and back. Both work on process-wide state (the asset root, the active scene,
 * TemplateCache::Instance), which the fixture sets up and clears around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/MatchContent.h"
#include "graph/ContentTemplate.h"
#include "graph/Edge.h"
#include "graph/EdgeRunnerSimple.h"
#include "graph/Graph.h"
#include "graph/NodeCharged.h"
#include "graph/NodeExtraShielded.h"
#include "graph/NodePowered.h"
#include "graph/NodeSimple.h"
#include "graph/TemplateCache.h"
#include "graph/looks/EnergyRunnerMeshFast.h"
#include "graph/looks/NodeCaptureEffectSimple.h"
#include "graph/looks/RunnerDestroyEffect.h"
#include "graph/looks/RunnerEnergyTransferEffect.h"
#include "levels/LevelLoader.h"
#include "levels/NodeTemplates.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/audio/AudioSource.h"
#include "platform/loop/FrameLoop.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/text/Log.h"

namespace Ostrel::Game {
namespace {

using Framework::KeyOf;
using Framework::SceneObject;

class ShippedTemplatesTest : public ::testing::Test {
 protected:
  ShippedTemplatesTest() {
    Framework::AssetDatabase::SetRoot(std::filesystem::path(KORVANE_SOURCE_DIR) / "assets");
  }
  // Runs after each test, also when an ASSERT ended it early, so no state reaches the next one.
  // Keep the order: the node templates and the scene's objects go before the database the
  // templates were loaded from.
  ~ShippedTemplatesTest() override {
    NodeTemplates::Clear();
    Framework::SceneManager::Reset();
    Framework::AssetDatabase::Reset();
    Framework::AssetDatabase::SetRoot({});
  }
};

// Readable on the board: on a short edge (two units between the centres of nodes of radius 0.5) a
// packet is seen for a fifth of a second to a second, and its circle is well inside a node.
void ExpectReadablePacket(const EdgeRunner& packet) {
  // An ASSERT, because the next lines divide by the speed. The gap between the two rims is 2 - 0.5
  // - 0.5 = 1 unit, so 1 / Speed is the time in sight: a speed of 2 gives 0.5 s, and speeds from 1
  // to 5 pass.
  ASSERT_GT(packet.Speed, 0);
  EXPECT_GE(1 / packet.Speed, 0.2f);
  EXPECT_LE(1 / packet.Speed, 1.f);
  EXPECT_GT(packet.CollisionRadius, 0);
  // Half the node radius of 0.5.
  EXPECT_LT(packet.CollisionRadius, 0.25f);
}

// A template, so that it serves each runner class having these members without asking for a common
// base that declares them. The effect links are checked by type key alone; no effect is
// instantiated here.
template <class TRunner>
void ExpectEffects(const TRunner& packet) {
  EXPECT_EQ(packet.m_DestroyEffect.TemplateType(), KeyOf<RunnerDestroyEffect>());
  EXPECT_EQ(packet.m_EnergyTransferEffect.TemplateType(), KeyOf<RunnerEnergyTransferEffect>());
  EXPECT_GT(packet.m_DefaultEnergy, 0);
  EXPECT_NE(packet.m_ExtraEnergyTransform, nullptr);
}

// A burst that is over before the effect goes back to the pool, and that its systems can hold.
template <class TEffect>
void ExpectBurst(const TEffect& effect) {
  // With an empty list the loop below would check nothing and pass.
  ASSERT_FALSE(effect.m_Particles.empty());
  EXPECT_GT(effect.DestroyIn, 0);
  EXPECT_LE(effect.DestroyIn, 2);
  for (const Framework::ParticleSystem* particles : effect.m_Particles) {
    ASSERT_NE(particles, nullptr);
    EXPECT_FALSE(particles->Loop);
    EXPECT_TRUE(particles->PlayOnAwake) << "replayed whenever the pool hands the effect out";
    // The last particle is born when Duration ends and lives StartLifetime longer. A duration of
    // 0.1 and a lifetime of 0.5 need DestroyIn to be at least 0.6.
    EXPECT_LE(particles->Duration + particles->StartLifetime, effect.DestroyIn);
    // The particles one run gives off: a rate of 50 over a duration of 0.2 makes 10. Below 3 it
    // hardly reads as a burst, above MaxParticles the system could not hold them.
    float born = particles->EmissionRate * particles->Duration;
    EXPECT_GE(born, 3);
    EXPECT_LE(born, float(particles->MaxParticles));
  }
}

// A node kind that fits the board and can be captured, launching the shipped packet.
void ExpectPlayableNode(const Node& node) {
  // The parameter is the base class, which lets std::function<void(TConcrete&)> take this one
  // function for the four node classes in the table.
  EXPECT_GT(node.Radius, 0.2f);
  EXPECT_LT(node.Radius, 1.f);
  EXPECT_GT(node.OverdriveEnergy, 0);
  // Together with the line above this also keeps MaxEnergy positive.
  EXPECT_GT(node.MaxEnergy, node.OverdriveEnergy);
  EXPECT_GE(node.MaxShields, node.ShieldsAfterCapture);
  EXPECT_GT(node.ShieldEnergyAbsorbtion, 0);
  EXPECT_EQ(node.EnergyTemplate.TemplateType(), KeyOf<EdgeRunnerSimple>());
}

// The std::function hides the template's class, so rows for unrelated classes fit in one vector.
struct Row {
  std::string path;
  std::function<void(const std::string& path)> check;
};

// The template at the row's path loads as a TBase whose instance is exactly a TConcrete.
template <class TBase, class TConcrete>
Row Expect(std::string path, std::function<void(TConcrete&)> check) {
  // Only the check is captured. Nothing is loaded while the table is being built; that happens
  // when the row is run, under its own trace and with the log sink in place.
  return {std::move(path), [check](const std::string& at) {
            TemplateRef<TBase> templ = LoadContentTemplate<TBase>(at);
            EXPECT_EQ(templ.TemplateType(), KeyOf<TConcrete>());
            TBase* made = templ.Instantiate(nullptr);
            ASSERT_NE(made, nullptr);
            // typeid gives the class of the object itself, so a class derived from TConcrete fails
            // too. It has to be an ASSERT: the static_cast below relies on it. An ASSERT leaves
            // only this lambda, and the remaining rows still run.
            ASSERT_EQ(typeid(*made), typeid(TConcrete));
            check(static_cast<TConcrete&>(*made));
          }};
}

TEST_F(ShippedTemplatesTest, EveryTemplateLoadsWithItsComponentsAndSaneValues) {
  // Made before the first row runs, since the end of the test goes through what all the loads
  // logged.
  Framework::RecordingLogSink log;
  const std::vector<Row> rows = {
      // The audio manager's pooled sources: a source that plays every sound in full.
      Row{"Templates/AudioSource",
          [](const std::string& at) {
            // Written out instead of using Expect: this template is loaded as a plain
            // ObjectTemplate and its component is looked up on the instance.
            auto* templ = Framework::AssetDatabase::Load<Framework::ObjectTemplate>(at);
            ASSERT_NE(templ, nullptr);
            Framework::SceneObject* made = templ->Instantiate(nullptr);
            auto* source = made->GetComponent<Framework::AudioSource>();
            ASSERT_NE(source, nullptr);
            EXPECT_EQ(source->Volume(), 1.f);
            EXPECT_FALSE(source->Loop());
          }},
      Expect<Edge, Edge>("Templates/Edge",
                         [](Edge& edge) {
                           // An ASSERT, as both places are indexed next. The two entries must be
                           // different objects, not one renderer listed twice.
                           ASSERT_EQ(edge.Lines.size(), 2u);
                           EXPECT_NE(edge.Lines[0], edge.Lines[1]);
                           for (const Framework::LineRenderer* line : edge.Lines) {
                             ASSERT_NE(line, nullptr);
                             EXPECT_GT(line->Thickness, 0);
                             EXPECT_LT(line->Thickness, 0.25f) << "thinner than a packet";
                             // A line with zero alpha would not be seen.
                             EXPECT_GT(line->Color.a, 0);
                           }
                         }),
      Expect<Graph, Graph>("Templates/Graph",
                           [](Graph& graph) {
                             ASSERT_NE(graph.NodesRoot(), nullptr);
                             ASSERT_NE(graph.m_EdgesRoot, nullptr);
                             EXPECT_EQ(graph.NodesRoot()->Parent(), &graph.GetSceneObject());
                             EXPECT_EQ(graph.m_EdgesRoot->Parent(), &graph.GetSceneObject());
                             // The template brings no nodes of its own; the two added below are
                             // the only ones.
                             EXPECT_TRUE(graph.Nodes().empty());
                             // Its edge template draws the edge from one node to the other.
                             Node* a = graph.AddNode<NodeSimple>({0, 0}, AgentSettingsID::NONE);
                             Node* b = graph.AddNode<NodeSimple>({2, 4}, AgentSettingsID::NONE);
                             graph.AddEdge(a, b);
                             ASSERT_EQ(graph.Edges().size(), 1u);
                             Edge* edge = graph.Edges()[0];
                             EXPECT_EQ(edge->GetSceneObject().Parent(), graph.m_EdgesRoot);
                             // The edge sits halfway between its nodes: (0, 0) and (2, 4) give (1,
                             // 2). The halves are exact in floating point, so plain equality
                             // works.
                             EXPECT_EQ(edge->GetSceneObject().LocalPosition(), Framework::Vector3(1, 2));
                             EXPECT_EQ(edge->Lines.back()->End, Framework::Vector3(1, 2));
                           }),
      Expect<Node, NodeSimple>("Templates/Nodes/Node", &ExpectPlayableNode),
      Expect<Node, NodeSimple>("Templates/Nodes/Outpost", &ExpectPlayableNode),
      Expect<Node, NodeExtraShielded>("Templates/Nodes/Fortress", &ExpectPlayableNode),
      Expect<Node, NodePowered>("Templates/Nodes/Powered", &ExpectPlayableNode),
      Expect<Node, NodeCharged>("Templates/Nodes/Charged", &ExpectPlayableNode),
      Expect<EdgeRunner, EdgeRunnerSimple>(ENERGY_PACKET_TEMPLATE,
                                           [](EdgeRunnerSimple& packet) {
                                             // The values the catalogue's bot results were measured with.
                                             EXPECT_EQ(packet.Speed, 2);
                                             // These two are pinned exactly, while the other
                                             // packets only have to stay within the ranges of
                                             // ExpectReadablePacket.
                                             EXPECT_EQ(packet.CollisionRadius, 0.12f);
                                             ExpectReadablePacket(packet);
                                             ExpectEffects(packet);
                                             // Exact counts, so a list that gains or loses an
                                             // entry fails here.
                                             EXPECT_EQ(packet.m_AllShapes.size(), 3u);
                                             EXPECT_EQ(packet.m_HorseShoes.size(), 1u);
                                             EXPECT_EQ(packet.m_TrailRenderers.size(), 1u);
                                           }),
      Expect<EdgeRunner, EnergyRunnerMesh>("Templates/Packets/EnergyMesh",
                                           [](EnergyRunnerMesh& packet) {
                                             ExpectReadablePacket(packet);
                                             ExpectEffects(packet);
                                             EXPECT_FALSE(packet.m_MeshRenderers.empty());
                                           }),
      Expect<EdgeRunner, EnergyRunnerMeshFast>(
          "Templates/Packets/EnergyMeshFast",
          [](EnergyRunnerMeshFast& packet) {
            ExpectReadablePacket(packet);
            ExpectEffects(packet);
            EXPECT_FALSE(packet.m_MeshRenderers.empty());
            // Measured against the other template as it is now, so both speeds may be retuned as
            // long as this one stays the faster.
            EXPECT_GT(
                packet.Speed,
                LoadContentTemplate<EdgeRunner>("Templates/Packets/EnergyMesh").Instantiate(nullptr)->Speed);
          }),
      Expect<RunnerDestroyEffect, RunnerDestroyEffect>("Templates/Effects/RunnerDestroyEffect",
                                                       &ExpectBurst<RunnerDestroyEffect>),
      Expect<RunnerEnergyTransferEffect, RunnerEnergyTransferEffect>(
          "Templates/Effects/RunnerEnergyTransferEffect", &ExpectBurst<RunnerEnergyTransferEffect>),
      Expect<NodeCaptureEffectSimple, NodeCaptureEffectSimple>(
          "Templates/Effects/NodeCaptureEffect",
          [](NodeCaptureEffectSimple& effect) {
            // Bursts set off at the capture, over before the effect goes back.
            for (auto [particles, burst] : {std::pair{effect.m_ExplosionParticles, effect.ExplosionBurst},
                                            std::pair{effect.m_ShockwaveParticles, effect.ShockwaveBurst}}) {
              ASSERT_NE(particles, nullptr);
              // The opposite of ExpectBurst, which is why that check is not used here: these
              // systems neither start by themselves nor emit over time, and their particles come
              // from the burst count alone.
              EXPECT_FALSE(particles->PlayOnAwake);
              EXPECT_EQ(particles->EmissionRate, 0);
              EXPECT_GT(burst, 0);
              EXPECT_LE(burst, particles->MaxParticles);
              // The particles of a burst are born together, so the lifetime alone is compared,
              // with no duration added.
              EXPECT_LE(particles->StartLifetime, effect.DestroyIn);
            }
            EXPECT_EQ(effect.m_Particles.size(), 2u);
          }),
      Expect<TemplateCache, TemplateCache>(
          TEMPLATE_CACHE_TEMPLATE,
          [](TemplateCache& cache) {
            // The instance Expect has just made must be the one that is registered as the shared
            // cache.
            EXPECT_EQ(TemplateCache::Instance, &cache);
            std::set<Framework::TypeKey> classes;
            for (const TemplateCacheItem& item : cache.Setup()) {
              // insert() reports false in second when the class is already in the set, which
              // catches a class listed twice.
              EXPECT_TRUE(classes.insert(item.Template.TemplateType()).second) << "one item per class";
              EXPECT_GE(item.InitCount, 0);
              EXPECT_GE(item.AllocationIncrease, 1);
              // The pool is filled by the time the instance exists, with nothing asked of it yet.
              // A negative InitCount would turn into a huge number in this cast; the check above
              // reports that case by itself.
              EXPECT_EQ(cache.CreatedCount(item.Template.TemplateType()), std::size_t(item.InitCount));
            }
            for (auto type : {KeyOf<EdgeRunnerSimple>(), KeyOf<EnergyRunnerMesh>(),
                              KeyOf<EnergyRunnerMeshFast>(), KeyOf<RunnerDestroyEffect>(),
                              KeyOf<RunnerEnergyTransferEffect>(), KeyOf<NodeCaptureEffectSimple>()})
              EXPECT_TRUE(cache.HasSetup(type)) << ClassName(type);
            EXPECT_GE(cache.CachedCount(KeyOf<EdgeRunnerSimple>()), 100u) << "a busy board from the start";
          }),
  };

  // Every template file is in the table.
  std::set<std::string> files, covered;
  std::filesystem::path root = Framework::AssetDatabase::Root();
  // Recursive, to reach Nodes, Packets and Effects. Each file is turned into the form the rows
  // use: Templates/Nodes/Node.json under the root becomes "Templates/Nodes/Node", with forward
  // slashes on every platform.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Templates"))
    if (entry.path().extension() == ".json")
      files.insert(entry.path().lexically_relative(root).replace_extension().generic_string());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    // Noted before the check runs, so a row that fails is not reported a second time as a file
    // without a row.
    covered.insert(row.path);
    row.check(row.path);
  }
  // Works both ways: a file without a row and a row without a file both make the sets differ.
  EXPECT_EQ(covered, files);
  // Information lines are let through here; a line of another level fails the test.
  for (const auto& line : log.Lines())
    if (line.level != Framework::LogLevel::Info) ADD_FAILURE() << line.text;
}

TEST_F(ShippedTemplatesTest, TheMatchContentPoolsTheShippedPacketsAndEffectsAndLinksNodesToThem) {
  Framework::RecordingLogSink log;
  SceneObject* level = SceneObject::Create("Level");
  LevelLoader* loader = level->AddComponent<LevelLoader>();
  ASSERT_TRUE(BuildMatchContent(*Framework::SceneManager::ActiveScene(), loader));
  // An ASSERT, because the pool is read through this pointer further down.
  ASSERT_NE(TemplateCache::Instance, nullptr);
  EXPECT_EQ(loader->m_NewGraphTemplate.TemplateType(), KeyOf<Graph>());

  // Every node kind launches the shipped packet and bursts at a capture, both from the pool.
  for (const char* path : {"Templates/Nodes/Node", "Templates/Nodes/Outpost", "Templates/Nodes/Fortress",
                           "Templates/Nodes/Powered", "Templates/Nodes/Charged"}) {
    SCOPED_TRACE(path);
    const NodeTemplate* node = NodeTemplates::Find(path);
    ASSERT_NE(node, nullptr);
    // The cast is not checked at run time. It holds only while all five node kinds are NodeSimple
    // or derive from it.
    auto* made = static_cast<NodeSimple*>(node->Template.Instantiate(nullptr));
    EXPECT_EQ(made->EnergyTemplate.TemplateType(), KeyOf<EdgeRunnerSimple>());
    made->UpdateAllVisuals(true, 0);  // the looks, capture burst included, come with the first visuals
    EXPECT_TRUE(made->m_NodeCaptureEffect) << "captures burst from the pool";
  }
  EXPECT_NE(GetCached(LoadContentTemplate<EdgeRunner>(ENERGY_PACKET_TEMPLATE)), nullptr);

  // An effect taken from the pool plays its burst and goes back by itself.
  auto* effect = GetCached(LoadContentTemplate<RunnerDestroyEffect>("Templates/Effects/RunnerDestroyEffect"));
  ASSERT_NE(effect, nullptr);
  // Counted after the effect was taken, so the effect itself is not among those waiting.
  std::size_t waiting = TemplateCache::Instance->CachedCount(KeyOf<RunnerDestroyEffect>());
  effect->Setup(Framework::Color(0, 0.6f, 0.5f), nullptr);
  // Six frames are 0.1 s: long enough for particles to be born, and early enough to find them
  // still alive.
  for (int frame = 0; frame < 6; ++frame) Framework::FrameLoop::Frame(1.f / 60);
  ASSERT_GT(effect->m_Particles[0]->ParticleCount(), 0);
  EXPECT_EQ(effect->m_Particles[0]->Particles()[0].StartColor, Framework::Color(0, 0.6f, 0.5f));
  // Another second, 1.1 s in all. The effect must have returned by then, so its DestroyIn has to
  // be shorter than that, although the table test accepts up to 2. Raise this count if the effect
  // is made longer.
  for (int frame = 0; frame < 60; ++frame) Framework::FrameLoop::Frame(1.f / 60);
  // One more than before, and nothing in the test gave it back: the effect did so itself.
  EXPECT_EQ(TemplateCache::Instance->CachedCount(KeyOf<RunnerDestroyEffect>()), waiting + 1);
  EXPECT_EQ(effect->m_Particles[0]->ParticleCount(), 0);
  // Handed out again (first in, first out: the others come first), it bursts again.
  auto destroyEffects = LoadContentTemplate<RunnerDestroyEffect>("Templates/Effects/RunnerDestroyEffect");
  // Each round takes the front of the queue and puts it at the back. With three waiting, A B C
  // effect becomes effect A B C after three rounds, so the next one handed out is our effect. With
  // none waiting the loop is skipped and the effect is already in front.
  for (std::size_t i = 0; i < waiting; ++i) GetCached(destroyEffects)->ReturnToCache();
  // An ASSERT, since the lines below look at this effect's particles and would say nothing about a
  // different one.
  ASSERT_EQ(GetCached(destroyEffects), effect);
  // No Setup this time: being handed out is enough to start the burst, which PlayOnAwake in the
  // template provides for.
  for (int frame = 0; frame < 6; ++frame) Framework::FrameLoop::Frame(1.f / 60);
  EXPECT_GT(effect->m_Particles[0]->ParticleCount(), 0);
  for (const auto& line : log.Lines())
    if (line.level != Framework::LogLevel::Info) ADD_FAILURE() << line.text;
}

}  // namespace
}  // namespace Ostrel::Game
