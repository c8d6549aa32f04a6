#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/MatchContent.h"
#include "gameplay/LevelPlayer.h"
#include "graph/EdgeRunnerSimple.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "graph/TemplateCache.h"
#include "harness/LevelWorld.h"
#include "levels/LevelTemplate.h"
#include "levels/NodeTemplates.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/math/Random.h"
#include "platform/objects/SceneObject.h"
#include "platform/text/Log.h"
#include "settings/SettingsManagerBase.h"

using namespace Ostrel::Game;
using Ostrel::Framework::SceneObject;

namespace {

bool IsPlayer(const Node* n) {
  const AgentSettings* s = n->AgentID.GetSettings();
  return s && s->ControlledByPlayer;
}

// What it takes to capture a node now: its energy and what its shields soak up.
float Strength(const Node* n) {
  return n->Energy + static_cast<float>(n->CurrentShields) * n->ShieldEnergyAbsorbtion;
}

// A plain player: inner nodes feed the neighbour nearest to the frontier. Frontier nodes charge
// until, together, the ones next to some foreign node clearly outweigh it; then they all strike it
// until each runs low or the foreign node outweighs them again, and charge again.
class PlainPlayer {
 public:
  // The energy of the player's nodes next to `f`.
  static float Around(const Node* f) {
    float around = 0;
    for (const Node* m : f->Neighbors())
      if (IsPlayer(m)) around += m->Energy;
    return around;
  }

  void Move(const Graph& graph) {
    std::map<const Node*, int> toFront;
    std::vector<const Node*> open;
    for (const Node* n : graph.Nodes()) {
      if (!IsPlayer(n)) continue;
      bool front =
          std::any_of(n->Neighbors().begin(), n->Neighbors().end(), [](Node* m) { return !IsPlayer(m); });
      if (front) toFront[n] = 0, open.push_back(n);
    }
    for (std::size_t i = 0; i < open.size(); ++i)
      for (const Node* m : open[i]->Neighbors())
        if (IsPlayer(m) && !toFront.count(m)) toFront[m] = toFront[open[i]] + 1, open.push_back(m);

    // The foreign node that the frontier around it outweighs the most.
    Node* focus = nullptr;
    float best = 0;
    for (Node* f : graph.Nodes()) {
      if (IsPlayer(f)) continue;
      float around = Around(f);
      float margin = around - (Strength(f) * 1.2f + 10);
      if (around > 0 && margin > best) best = margin, focus = f;
    }
    for (Node* n : graph.Nodes()) {
      if (!IsPlayer(n) || !toFront.count(n)) continue;
      Node* target = nullptr;
      if (toFront[n] == 0) {
        Node*& striking = m_Striking[n];
        if (striking && (IsPlayer(striking) || n->Energy < 15 || Around(striking) < Strength(striking)))
          striking = nullptr;
        if (!striking && focus && std::count(n->Neighbors().begin(), n->Neighbors().end(), focus))
          striking = focus;
        target = striking;
      } else {
        for (Node* m : n->Neighbors())
          if (IsPlayer(m) && toFront.count(m) && toFront[m] < toFront[n]) target = m;
      }
      if (target != n->AttackNode()) n->SetAttackDirection(target, false);
    }
  }

 private:
  std::map<const Node*, Node*> m_Striking;
};

class CatalogueBotMatchTest : public ::testing::Test {
 protected:
  CatalogueBotMatchTest() {
    Ostrel::Framework::AssetDatabase::SetRoot(std::filesystem::path(KORVANE_SOURCE_DIR) / "assets");
  }
  ~CatalogueBotMatchTest() override {
    NodeTemplates::Clear();
    LevelTemplate::ClearLoaded();
    Ostrel::Framework::AssetDatabase::Reset();
    Ostrel::Framework::AssetDatabase::SetRoot({});
  }
  TemplateRef<EdgeRunner> Packets = TemplateRef<EdgeRunner>::Of<EdgeRunnerSimple>([](SceneObject* parent) {
    auto* runner = SceneObject::Create("Packet", parent)->AddComponent<EdgeRunnerSimple>();
    runner->Speed = 3;
    runner->CollisionRadius = 0.15f;
    return runner;
  });
};

// The first levels teach the very basics, so a plain player must win them at the lowest difficulty
// against the real opponents, packets and all.
TEST_F(CatalogueBotMatchTest, APlainPlayerWinsTheFirstLevels) {
  const int FIRST_LEVELS = 2;
  Ostrel::Framework::RecordingLogSink quiet;
  LevelWorld world;
  SceneObject* cacheObject = SceneObject::Create("TemplateCache");
  cacheObject->AddComponent<TemplateCache>(
      std::vector<TemplateCacheItem>{{TemplateRef<CachedTemplate<>>(Packets), 64, 32}});
  // The shipped difficulty record, read at difficulty 0.
  LevelPlayer* match = SceneObject::Create("LevelPlayer")->AddComponent<LevelPlayer>();
  ApplyMatchSettings(nullptr, match);
  const float dt = 1.f / 20;
  const float limit = 300;  // seconds of match time
  for (int level = 0; level < FIRST_LEVELS; ++level) {
    Ostrel::Framework::Random::InitState(static_cast<unsigned>(level) + 1);
    world.Loader().LoadLevel(level);
    Graph* graph = world.Loader().Graph;
    match->Init(graph, 0, false);
    PlainPlayer bot;
    float t = 0, nextMove = 0;
    while (!match->Finished && t < limit) {
      if (t >= nextMove) bot.Move(*graph), nextMove = t + 0.5f;
      match->Tick(dt);
      t += dt;
    }
    EXPECT_TRUE(match->Finished && match->PlayerWon) << "level " << level << " after " << t << " s";
    match->Deinit();
  }
}

}  // namespace
