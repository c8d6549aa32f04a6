/*
 * Exercises the level loader inside the world that the fixture builds. FillCatalogue fills the
 * catalogue and subscribes a counter, and the tests then load by number or by stepping and compare
 * the resulting graph, the loader's LevelID, the generator's seed and the recorded log. A number
 * inside the catalogue takes that entry, and a number outside it becomes the seed of an endless
 * level. Broken documents must end in a logged reason and an empty graph rather than a missing
 * one. The last test turns to node templates read from documents, without going through the
 * loader.
 */
#include "levels/LevelLoader.h"

#include <gtest/gtest.h>

#include "LevelWorldFixture.h"
#include "gameplay/StopLoopOnNodeAttack.h"
#include "gameplay/TutorialDragHint.h"
#include "graph/GeneralSettings.h"
#include "graph/Node.h"
#include "graph/NodeExtraShielded.h"
#include "levels/LevelConfig.h"
#include "platform/loop/FrameLoop.h"
#include "platform/text/Log.h"

using namespace Ostrel::Game;
using Ostrel::Framework::LogLevel;
using Ostrel::Framework::RecordingLogSink;

namespace {

// Edges refer to nodes by their position in "Nodes", counted from 0. [1, 2] and [2, 1] name the
// same pair, so the four entries give three edges. Node 1 has no "Owner" and must end up with the
// agent "None"; nodes 0 and 3 are the player's.
const char* SMALL_LEVEL = R"({
  "Name": "Small",
  "Nodes": [
    {"Template": "Test/Basic", "Position": [0, -2], "Owner": "Player"},
    {"Template": "Test/Fort", "Position": [0, 0], "Fields": {"CurrentShields": 4}},
    {"Template": "Test/Basic", "Position": [1.5, 2], "Owner": "Red"},
    {"Template": "Test/Basic", "Position": [-1.5, 2], "Owner": "Player"}
  ],
  "Edges": [[0, 1], [1, 2], [1, 3], [2, 1]]
})";

// Log is a member of this class, so it starts recording only after the base constructor has built
// the world, and messages from that setup are not in its counts.
class LevelLoaderTest : public LevelWorldTest {
 protected:
  // 30 entries: generated ones with seed 100 + index, and a hand-made level last.
  void FillCatalogue(int count = 30) {
    Write("Levels/Small", SMALL_LEVEL);
    // With count 30 this adds indices 0 to 28 with seeds 100 to 128, and the hand-made level lands
    // on index 29. Call this method once per test: a second call would append another set and
    // subscribe a second counter.
    for (int i = 0; i < count - 1; ++i) Catalogue.LevelConfigs.push_back({"", TestSetup(100 + i)});
    Catalogue.LevelConfigs.push_back({"Levels/Small", std::nullopt});
    Loader->OnGraphLoaded.Subscribe([this] { ++Loaded; });
  }
  int Loaded = 0;
  RecordingLogSink Log;
};

