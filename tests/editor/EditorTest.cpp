/*
 * Checks the level editor in two ways: through its screen, where scripted touches press buttons
 * and drag nodes, and through direct calls on LevelEditor. The fixture sets up a temporary data
 * folder, the asset root and the match scene, and its gestures also run the frames needed to
 * handle them. Most checks compare the document's file text, which shows nodes, owners, fields,
 * edges and their order at once, and then look at the live graph, which must follow the same
 * steps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../platform/TempDataFolder.h"
#include "core/ChannelId.h"
#include "core/Messages.h"
#include "editor/EditorScreen.h"
#include "editor/LevelEditor.h"
#include "editor/LevelFiles.h"
#include "game/MatchContent.h"
#include "gameplay/LevelPlayer.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "harness/LevelWorld.h"
#include "levels/LevelLoader.h"
#include "levels/LevelSettings.h"
#include "levels/LevelTemplate.h"
#include "levels/NodeTemplates.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/storage/Storage.h"
#include "platform/text/Log.h"
#include "platform/ui/ScriptedUiInput.h"
#include "platform/ui/UiInput.h"

using namespace Ostrel::Game;
using namespace Ostrel::Framework;

namespace {

// Reads in binary so line ends are compared as they were written. A file that cannot be opened
// gives an empty string, so a missing save shows up as a failed comparison and not as an
// exception.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class EditorTest : public ::testing::Test {
 protected:
  // The body runs once the members exist, so the temporary data folder is in place before the
  // world is built. The asset root is set first for the same reason.
  EditorTest() {
    AssetDatabase::SetRoot(std::filesystem::path(KORVANE_SOURCE_DIR) / "assets");
    Application::SetScreenSize({1080, 1920});
    world = std::make_unique<LevelWorld>();
    BuildMatchContent(*SceneManager::ActiveScene(), &world->Loader());
  }
  ~EditorTest() override {
    // Destroyed by hand first: left to the member's own destructor, the world would go after the
    // static input, template and asset state below was cleared.
    world.reset();
    UiInput::Reset();
    Input::Reset();
    NodeTemplates::Clear();
    LevelTemplate::ClearLoaded();
    AssetDatabase::Reset();
    AssetDatabase::SetRoot({});
  }

  EditorScreen* Open(const LevelTemplate& level, const std::string& fileName) {
    EditorSetup setup;
    setup.FileName = fileName;
    setup.GraphTemplate = EmptyGraphTemplate();
    setup.Settings = world->Loader().m_GeneralSettings;
    screen = EditorScreen::Create(*SceneManager::ActiveScene(), level, setup);
    Frames(2);
    return screen;
  }
  void Frames(long n) {
    for (long i = 0; i < n; ++i) FrameLoop::Frame(1.f / 60);
  }
  // A finger on the screen, as a player's.
  void TapScreen(Vector2 at) {
    // The touch begins in the next frame and `up` is the frame of its release. At frame 10 with a
    // release in frame 12, 12 - 10 + 2 = 4 frames run, two of them beyond the release, so the
    // screen has reacted when the caller looks.
    long up = touches.Tap(Time::FrameCount() + 1, at);
    Frames(up - Time::FrameCount() + 2);
  }
  void Press(const std::string& control) {
    // Looked up at the moment of the press, so a control need not exist before the step that shows
    // it. The fatal check below leaves Press alone; the calling test goes on.
    std::string path = ScriptedUiInput::PathOfNamed(control);
    ASSERT_FALSE(path.empty()) << control;
    TapScreen(ScriptedUiInput::CenterOf(*ScriptedUiInput::Find(path)));
  }
  void Tap(Vector2 world) { TapScreen(screen->ToScreen(world)); }
  void Drag(Vector2 from, Vector2 to) {
    long up = touches.Drag(Time::FrameCount() + 1, screen->ToScreen(from), screen->ToScreen(to), 8);
    Frames(up - Time::FrameCount() + 2);
  }
  std::string SavedText() { return ReadAll(data.Path() / "Levels" / "Three.json"); }

  RecordingLogSink log;
  TempDataFolder data;
  std::unique_ptr<LevelWorld> world;
  ScriptedInput touches;
  // Null until Open, which must come before Tap and Drag because they convert level coordinates
  // through it. A second Open replaces it.
  EditorScreen* screen = nullptr;
};

// The exact text a save must give, spaces and line breaks included. Edges name nodes by their
// place in the Nodes list, counted from 0. The last node stands at [1, 4.5] because the test's
// drag to (1.1, 4.4) snaps to the grid, and Fields lists just the values the test changed.
const char* const THREE_NODES =
    "{\n"
    "  \"Name\": \"Three\",\n"
    "  \"Hint\": \"\",\n"
    "  \"Nodes\": [\n"
    "    {\"Template\": \"Templates/Nodes/Node\", \"Position\": [0, -4], \"Owner\": \"Player\"},\n"
    "    {\"Template\": \"Templates/Nodes/Outpost\", \"Position\": [0, 0], \"Owner\": \"None\", \"Fields\": "
    "{\"CurrentShields\": 1}},\n"
    "    {\"Template\": \"Templates/Nodes/Outpost\", \"Position\": [1, 4.5], \"Owner\": \"Red\", \"Fields\": "
    "{\"m_EnergyPerSecond\": 4}}\n"
    "  ],\n"
    "  \"Edges\": [[0,1],[1,2]]\n"
    "}\n";

// A three-node level built with touches alone, refusals included; saved, undone to nothing, redone,
// and opened again: the file stays the same.
TEST_F(EditorTest, ALevelBuiltByTouchSavesUndoesRedoesAndReloadsToTheSameFile) {
  LevelTemplate empty;
  empty.Name = "Three";
  Open(empty, "Three");
  ASSERT_TRUE(screen->Opened()) << screen->Status();
  LevelEditor& editor = screen->Editor();

  Tap({0, -4});  // a Node of the neutral side, then the player's
  // The node just placed is the selected one, so the owner and field buttons act on it.
  Press("OwnerPlayer");
  // The chosen kind stays for later taps: the node at (0, 4) becomes an Outpost too, without a
  // second press.
  Press("KindOutpost");
  Tap({0, 0});
  Press("OwnerNone");
  Press("CurrentShieldsMore");
  Tap({0, 4});
  Press("OwnerRed");
  Press("m_EnergyPerSecondMore");
  ASSERT_EQ(editor.NodeIds().size(), 3u) << screen->Status();
  // Ground too near a node: refused, nothing placed.
  Tap({0.5f, 4.5f});
  EXPECT_EQ(editor.NodeIds().size(), 3u);
  EXPECT_EQ(screen->Status(), "Refused: a node is already there");

  Press("JoinTool");
  Drag({0, -4}, {0, 0});
  Tap({0, 0});
  Tap({0, 4});
  ASSERT_EQ(editor.Edges().size(), 2u) << screen->Status();
  Tap({0, 4});
  Tap({0, 4});
  EXPECT_EQ(screen->Status(), "Refused: a node cannot be joined to itself");
  // The first edge again with its ends swapped: direction does not make it a new edge.
  Drag({0, 0}, {0, -4});
  EXPECT_EQ(screen->Status(), "Refused: the two nodes are joined already");
  EXPECT_EQ(editor.Edges().size(), 2u);

  Press("PlaceTool");
  // With the place tool, a drag that starts on a node moves that node and places no other.
  Drag({0, 4}, {1.1f, 4.4f});  // onto the grid's nearest point
  Press("SaveButton");
  ASSERT_EQ(SavedText(), THREE_NODES) << screen->Status();

  int steps = 0;
  while (editor.CanUndo() && steps < 50) Press("UndoButton"), ++steps;
  // The save and the three refused gestures are not among the steps.
  EXPECT_EQ(steps, 11);  // 3 places, 3 owners, 2 fields, 2 joins, 1 move
  EXPECT_TRUE(editor.NodeIds().empty());
  EXPECT_TRUE(editor.Graph().Nodes().empty());
  EXPECT_TRUE(editor.Graph().Edges().empty());
  // An empty level gives the player nothing: saved only once the warning was seen.
  Press("SaveButton");
  EXPECT_EQ(SavedText(), THREE_NODES);
  // Searching backwards from position 0 can match nowhere but at the start, so this is a prefix
  // test.
  EXPECT_EQ(screen->Status().rfind("Warning: no node of the player", 0), 0u) << screen->Status();
  // A second press with no change in between is taken as consent and writes the empty level.
  Press("SaveButton");
  EXPECT_EQ(SavedText(),
            "{\n  \"Name\": \"Three\",\n  \"Hint\": \"\",\n  \"Nodes\": [],\n  \"Edges\": []\n}\n");

  while (editor.CanRedo()) Press("RedoButton");
  EXPECT_EQ(editor.Graph().Nodes().size(), 3u);
  EXPECT_EQ(editor.Graph().Edges().size(), 2u);
  Press("SaveButton");
  EXPECT_EQ(SavedText(), THREE_NODES);

  screen->Close();
  Frames(1);
  // `editor` belonged to the closed screen, so from here the test goes through `screen`. Reading
  // the file and writing it again must give the same bytes.
  Open(ReadLevelFile((data.Path() / "Levels" / "Three.json").string()), "Three");
  Press("SaveButton");
  EXPECT_EQ(SavedText(), THREE_NODES) << screen->Status();
}

// The graph's authoring operations take anything; the editor refuses what would make a broken level
// and leaves the level and its history as they were.
TEST_F(EditorTest, RefusedStepsChangeNothing) {
  LevelEditor editor(nullptr, EmptyGraphTemplate());
  // Place returns the new node's id, or a negative number when it refuses. Later calls name nodes
  // by this id.
  int a = editor.Place("Templates/Nodes/Node", {0, 0}, "Player");
  int b = editor.Place("Templates/Nodes/Fortress", {0, 3}, "Red");
  ASSERT_TRUE(a >= 0 && b >= 0) << editor.Error();
  ASSERT_TRUE(editor.Join(a, b));
  std::string before = LevelFileText(editor.Document());
  // A null `reason` asks for some message without fixing its words.
  struct Case {
    const char* what;
    std::function<bool()> step;
    const char* reason;
  } cases[] = {
      {"self edge", [&] { return editor.Join(a, a); }, "a node cannot be joined to itself"},
      {"second edge", [&] { return editor.Join(b, a); }, "the two nodes are joined already"},
      {"overlap",
       [&] {
         // About 0.64 from the Fortress at (0, 3): 0.4 across and 0.5 down.
         return editor.Place("Templates/Nodes/Node", {0.4f, 2.5f}, "None") >= 0;
       },
       "a node is already there"},
      {"moved onto a node",
       [&] {
         return editor.Move(a, {0, 2});
       },
       "a node is already there"},
      {"unknown kind",
       [&] {
         // (5, 5) is far from both nodes, so the kind is what gets refused and not the place.
         return editor.Place("Templates/Nodes/Castle", {5, 5}, "None") >= 0;
       },
       nullptr},
      {"path in a kind",
       [&] {
         return editor.Place("../Levels/01-FirstDrag", {5, 5}, "None") >= 0;
       },
       nullptr},
      {"unknown owner", [&] { return editor.SetOwner(a, "Green"); }, "no agent Green"},
      {"too many shields", [&] { return editor.SetField(b, LevelEditor::SHIELDS_FIELD, 7); },
       "shields go from 0 to 6 on this kind"},
      {"negative generation", [&] { return editor.SetField(b, LevelEditor::GENERATION_FIELD, -1); }, nullptr},
      {"edge that is not there", [&] { return editor.Unjoin(a, a); }, "the two nodes are not joined"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.step()) << c.what;
    if (c.reason) {
      EXPECT_EQ(editor.Error(), c.reason) << c.what;
    } else {
      EXPECT_FALSE(editor.Error().empty()) << c.what;
    }
    // Equal text means the document kept its nodes, edges and fields; the two counts below catch a
    // graph that changed while the document did not.
    EXPECT_EQ(LevelFileText(editor.Document()), before) << c.what;
    EXPECT_EQ(editor.Graph().Nodes().size(), 2u) << c.what;
    EXPECT_EQ(editor.Graph().Edges().size(), 1u) << c.what;
  }
  EXPECT_EQ(editor.NodeOf(a)->Position(), Vector2(0, 0));
  // Three steps, none of the refused ones among them.
  EXPECT_TRUE(editor.Undo() && editor.Undo() && editor.Undo());
  EXPECT_FALSE(editor.CanUndo());
}

// A removed node takes its edges; undone, it and they come back at their places in the file, and
// the neighbour lists that RemoveEdge leaves alone follow every step.
TEST_F(EditorTest, RemovingAndCuttingKeepNeighboursAndFileOrder) {
  LevelEditor editor(nullptr, EmptyGraphTemplate());
  int a = editor.Place("Templates/Nodes/Node", {0, -3}, "Player");
  int b = editor.Place("Templates/Nodes/Node", {0, 0}, "None");
  int c = editor.Place("Templates/Nodes/Outpost", {0, 3}, "Red");
  ASSERT_TRUE(editor.Join(a, b) && editor.Join(b, c) && editor.Join(a, c));
  std::string whole = LevelFileText(editor.Document());

  ASSERT_TRUE(editor.Unjoin(c, b));
  // A reference into the live node, to be used before b is removed below.
  const std::vector<Node*>& around = editor.NodeOf(b)->Neighbors();
  EXPECT_EQ(std::count(around.begin(), around.end(), editor.NodeOf(c)), 0);
  EXPECT_EQ(editor.NodeOf(b)->Neighbors().size(), 1u);
  // Takes b's remaining edge to a with it, which leaves a-c as the one edge.
  ASSERT_TRUE(editor.Remove(b));
  EXPECT_EQ(editor.Graph().Nodes().size(), 2u);
  EXPECT_EQ(editor.Graph().Edges().size(), 1u);
  EXPECT_EQ(editor.NodeOf(a)->Neighbors(), std::vector<Node*>{editor.NodeOf(c)});
  EXPECT_TRUE(editor.ReachProblems().empty());
  ASSERT_TRUE(editor.Unjoin(a, c));
  // The message numbers nodes by their place in the list, from 0: with b gone the list is a, c, so
  // c is node 1.
  EXPECT_EQ(editor.ReachProblems(), std::vector<std::string>{"the player cannot reach node 1 of Red"});
  EXPECT_TRUE(editor.NodeOf(a)->Neighbors().empty());

  ASSERT_TRUE(editor.Undo() && editor.Undo() && editor.Undo());
  EXPECT_EQ(LevelFileText(editor.Document()), whole);
  // b is looked up again by its id, which outlives the removal; a Node pointer kept from before
  // need not.
  EXPECT_EQ(editor.NodeOf(b)->Neighbors().size(), 2u);
  // Redoes the cut of b-c and the removal of b, but not the cut of a-c, so a still has c as its
  // neighbour.
  ASSERT_TRUE(editor.Redo() && editor.Redo());
  EXPECT_EQ(editor.Find(b), nullptr);
  EXPECT_EQ(editor.NodeOf(a)->Neighbors(), std::vector<Node*>{editor.NodeOf(c)});
}

// Every catalogue level, opened in the editor and saved without a change, is the level the game
// loads: `korvane-cli level` prints the same for the saved file. A generated entry becomes a
// hand-made level, so only its generator cells (and size, start nodes) are gone.
TEST_F(EditorTest, EveryCatalogueLevelOpenedAndSavedUnchangedLoadsTheSame) {
  auto* catalogue = world->Loader().m_LevelSettings;
  ASSERT_NE(catalogue, nullptr);
  int count = world->Loader().LevelCount();
  // Guards against a catalogue that did not load, where the loop would pass without checking a
  // level.
  ASSERT_GT(count, 40);
  std::filesystem::path file = data.Path() / "saved.json";
  int sameBytes = 0, handMade = 0;
  for (int n = 0; n < count; ++n) {
    world->LoadBoard(std::to_string(n));
    Json loaded = world->CurrentLevelJson();
    std::string name;
    LevelTemplate document = CatalogueLevelDocument(world->Loader(), n, &name);
    LevelEditor editor(nullptr, EmptyGraphTemplate());
    ASSERT_TRUE(editor.Open(document)) << n << ": " << editor.Error();
    std::string text = LevelFileText(editor.Document());
    { std::ofstream(file, std::ios::binary) << text; }
    // The braces above close the stream, so the text is written out before it is loaded. LoadBoard
    // takes a path here and a level number above.
    world->LoadBoard(file.string());
    Json saved = world->CurrentLevelJson();
    const std::string& templ = catalogue->LevelConfigs[std::size_t(n)].Template;
    if (!templ.empty()) {
      ++handMade;
      EXPECT_EQ(saved, loaded) << "level " << n << " (" << name << ")";
      std::string original = ReadAll(AssetDatabase::Resolve(templ));
      // The comparison adds 0 or 1, so the total equals handMade just when each hand-made file
      // came back byte for byte.
      sameBytes += original == text;
    } else {
      // The saved level has no generator cells, so they are blanked here before the nodes are
      // compared.
      for (Json& node : loaded["nodes"]) node["cell"] = nullptr;
      EXPECT_EQ(saved["nodes"], loaded["nodes"]) << "level " << n;
      EXPECT_EQ(saved["edges"], loaded["edges"]) << "level " << n;
    }
  }
  // The catalogue's own files are written the way the editor writes them.
  EXPECT_EQ(sameBytes, handMade);
}

// Trying a level plays its saved form against the computer on a graph of its own; back in the
// editor the level is as it was, and nothing was reported or written.
TEST_F(EditorTest, TryingPlaysTheLevelAndComesBackUnchanged) {
  LevelTemplate level;
  level.Name = "Quick";
  level.Nodes.push_back({"Templates/Nodes/Node", {0, -2}, "Player", {}});
  level.Nodes.push_back({"Templates/Nodes/Outpost", {0, 2}, "Red", {}});
  // Red's node gains no energy per second, so the player's single order can win inside the time
  // limit below.
  level.Nodes.back().Fields.Values = Json{{"m_EnergyPerSecond", 0}};
  level.Edges = {{0, 1}};
  Open(level, "Quick");
  std::string before = LevelFileText(screen->Editor().Document());
  int finished = 0;
  Ostrel::Framework::Callback<int, bool> onFinished([&](int, bool) { ++finished; });
  Messages::Subscribe(ChannelId::LEVEL_FINISHED, onFinished);

  Press("TryButton");
  ASSERT_TRUE(screen->Trying()) << screen->Status();
  EXPECT_FALSE(screen->Editor().Graph().GetSceneObject().ActiveInHierarchy());
  Graph* tried = screen->TryMatch()->CurrentGraph();
  ASSERT_NE(tried, &screen->Editor().Graph());
  Drag({0, -2}, {0, 2});  // the player's order, through the match's own drag input
  EXPECT_EQ(tried->Nodes()[0]->AttackNode(), tried->Nodes()[1]);
  // Looks once per second of game time, 60 frames of 1/60 s, and gives up after 120 seconds.
  for (int second = 0; second < 120 && !screen->TryMatch()->Finished; ++second) Frames(60);
  ASSERT_TRUE(screen->TryMatch()->Finished);
  EXPECT_TRUE(screen->TryMatch()->PlayerWon);

  Press("BackButton");
  EXPECT_FALSE(screen->Trying());
  EXPECT_TRUE(screen->Editor().Graph().GetSceneObject().ActiveInHierarchy());
  EXPECT_EQ(LevelFileText(screen->Editor().Document()), before);
  // The match was won, yet the edited node still belongs to Red. Opening gave the nodes ids by
  // their place, so 1 is the second.
  EXPECT_EQ(screen->Editor().NodeOf(1)->AgentID.GetID(), "Red");
  EXPECT_EQ(finished, 0);
  // The callback refers to a local variable, so it must not stay subscribed after the test.
  Messages::Unsubscribe(ChannelId::LEVEL_FINISHED, onFinished);
  // No profile, no preferences: the data folder holds nothing.
  EXPECT_TRUE(std::filesystem::is_empty(data.Path()));
}

// With --assets a level goes to the content folder and into the catalogue, once, the catalogue's
// layout kept as it was.
TEST_F(EditorTest, ACatalogueSaveAddsTheLevelOnce) {
  std::filesystem::path source = AssetDatabase::Root() / "Resources" / "Settings" / "LevelSettings.json";
  std::filesystem::path root = data.Path() / "content";
  std::filesystem::create_directories(root / "Resources" / "Settings");
  std::filesystem::copy_file(source, root / "Resources" / "Settings" / "LevelSettings.json");
  std::string original = ReadAll(source);
  // From here saves go to the copy, so the real catalogue is not written.
  AssetDatabase::SetRoot(root);
  LevelTemplate level;
  level.Name = "New";
  level.Nodes.push_back({"Templates/Nodes/Node", {0, -2}, "Player", {}});
  std::string path = SaveCatalogueLevel(level, "99-New");
  EXPECT_EQ(path, (root / "Levels" / "99-New.json").string());
  EXPECT_EQ(ReadAll(path), LevelFileText(level));
  SaveCatalogueLevel(level, "99-New");
  std::string catalogue = ReadAll(root / "Resources" / "Settings" / "LevelSettings.json");
  std::string entry = ",\n    {\"Template\": \"Levels/99-New\"}";
  std::size_t at = catalogue.find(entry);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(catalogue.find(entry, at + 1), std::string::npos);
  // Cutting the entry out of a copy must give back the original text, which proves that no other
  // byte changed.
  EXPECT_EQ(std::string(catalogue).erase(at, entry.size()), original);
  Json parsed = Json::parse(catalogue);
  EXPECT_EQ(parsed["LevelConfigs"].size(), Json::parse(original)["LevelConfigs"].size() + 1);
  EXPECT_EQ(parsed["LevelConfigs"].back()["Template"], "Levels/99-New");
  // Three steps up from LevelSettings.json: Settings, Resources, then the root that was set
  // before.
  AssetDatabase::SetRoot(source.parent_path().parent_path().parent_path());
}

// The name field: a name that could lead out of the levels folder is refused, a good one is what
// Save writes to.
TEST_F(EditorTest, TheNameFieldTakesOnlyLevelNames) {
  LevelTemplate level;
  level.Name = "Named";
  level.Nodes.push_back({"Templates/Nodes/Node", {0, -2}, "Player", {}});
  level.Nodes.push_back({"Templates/Nodes/Outpost", {0, 2}, "Red", {}});
  level.Edges = {{0, 1}};
  Open(level, "First");
  auto type = [&](const std::string& text) {
    Press("NameField");
    // More deletions than any of the names has letters, so the field is empty before typing;
    // otherwise the new text would join the old.
    for (int i = 0; i < 60; ++i) UiInput::Backspace();
    UiInput::TypeText(text);
    UiInput::Submit();
    Frames(1);
  };
  type("../../escape");
  EXPECT_EQ(screen->FileName(), "First");
  EXPECT_EQ(screen->Status(), "Not a level name (letters, digits, - and _): ../../escape");
  type("Second-Try");
  EXPECT_EQ(screen->FileName(), "Second-Try");
  Press("SaveButton");
  // First.json is absent because the name changed before the first save.
  EXPECT_EQ(Storage::ListFolder("Levels"), std::vector<std::string>{"Second-Try.json"});
  EXPECT_EQ(Storage::ListFolder(""), std::vector<std::string>{"Levels"});
}

// Names become file names only when they cannot lead out of the levels folder.
TEST_F(EditorTest, LevelNamesAreChecked) {
  LevelTemplate level;
  for (const char* bad : {"", "../profile", "a/b", "..", "level.json", "name with spaces", "/tmp/x"}) {
    EXPECT_FALSE(IsLevelFileName(bad)) << bad;
    EXPECT_THROW(SavePlayerLevel(level, bad), std::runtime_error) << bad;
  }
  EXPECT_TRUE(IsLevelFileName("My-Level_2"));
  // This is where "../profile" would have landed from inside Levels.
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "profile.json"));
}

}  // namespace
