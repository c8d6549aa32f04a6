#include <gtest/gtest.h>

#include <random>

#include "GraphFixture.h"
#include "graph/EdgeRunner.h"
#include "graph/EdgeRunnerContacts.h"
#include "graph/GraphAudio.h"
#include "graph/looks/RunnerDestroyEffect.h"
#include "graph/looks/RunnerEnergyTransferEffect.h"

namespace Ostrel::Game {
namespace {

using Circle = EdgeRunnerContacts::Circle;
using Framework::KeyOf;
using Framework::SceneObject;

TEST(RunnerContactsTest, GridReportsExactlyTheAllPairsReferencePairs) {
  std::mt19937 random(7);
  EdgeRunnerContacts contacts;
  std::vector<EdgeRunnerContacts::Pair> grid, reference;
  struct Layout {
    const char* name;
    float width, height, minRadius, maxRadius;
    int count;
    bool farOutliers;
  } layouts[] = {
      {"spread", 60, 60, 0.05f, 0.3f, 3000, false},
      {"crowded", 8, 8, 0.1f, 0.1f, 2000, false},
      {"one line", 200, 0, 0.02f, 0.2f, 3000, false},
      {"mixed sizes", 30, 30, 0.f, 1.5f, 2500, false},
      {"far outliers", 60, 60, 0.05f, 0.3f, 3000, true},
      // A match's few dozen packets, which take the grid's direct sort instead of the radix sort.
      {"few", 5, 5, 0.1f, 0.4f, 40, false},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    std::uniform_real_distribution<float> x(-layout.width / 2, layout.width / 2);
    std::uniform_real_distribution<float> y(-layout.height / 2, layout.height / 2);
    std::uniform_real_distribution<float> r(layout.minRadius, layout.maxRadius);
    std::vector<Circle> circles;
    for (int i = 0; i < layout.count; ++i) circles.push_back({{x(random), y(random)}, r(random)});
    // Exact touches and shared centres, the boundary cases of the test.
    circles.push_back({{1, 1}, 0.25f});
    circles.push_back({{1.5f, 1}, 0.25f});
    circles.push_back({{1.5f, 1}, 0.f});
    if (layout.farOutliers) {
      // Beyond the clamped cell range on both axes: the widest box of cells, a touching pair in
      // its far corner.
      circles.push_back({{-3e12f, 5e11f}, 0.1f});
      circles.push_back({{4e12f, -2e12f}, 0.1f});
      circles.push_back({{4e12f, -2e12f}, 0.2f});
    }
    contacts.FindTouchingPairs(circles, grid);
    EdgeRunnerContacts::FindTouchingPairsAllPairs(circles, reference);
    EXPECT_GT(reference.size(), 10u);
    EXPECT_EQ(grid, reference);
  }
}

class RunnerTradeTest : public GraphTest {
 protected:
  // A node whose next launch puts a packet of `energy` at `at`, heading along +x.
  NodeSimple* Launcher(const char* owner, Framework::Vector2 at, float energy, float heading = 1) {
    NodeSimple* node = AddNode({at.x - 5 * heading, at.y}, owner, 5);
    NodeSimple* target = AddNode({at.x + 5 * heading, at.y}, "None");
    G->AddEdge(node, target);
    node->Energy = energy;
    node->SetMinAttackEnergy(energy);
    node->SetEnergyPerSecond(0);
    Pending.push_back({node, target});
    return node;
  }
  // Init, orders, one tick: every launcher launches, then the contact pass runs.
  void LaunchAll() {
    std::vector<float> energies;
    for (auto& [node, target] : Pending) energies.push_back(node->Energy);
    G->Init(false);
    for (std::size_t i = 0; i < Pending.size(); ++i) {
      Pending[i].first->Energy = energies[i];
      Pending[i].first->SetAttackDirection(Pending[i].second, false);
    }
    Tick(0.01f);
  }
  EdgeRunner* PacketOf(Node* node) { return node->EdgeRunners().at(0); }