TEST_F(LevelLoaderTest, CatalogueNumbersLoadTheirEntryAndOthersAreEndless) {
  FillCatalogue();
  EXPECT_EQ(Loader->LevelCount(), 30);
  EXPECT_EQ(Loader->LevelID, -1);

  EXPECT_TRUE(Loader->LoadLevel(29));
  EXPECT_EQ(Loader->LevelID, 29);
  // This compares addresses: the loader points into the catalogue's vector. Entries have to be
  // added before loading, since a growing vector may move its elements.
  EXPECT_EQ(Loader->m_LevelConfig, &Catalogue.LevelConfigs[29]);
  EXPECT_EQ(Loaded, 1);
  ASSERT_NE(Loader->Graph, nullptr);
  const Graph& small = *Loader->Graph;
  ASSERT_EQ(small.Nodes().size(), 4u);
  EXPECT_EQ(small.Nodes()[2]->Position(), Ostrel::Framework::Vector2(1.5f, 2));
  EXPECT_EQ(small.Nodes()[2]->AgentID.GetID(), "Red");
  EXPECT_EQ(small.Nodes()[1]->AgentID.GetID(), "None");
  // The level sets no MaxShields for this node, so the 5 of the Test/Fort template stays.
  EXPECT_EQ(small.Nodes()[1]->MaxShields, 5);
  EXPECT_EQ(small.Nodes()[1]->CurrentShields, 4) << "a level's own field wins over the template";
  EXPECT_EQ(small.Edges().size(), 3u) << "a pair is joined once";

  // One past the last entry and a negative number are both outside the catalogue. The requested
  // number itself becomes the seed, in the catalogue's endless setup as well as in the generator's
  // own copy.
  for (int endless : {30, -1}) {
    EXPECT_FALSE(Loader->LoadLevel(endless));
    EXPECT_EQ(Catalogue.FinalInfiniteGeneratorSetup.Seed, endless);
    EXPECT_EQ(Generator->Setup.Seed, endless);
    EXPECT_EQ(Loader->LevelID, 29) << "an endless level leaves the catalogue position";
    EXPECT_EQ(Loader->m_LevelConfig, &Catalogue.LevelConfigs[29]);
    // The count is still 1 from level 29, so an endless level loaded this way does not raise
    // OnGraphLoaded.
    EXPECT_EQ(Loaded, 1);
    EXPECT_EQ(Generator->GeneratedGraph(), Loader->Graph);
    EXPECT_EQ(LiveGraphs(), 1);
  }
  EXPECT_EQ(Log.Count(LogLevel::Error), 0);
}

// Another level is loaded between the two equal numbers, so a loader that merely kept its old
// graph could not pass.
TEST_F(LevelLoaderTest, NumbersAlwaysGiveTheSameNetwork) {
  FillCatalogue();
  Loader->LoadLevel(31);
  // The signature is a text copy because the next load replaces the graph it was taken from.
  std::string first = Signature(Loader->Graph);
  Loader->LoadLevel(40);
  std::string other = Signature(Loader->Graph);
  Loader->LoadLevel(31);
  EXPECT_EQ(Signature(Loader->Graph), first);
  // Guards the check above: if every network gave the same text, equality would prove nothing.
  EXPECT_NE(other, first);

  // A catalogue entry with a setup generates from its own seed and keeps it.
  Loader->LoadLevel(4);
  // Entry 4 was made with seed 100 + 4 = 104, so its number and its seed differ and a mix-up of
  // the two would show.
  std::string generated = Signature(Loader->Graph);
  Loader->LoadLevel(5);
  Loader->LoadLevel(4);
  EXPECT_EQ(Signature(Loader->Graph), generated);
  EXPECT_EQ(Catalogue.LevelConfigs[4].GeneratorSetup->Seed, 104);
  EXPECT_EQ(Generator->Setup.Seed, 104);
  EXPECT_EQ(LiveGraphs(), 1);
}

// Three entries give the valid numbers 0 to 2. Stepping forward from 2 wraps to 0 and stepping
// back from 0 wraps to 2, while LoadNextOrGenerate does not wrap and goes on to 3.
TEST_F(LevelLoaderTest, StepsThroughTheCatalogueAndWraps) {
  FillCatalogue(3);
  Loader->LoadLevel(2);
  Loader->LoadNextLevel();
  EXPECT_EQ(Loader->LevelID, 0);
  Loader->LoadPreviousLevel();
  EXPECT_EQ(Loader->LevelID, 2);
  Loader->LoadNextOrGenerate();  // Past the catalogue: endless level 3
  // Here LevelID moves to 3 although the level is endless, unlike a direct LoadLevel with an
  // outside number, which leaves LevelID alone.
  EXPECT_EQ(Loader->LevelID, 3);
  EXPECT_EQ(Catalogue.FinalInfiniteGeneratorSetup.Seed, 3);
  // The seed staying at 3 shows that a reload repeats the endless level instead of moving on or
  // returning to the catalogue.
  Loader->Reload();
  EXPECT_EQ(Catalogue.FinalInfiniteGeneratorSetup.Seed, 3);
  Loader->NewGraph();
  EXPECT_EQ(Loader->LevelID, -1);
  EXPECT_TRUE(Loader->Graph->Nodes().empty());

  // An empty catalogue: every level is endless and stepping does nothing.
  Catalogue.LevelConfigs.clear();
  // With no entries there is no number to wrap to, so LevelID keeps the -1 that NewGraph set.
  Loader->LoadNextLevel();
  Loader->LoadPreviousLevel();
  EXPECT_EQ(Loader->LevelID, -1);
  // Even 0 is outside an empty catalogue, hence the false result of an endless level.
  EXPECT_FALSE(Loader->LoadLevel(0));
  EXPECT_EQ(LiveGraphs(), 1);
}

