/*
 * Loads levels through the LevelWorld harness and checks their graphs for what a match needs. The
 * fixture points the process-wide asset database at the source tree's assets and undoes this when
 * a test ends. One test walks the whole catalogue and on past its end, so listed and generated
 * levels go through the same reachability search; the other looks only at the shape of levels past
 * the end. Graph, hint and layout are read after each LoadLevel call, because they describe the
 * level loaded last.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "game/SettingsManager.h"
#include "gameplay/AIDifficultySettings.h"
#include "gameplay/StopLoopOnNodeAttack.h"
#include "gameplay/TutorialDragHint.h"
#include "graph/Edge.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "harness/LevelWorld.h"
#include "levels/LevelConfig.h"
#include "levels/LevelSettings.h"
#include "levels/LevelTemplate.h"
#include "levels/NodeTemplates.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/text/Log.h"
#include "settings/SettingsManagerBase.h"

using namespace Ostrel::Game;
using Ostrel::Framework::LogLevel;
using Ostrel::Framework::RecordingLogSink;

namespace {

class CatalogueTest : public ::testing::Test {
 protected:
  CatalogueTest() {
    Ostrel::Framework::AssetDatabase::SetRoot(std::filesystem::path(KORVANE_SOURCE_DIR) / "assets");
  }
  // Node templates, levels and settings were read under this fixture's root, so they are dropped
  // before the root is cleared. Otherwise a later test in the same process could meet content from
  // here.
  ~CatalogueTest() override {
    NodeTemplates::Clear();
    LevelTemplate::ClearLoaded();
    Ostrel::Framework::SettingsManagerBase::Unload();
    Ostrel::Framework::AssetDatabase::Reset();
    Ostrel::Framework::AssetDatabase::SetRoot({});
  }
};

// What makes a level playable and winnable: the player and at least one opponent own nodes, nodes
// do not sit on each other, and the player can reach every opponent node along the edges.
void ExpectPlayable(const Graph& graph, const std::string& name) {
  // An edge is stored once with its two ends in some order, so it is entered in both directions
  // and the search below can cross it either way.
  std::map<const Node*, std::vector<const Node*>> links;
  for (const Edge* e : graph.Edges()) {
    links[e->Nodes[0]].push_back(e->Nodes[1]);
    links[e->Nodes[1]].push_back(e->Nodes[0]);
  }
  std::vector<const Node*> open;
  std::set<const Node*> reached;
  int opponents = 0;
  std::set<std::pair<float, float>> places;
  for (const Node* n : graph.Nodes()) {
    const AgentSettings* owner = n->AgentID.GetSettings();
    // A fatal assertion leaves only this function. The calling test goes on to its next level, so
    // one bad level does not hide the others.
    ASSERT_NE(owner, nullptr) << name << ": unknown owner " << n->AgentID.GetID();
    // All player nodes start the search together, so a player with several separate groups passes
    // as long as some group reaches each opponent.
    if (owner->ControlledByPlayer) open.push_back(n), reached.insert(n);
    // An owner that neither generates energy nor is the player's is no opponent: it does not count
    // here and need not be reachable, though the search may pass through its nodes.
    if (owner->GenerateEnergy && !owner->ControlledByPlayer) ++opponents;
    // The coordinates are compared exactly, so only identical positions fail; nodes at (1, 2) and
    // (1, 2.001) count as two places.
    EXPECT_TRUE(places.insert({n->Position().x, n->Position().y}).second)
        << name << ": two nodes in one place";
  }
  ASSERT_FALSE(open.empty()) << name << ": no player node";
  EXPECT_GT(opponents, 0) << name << ": no opponent";
  // A node is pushed only when it is first inserted into the set, so the search ends even where
  // edges form a ring.
  while (!open.empty()) {
    const Node* n = open.back();
    open.pop_back();
    for (const Node* m : links[n])
      if (reached.insert(m).second) open.push_back(m);
  }
  for (const Node* n : graph.Nodes()) {
    const AgentSettings* owner = n->AgentID.GetSettings();
    if (owner && owner->GenerateEnergy && !owner->ControlledByPlayer) {
      EXPECT_TRUE(reached.count(n)) << name << ": the player cannot reach a node of " << n->AgentID.GetID();
    }
  }
}

// The first levels teach the drag: a finger from one of the player's nodes to a neighbour, repeated
// while that node has no order, and a line for the player.
void ExpectTutorial(const Graph& graph, const std::string& name) {
  Ostrel::Framework::SceneObject* hint = graph.GetSceneObject().FindChild("TutorialHint");
  ASSERT_NE(hint, nullptr) << name << ": no tutorial hint";
  auto* stop = hint->GetComponent<StopLoopOnNodeAttack>();
  auto* drag = hint->GetComponent<TutorialDragHint>();
  ASSERT_TRUE(stop && drag) << name;
  Node* from = stop->ReactToNode.Get();
  Node* to = drag->To.Get();
  ASSERT_TRUE(from && to) << name;
  EXPECT_EQ(drag->From.Get(), from) << name;
  EXPECT_TRUE(from->AgentID.GetSettings()->ControlledByPlayer)
      << name << ": the drag starts on the player's node";
  // The edge may hold the two nodes in either order, so both are tried.
  bool joined = false;
  for (const Edge* e : graph.Edges())
    joined =
        joined || (e->Nodes[0] == from && e->Nodes[1] == to) || (e->Nodes[0] == to && e->Nodes[1] == from);
  EXPECT_TRUE(joined) << name << ": the drag follows an edge";
  // The level has just been loaded and no order has been given, so the hint must still be
  // repeating.
  EXPECT_TRUE(stop->Looping()) << name;
}

TEST_F(CatalogueTest, EveryLevelLoadsAndIsWinnable) {
  // The sink is created before anything loads, so it also catches messages from building the world
  // and the catalogue.
  RecordingLogSink log;
  LevelWorld world;
  LevelSettings* catalogue = SettingsManager::LevelSettings();
  ASSERT_NE(catalogue, nullptr);
  int handMade = 0;
  for (const LevelConfig& config : catalogue->LevelConfigs) handMade += !config.Template.empty();
  EXPECT_GE(handMade, 40);
  EXPECT_GT(catalogue->LevelConfigs.size(), static_cast<std::size_t>(handMade))
      << "some levels are generated";
  ASSERT_NE(SettingsManager::DifficultySettings(), nullptr);
  EXPECT_GE(SettingsManager::DifficultySettings()->DifficultyLevels.size(), 3u);

  // Indices from LevelCount() on have no catalogue entry. With 50 entries this loads levels 0 to
  // 89, the last 40 of them past the end.
  for (int level = 0; level < world.Loader().LevelCount() + 40; ++level) {
    world.Loader().LoadLevel(level);
    ASSERT_NE(world.Loader().Graph, nullptr);
    ExpectPlayable(*world.Loader().Graph, "level " + std::to_string(level));
    if (level == 0) {
      EXPECT_LE(world.Loader().Graph->Nodes().size(), 4u) << "the first level is small";
    }
    // The bound is tested first because LevelConfigs must not be indexed for a level past the end.
    // Entries without a template need no hint.
    if (level < world.Loader().LevelCount() &&
        !catalogue->LevelConfigs[std::size_t(level)].Template.empty()) {
      EXPECT_FALSE(world.Loader().CurrentHint().empty()) << "level " << level << " has no hint";
    }
    if (level < 3) ExpectTutorial(*world.Loader().Graph, "level " + std::to_string(level));
  }
  // Anything above or below Info fails the test, warnings included. Checking after the loop
  // reports the messages of all levels together.
  for (const auto& line : log.Lines())
    if (line.level != LogLevel::Info) ADD_FAILURE() << line.text;
}

TEST_F(CatalogueTest, EndlessLevelsAreTallerThanWide) {
  RecordingLogSink log;
  LevelWorld world;
  int first = world.Loader().LevelCount();
  // With 50 catalogue entries this covers levels 50 to 109. Width may not exceed height and height
  // may not exceed 10, so the width is held to 10 as well.
  for (int level = first; level < first + 60; ++level) {
    world.Loader().LoadLevel(level);
    Ostrel::Framework::Vector2Int size = world.Generator().LastLayout().Size;
    EXPECT_LE(size.x, size.y);
    EXPECT_LE(size.y, 10) << "fits a phone screen";
    EXPECT_GE(world.Loader().Graph->Nodes().size(), 6u);
  }
}

}  // namespace