  std::vector<std::pair<NodeSimple*, NodeSimple*>> Pending;
};

TEST_F(RunnerTradeTest, TheWeakerPacketIsUsedUpAndTheStrongerGoesOnWithTheDifference) {
  struct Case {
    const char* second;
    float e1, e2, left1, left2;
    bool used1, used2;
  } cases[] = {{"X", 10, 25, -15, 15, true, false},
               {"X", 12, 12, 0, 0, true, true},
               {"P", 10, 25, 10, 25, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.second) + " " + std::to_string(c.e1) + "/" + std::to_string(c.e2));
    Framework::SceneManager::Reset();
    Cache = SceneObject::Create("TemplateCache")
                ->AddComponent<TemplateCache>(std::vector<TemplateCacheItem>{{Packets, 4, 4}});
    G = Graph::Create("Graph");
    Pending.clear();
    NodeSimple* a = Launcher("P", {0, 0}, c.e1);
    NodeSimple* b = Launcher(c.second, {0.15f, 0}, c.e2, -1);
    LaunchAll();
    EdgeRunner* first = PacketOf(a);
    EdgeRunner* second = PacketOf(b);
    EXPECT_FLOAT_EQ(first->Energy, c.left1);
    EXPECT_FLOAT_EQ(second->Energy, c.left2);
    EXPECT_EQ(a->EdgeRunnersToDestroy().size(), c.used1 ? 1u : 0u);
    EXPECT_EQ(b->EdgeRunnersToDestroy().size(), c.used2 ? 1u : 0u);
    EXPECT_FALSE(first->ReachedEndNode());
    // Still touching in the next pass: the pair is not reported again.
    G->ProcessRunnerContacts();
    EXPECT_FLOAT_EQ(second->Energy, c.left2);
  }
}

TEST_F(RunnerTradeTest, PairsTradeInTheOrderOfTheirLaunchers) {
  // A (10) touches B (6) and C (8) of another agent at once. A meets B first (B's launcher comes
  // first in the graph): A is left with 4, which C (8) then beats, keeping 4.
  NodeSimple* a = Launcher("P", {0, 0}, 10);
  NodeSimple* b = Launcher("X", {0.1f, 0}, 6, -1);
  NodeSimple* c = Launcher("X", {0, 0.1f}, 8, -1);
  LaunchAll();
  EXPECT_LE(PacketOf(a)->Energy, 0);
  EXPECT_LE(PacketOf(b)->Energy, 0);
  EXPECT_FLOAT_EQ(PacketOf(c)->Energy, 4);
}

TEST_F(RunnerTradeTest, APooledPacketRemembersNothingOfItsPreviousFlight) {
  NodeSimple* a = Launcher("P", {0, 0}, 30);
  NodeSimple* b = Launcher("X", {0.1f, 0}, 5, -1);
  LaunchAll();
  EdgeRunner* strong = PacketOf(a);
  EdgeRunner* weak = PacketOf(b);
  ASSERT_EQ(strong->LastCollision(), weak);
  ASSERT_FLOAT_EQ(strong->Energy, 25);
  // The same instance flies again: a new contact with the packet it met before trades again.
  weak->Init(b, Pending[1].second, 5);
  EXPECT_EQ(weak->LastCollision(), nullptr);
  strong->OnRunnerContact(*weak);
  EXPECT_FLOAT_EQ(strong->Energy, 20);
}

class RecordingAudio : public IGraphAudio {
 public:
  std::vector<int> Played;
  void PlayAction(int id) override { Played.push_back(id); }
};

TEST_F(RunnerTradeTest, RemovalShowsTheDestroyEffectAlwaysAndTheTransferEffectAfterAnArrival) {
  auto effect = [](auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    return TemplateRef<T>::template Of<T>(
        [](SceneObject* parent) { return SceneObject::Create("Effect", parent)->AddComponent<T>(); });
  };
  TemplateRef<RunnerDestroyEffect> destroy = effect(static_cast<RunnerDestroyEffect*>(nullptr));
  TemplateRef<RunnerEnergyTransferEffect> transfer =
      effect(static_cast<RunnerEnergyTransferEffect*>(nullptr));
  auto prepared = TemplateRef<EdgeRunner>::Of<EdgeRunnerSimple>([destroy, transfer](SceneObject* parent) {
    auto* runner = SceneObject::Create("Packet", parent)->AddComponent<EdgeRunnerSimple>();
    runner->m_DestroyEffect = destroy;
    runner->m_EnergyTransferEffect = transfer;
    runner->EnemyNodeAttackedAudio = 7;
    runner->PlayerNodeAttackedAudio = 8;
    return runner;
  });
  Packets = prepared;
  // The pool makes every packet from the template registered for the class: this one.
  Framework::SceneManager::Reset();
  Cache = SceneObject::Create("TemplateCache")
              ->AddComponent<TemplateCache>(
                  std::vector<TemplateCacheItem>{{TemplateRef<CachedTemplate<>>(destroy), 4, 1},
                                                 {TemplateRef<CachedTemplate<>>(transfer), 4, 1},
                                                 {TemplateRef<CachedTemplate<>>(Packets), 4, 4}});
  G = Graph::Create("Graph");
  RecordingAudio audio;
  IGraphAudio* previous = GraphAudio::Set(&audio);
  auto active = [&](auto key) { return 4 - int(Cache->CachedCount(key)); };

  // Used up in a trade: the destroy effect only, no sound.
  NodeSimple* a = Launcher("P", {0, 0}, 10);
  NodeSimple* b = Launcher("X", {0.1f, 0}, 25, -1);
  for (Node* n : G->Nodes()) static_cast<NodeSimple*>(n)->EnergyTemplate = prepared;
  LaunchAll();
  Tick(0.01f);
  EXPECT_EQ(active(KeyOf<RunnerDestroyEffect>()), 1);
  EXPECT_EQ(active(KeyOf<RunnerEnergyTransferEffect>()), 0);
  EXPECT_TRUE(audio.Played.empty());

  // Arrived and only damaged the node: both effects and the attack sound.
  EdgeRunner* survivor = PacketOf(b);
  Node* target = survivor->EndNode;
  target->Energy = 100;
  survivor->Finish();
  Tick(0.01f);
  EXPECT_EQ(active(KeyOf<RunnerDestroyEffect>()), 2);
  EXPECT_EQ(active(KeyOf<RunnerEnergyTransferEffect>()), 1);
  EXPECT_TRUE(audio.Played.empty()) << "an opponent's packet reaching a neutral node is silent";

  // A player packet: damage plays the enemy-attacked sound, a capture plays nothing.
  a->Energy = 10;
  a->SetMinAttackEnergy(10);
  Pending[0].second->Energy = 50;
  Tick(1.f);
  a->EdgeRunners().back()->Finish();
  Tick(0.01f);
  EXPECT_EQ(audio.Played, std::vector<int>{7});
  a->Energy = 10;
  Pending[0].second->Energy = 0;
  Tick(1.f);
  a->EdgeRunners().back()->Finish();
  ASSERT_EQ(Pending[0].second->AgentID.GetID(), "P");
  Tick(0.01f);
  EXPECT_EQ(audio.Played, std::vector<int>{7}) << "a capture has its own sound";
  GraphAudio::Set(previous);
}

}  // namespace
}  // namespace Ostrel::Game