TEST_F(LevelLoaderTest, ChargingSetsEveryPlayerNodeAndWaitsASecond) {
  FillCatalogue();
  Loader->LoadLevel(29);
  Loader->Graph->Init(false);
  Loader->ChargePlayerNodes();
  const auto& nodes = Loader->Graph->Nodes();
  int charge = GeneralSettings().StartNodeChargeEnergy;  // no store loaded: the default
  // Nodes 0 and 3 are the two that SMALL_LEVEL gives to the player.
  EXPECT_EQ(nodes[0]->Energy, charge);
  EXPECT_EQ(nodes[3]->Energy, charge);
  EXPECT_EQ(nodes[2]->Energy, 10.f) << "opponents keep their start energy";
  EXPECT_EQ(nodes[1]->Energy, 0.f);
  // 70 frames of 1/60 s make about 1.17 s, enough to pass the one-second wait, so a failure in the
  // rest of the waiting task is counted before the test ends.
  for (int i = 0; i < 70; ++i) Ostrel::Framework::FrameLoop::Frame(1.f / 60);
  EXPECT_EQ(Ostrel::Framework::TaskFailures::Count(), 0);
}

// The level names the drag its finger shows; the hint repeats until that node has an order.
TEST_F(LevelLoaderTest, ATutorialLevelBuildsItsHintFromTheNamedNodes) {
  // Index 0 is a generated entry that gets replaced below, and index 1 is the small level. Both
  // loads then have the same nodes and edges and differ only in the "Tutorial" member.
  FillCatalogue(2);
  std::string level = SMALL_LEVEL;
  // The last closing brace is the one of the outer object, so the new member is inserted as its
  // final one and the text stays valid JSON.
  level.insert(level.rfind('}'), R"(, "Tutorial": {"From": 3, "To": 1})");
  Write("Levels/Tutorial", level);
  Catalogue.LevelConfigs[0] = {"Levels/Tutorial", std::nullopt};

  for (int id : {0, 1}) {
    ASSERT_TRUE(Loader->LoadLevel(id));
    Ostrel::Framework::SceneObject* hint = Loader->Graph->GetSceneObject().FindChild("TutorialHint");
    ASSERT_EQ(hint != nullptr, id == 0) << "only the level that names a drag has a hint";
    // The level without a tutorial has nothing more to check; going on would dereference null.
    if (!hint) continue;
    const std::vector<Node*>& nodes = Loader->Graph->Nodes();
    auto* stop = hint->GetComponent<StopLoopOnNodeAttack>();
    auto* drag = hint->GetComponent<TutorialDragHint>();
    ASSERT_NE(stop, nullptr);
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(stop->ReactToNode.Get(), nodes[3]);
    EXPECT_EQ(drag->To.Get(), nodes[1]);
    EXPECT_TRUE(stop->Looping());

    // The finger starts on the player's node and ends on the target.
    Ostrel::Framework::SceneObject* finger = hint->FindChild("Finger");
    ASSERT_NE(finger, nullptr);
    // The clip is sampled at its two ends instead of being played: at 0 s the finger must be on
    // node 3 at (-1.5, 2), and at 1.5 s on node 1 at (0, 0).
    for (auto [time, node] : {std::pair{0.f, nodes[3]}, std::pair{1.5f, nodes[1]}}) {
      drag->Clip().Sample(*hint, time);
      EXPECT_NEAR(finger->LocalPosition().x, node->Position().x, 1e-4) << time;
      EXPECT_NEAR(finger->LocalPosition().y, node->Position().y, 1e-4) << time;
    }
    Loader->Graph->Init(false);
    // Nodes 3 and 1 are joined by the edge [1, 3], so this is the very drag that the hint shows.
    nodes[3]->SetAttackDirection(nodes[1], false);
    EXPECT_FALSE(stop->Looping()) << "an order stops the hint";
  }
}

