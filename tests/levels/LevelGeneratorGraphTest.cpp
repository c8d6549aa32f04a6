/*
 * Generates levels inside the level world and compares the graph in Loader->Graph with the layout
 * it was built from. A rejected setup must throw and leave the earlier graph in place and live.
 * Signature turns a graph into a string, so that two runs can be compared as a whole.
 */
#include <gtest/gtest.h>

#include "LevelWorldFixture.h"
#include "levels/LevelSetupError.h"
#include "platform/text/Log.h"

using namespace Ostrel::Game;

namespace {

struct CameraSpy : IGraphLoaderTargets {
  int calls = 0;
  void SetGraphLoaderTargets() override { ++calls; }
};

class LevelGeneratorGraphTest : public LevelWorldTest {
 protected:
  Ostrel::Framework::RecordingLogSink Log;
};

TEST_F(LevelGeneratorGraphTest, TheGraphHoldsTheLayoutAndIsInitialised) {
  CameraSpy camera;
  Generator->m_CameraController = &camera;
  Generator->Generate(TestSetup(11));
  const Graph* graph = Loader->Graph;
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(Generator->GeneratedGraph(), graph);
  const LevelLayout& layout = Generator->LastLayout();
  ASSERT_EQ(graph->Nodes().size(), layout.Nodes.size());
  // Graph nodes keep the order of the layout nodes, and layout edges refer to nodes by that index,
  // so both lists can be compared position by position.
  for (std::size_t i = 0; i < layout.Nodes.size(); ++i) {
    const Node* node = graph->Nodes()[i];
    EXPECT_EQ(node->Position(), layout.Nodes[i].Position.XY());
    EXPECT_EQ(node->AgentID.GetID(), layout.Nodes[i].AgentID);
    EXPECT_EQ(node->CurrentShields, layout.Nodes[i].CurrentShields);
    EXPECT_EQ(node->MaxShields, layout.Nodes[i].TemplateIndex == 0 ? 3 : 5);
  }
  ASSERT_EQ(graph->Edges().size(), layout.Edges.size());
  for (std::size_t i = 0; i < layout.Edges.size(); ++i) {
    EXPECT_EQ(graph->Edges()[i]->Nodes[0], graph->Nodes()[static_cast<std::size_t>(layout.Edges[i].first)]);
    EXPECT_EQ(graph->Edges()[i]->Nodes[1], graph->Nodes()[static_cast<std::size_t>(layout.Edges[i].second)]);
  }
  // Initialised: neighbours are built and the agents with start nodes are in play.
  EXPECT_FALSE(graph->Nodes()[0]->Neighbors().empty());
  EXPECT_EQ(graph->ActiveAgents.size(), layout.StartNodes.size());
  // The camera is told once for each generated level, not once for each node.
  EXPECT_EQ(camera.calls, 1);
}

TEST_F(LevelGeneratorGraphTest, ABadSetupKeepsTheCurrentLevel) {
  Generator->Generate(TestSetup(11));
  Graph* before = Loader->Graph;
  LevelGeneratorSetup missing = TestSetup(12);
  // This setup fails because of an unknown node template, the next one because its grid is too
  // small, so two different causes are covered.
  missing.NodesSetup.push_back({"Test/NoSuchNode", 1});
  EXPECT_THROW(Generator->Generate(missing, "Levels/Broken"), LevelSetupError);
  LevelGeneratorSetup tooSmall = TestSetup(12);
  tooSmall.SizeXFromTo = {2, 2};
  tooSmall.SizeYFromTo = {3, 3};
  try {
    Generator->Generate(tooSmall, "Levels/Broken");
    // Reached only if Generate did not throw.
    ADD_FAILURE();
  } catch (const LevelSetupError& e) {
    EXPECT_NE(std::string(e.what()).find("Levels/Broken: a 2 x 3 grid"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Loader->Graph, before);
  EXPECT_TRUE(before->IsLive);
}

TEST_F(LevelGeneratorGraphTest, NewSeedsAreWrittenAndRegenerateRepeatsThem) {
  Generator->Setup = TestSetup(0);
  Generator->GenerateNew();
  // GenerateNew stores the seed it chose in the setup. It is copied here, before ReGenerate, so
  // that the check below can notice a changed seed.
  int seed = Generator->Setup.Seed;
  std::string first = Signature(Loader->Graph);
  Generator->ReGenerate();
  EXPECT_EQ(Generator->Setup.Seed, seed);
  EXPECT_EQ(Signature(Loader->Graph), first);
  // Passing the seed explicitly must give the same level as reading it from the setup.
  Generator->Generate(seed);
  EXPECT_EQ(Signature(Loader->Graph), first);
}

}  // namespace