TEST_F(LevelLoaderTest, BrokenEntriesAreReportedAndLeaveAnEmptyGraph) {
  // Index 2 keeps the intact small level. The other entries are each broken in one way, and the
  // order in which they are appended below fixes the numbers used in the case table.
  FillCatalogue(3);
  // The expected message names the grid by the lower bound of each range, 2 and 3.
  Catalogue.LevelConfigs[0].GeneratorSetup->SizeXFromTo = {2, 3};
  Catalogue.LevelConfigs[0].GeneratorSetup->SizeYFromTo = {3, 3};
  Catalogue.LevelConfigs[1] = {"Levels/Missing", std::nullopt};
  // The document has one node, so 0 is the only valid index and 4 refers to nothing.
  Write("Levels/BadEdge", R"({"Nodes": [{"Template": "Test/Basic"}], "Edges": [[0, 4]]})");
  Catalogue.LevelConfigs.push_back({"Levels/BadEdge", std::nullopt});
  Catalogue.LevelConfigs.push_back({"", std::nullopt});
  // A tutorial drag between nodes that no edge joins.
  Write("Levels/BadTutorial", R"({"Nodes": [{"Template": "Test/Basic", "Position": [0, 0]},
      {"Template": "Test/Basic", "Position": [0, 2]}, {"Template": "Test/Basic", "Position": [0, 4]}],
      "Edges": [[0, 1], [1, 2]], "Tutorial": {"From": 0, "To": 2}})");
  Catalogue.LevelConfigs.push_back({"Levels/BadTutorial", std::nullopt});
  Write("Levels/Torn", R"({"Nodes": [{"Template": "Test/Basic", "Owner": "Player"},)");
  Catalogue.LevelConfigs.push_back({"Levels/Torn", std::nullopt});
  std::string stranger = SMALL_LEVEL;
  // The 5 is the length of the owner's name with both quotes. The quotes belong to the search
  // text, so the whole JSON string is swapped. The name occurs once, in node 2, which the expected
  // message points to.
  stranger.replace(stranger.find("\"Red\""), 5, "\"Nobody\"");
  Write("Levels/Stranger", stranger);
  Catalogue.LevelConfigs.push_back({"Levels/Stranger", std::nullopt});
  Write("Levels/Nobody", R"({"Nodes": [{"Template": "Test/Basic", "Owner": "Red"},
      {"Template": "Test/Basic", "Position": [0, 2]}], "Edges": [[0, 1]]})");
  Catalogue.LevelConfigs.push_back({"Levels/Nobody", std::nullopt});
  // Every shield is a ring segment of its own: a hundred million would take all the memory there is.
  Write("Levels/Crowded",
        R"({"Nodes": [{"Template": "Test/Basic", "Owner": "Player", "Fields": {"MaxShields": 25}}]})");
  Catalogue.LevelConfigs.push_back({"Levels/Crowded", std::nullopt});
  // The level is an index into the catalogue, and the fragment is a part of the message that must
  // reach both the log and CurrentError. Index 2 is left out because it loads.
  struct Case {
    int level;
    const char* fragment;
  };
  for (Case c :
       {Case{0, "Resources/Settings/LevelSettings.json: LevelConfigs[0].GeneratorSetup: a 2 x 3 grid"},
        Case{1, "Levels/Missing.json: not found"}, Case{3, "Levels/BadEdge.json: Edges[0]"},
        Case{4, "neither a template nor a generator setup"},
        Case{5,
             "Levels/BadTutorial.json: Tutorial: From 0 and To 2 must be two nodes of the level "
             "joined by an edge"},
        Case{6, "Levels/Torn.json:1:"},
        Case{7, "Levels/Stranger.json: Nodes[2].Owner: no agent is called 'Nobody'"},
        Case{8, "Levels/Nobody.json: Nodes: no node is the player's"},
        Case{9, "Levels/Crowded.json: Nodes[0].Fields: MaxShields: 25 is outside 0 ... 24"}}) {
    SCOPED_TRACE(c.fragment);
    // Without clearing, an error left by an earlier case could satisfy the check for this one.
    Log.Clear();
    // True means only that the number belongs to the catalogue. Whether the level could be built
    // is told by CurrentError and the empty graph.
    EXPECT_TRUE(Loader->LoadLevel(c.level));
    EXPECT_TRUE(Log.Contains(LogLevel::Error, c.fragment));
    EXPECT_NE(Loader->CurrentError().find(c.fragment), std::string::npos) << Loader->CurrentError();
    ASSERT_NE(Loader->Graph, nullptr);
    EXPECT_TRUE(Loader->Graph->Nodes().empty());
    EXPECT_EQ(LiveGraphs(), 1);
  }
  // A level that builds clears the reason.
  EXPECT_TRUE(Loader->LoadLevel(2));
  // The reason of the last broken case was still set before this load.
  EXPECT_EQ(Loader->CurrentError(), "");
  EXPECT_FALSE(Loader->Graph->Nodes().empty());
}

}  // namespace

namespace {

TEST_F(LevelLoaderTest, NodeTemplatesAreContentTemplatesOfANodeClass) {
  Write("Templates/Fort", R"({"Name": "Fort", "Components": [
    {"$type": "NodeExtraShielded", "MaxShields": 6, "CurrentShields": 2, "Radius": 0.7}]})");
  const NodeTemplate* fort = NodeTemplates::Find("Templates/Fort");
  ASSERT_NE(fort, nullptr);
  // Info holds the document's shield values before any node has been made from the template.
  EXPECT_EQ(fort->Info.MaxShields, 6);
  EXPECT_EQ(fort->Info.CurrentShields, 2);
  Ostrel::Framework::SceneObject* parent = Ostrel::Framework::SceneObject::Create("Parent");
  Node* node = fort->Template.Instantiate(parent);
  EXPECT_NE(dynamic_cast<NodeExtraShielded*>(node), nullptr);
  EXPECT_EQ(node->Radius, 0.7f);
  EXPECT_EQ(node->GetSceneObject().Name(), "Fort");

  // Each row is written to its path, unless the text is null, and must make Find return null with
  // a message holding the fragment. A shield count of 25 is just past the upper limit of 24.
  const struct {
    const char* path;
    const char* text;  // none: the file is missing
    const char* fragment;
  } broken[] = {
      {"Templates/Odd", R"({"Components": [{"$type": "NodeOfNoKind"}]})",
       "unknown component type 'NodeOfNoKind'"},
      {"Templates/Broken", R"({"Components": [{"$type": "NodeSimple", "MaxShields": "many"}]})",
       "Components[0].MaxShields"},
      {"Templates/Torn", R"({"Components": [)", "Templates/Torn.json:"},
      {"Templates/Flat", R"({"Class": "NodeSimple", "MaxShields": 2})", "no Node component"},
      {"Templates/Crowded", R"({"Components": [{"$type": "NodeSimple", "MaxShields": 25}]})",
       "MaxShields: 25 is outside 0 ... 24"},
      {"Templates/Absent", nullptr, "not found"},
  };
  for (const auto& c : broken) {
    SCOPED_TRACE(c.path);
    if (c.text) Write(c.path, c.text);
    std::string error;
    EXPECT_EQ(NodeTemplates::Find(c.path, &error), nullptr);
    // Paths are passed to Find without an extension, but the message has to name the real file,
    // ".json" included.
    EXPECT_NE(error.find(std::string(c.path) + ".json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
}

}  // namespace
