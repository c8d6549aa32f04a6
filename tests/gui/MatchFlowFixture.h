#pragma once
// The match screen on the headless backend: the real template under a real screen holder, the real
// level player and profile service, and small stand-ins for the level loader (two nodes, one
// player's and one opponent's), the player's input, the camera and the boost dialogs, which log
// what they are asked.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../graph/DeliverCapture.h"
#include "../graph/GraphFixture.h"
#include "../platform/TempDataFolder.h"
#include "../settings/SettingsFixture.h"
#include "core/ChannelId.h"
#include "core/Context.h"
#include "core/DependencyLocator.h"
#include "core/Messages.h"
#include "game/MatchContent.h"
#include "game/SettingsManager.h"
#include "gameplay/IMatchPlayerController.h"
#include "gameplay/LevelPlayer.h"
#include "graph/EdgeRunner.h"
#include "gui/HintAnimation.h"
#include "gui/IBoostScreens.h"
#include "gui/IMatchCameraController.h"
#include "gui/MainGameScreen.h"
#include "gui/MainGameScreenTemplate.h"
#include "levels/IMatchLevelLoader.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/tasks/TaskFailures.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/ui/DisplayArea.h"
#include "platform/ui/ScriptedUiInput.h"
#include "platform/ui/UiInput.h"
#include "profile/User.h"
#include "screens/IScreenSettingsLoader.h"
#include "screens/InputBlocker.h"
#include "screens/ScreenHolder.h"
#include "screens/ScreenTestHarness.h"

namespace Ostrel::Game::Testing {

inline std::vector<std::string> g_Calls;

// Builds level N as two nodes joined by an edge: "P<N>" of the player, "X<N>" of an opponent.
class TwoNodeLevels final : public Framework::Component, public IMatchLevelLoader {
  OSTREL_KEYS(TwoNodeLevels, Framework::Component, IMatchLevelLoader)

 public:
  TemplateRef<EdgeRunner> Packets;
  std::vector<int> Loaded;
  int Charges = 0;
  Node* PlayerNode = nullptr;
  Node* OpponentNode = nullptr;
  // A neutral node "N<N>" beside the player's, to take without ending the match.
  bool WithNeutral = false;
  Node* NeutralNode = nullptr;

  bool LoadLevel(int levelID) override {
    if (Graph* old = m_Graph.Get()) Framework::SceneObject::Destroy(&old->GetSceneObject());
    Loaded.push_back(levelID);
    Graph* graph = Graph::Create("Level" + std::to_string(levelID));
    m_Graph = graph;
    // A level that cannot be built leaves an empty board, as the real loader does.
    auto broken = Broken.find(levelID);
    m_Error = broken == Broken.end() ? std::string() : broken->second;
    PlayerNode = OpponentNode = NeutralNode = nullptr;
    if (!m_Error.empty()) return true;
    PlayerNode = Add(graph, {0, 0}, "P", "P" + std::to_string(levelID));
    OpponentNode = Add(graph, {4, 0}, "X", "X" + std::to_string(levelID));
    graph->AddEdge(PlayerNode, OpponentNode);
    if (WithNeutral) {
      NeutralNode = Add(graph, {0, 4}, "None", "N" + std::to_string(levelID));
      graph->AddEdge(PlayerNode, NeutralNode);
    }
    return true;
  }
  Graph* CurrentGraph() const override { return m_Graph.Get(); }
  const std::string& CurrentError() const override { return m_Error; }
  // Levels that cannot be built, with the loader's reason.
  std::map<int, std::string> Broken;
  void ChargePlayerNodes() override { ++Charges; }
  const std::string& CurrentHint() const override {
    static const std::string none;
    auto it = Hints.find(Loaded.empty() ? -1 : Loaded.back());
    return it == Hints.end() ? none : it->second;
  }
  // Hint texts by level number; levels without one have none.
  std::map<int, std::string> Hints;

 private:
  Node* Add(Graph* graph, Framework::Vector2 position, const char* owner, const std::string& name) {
    NodeSimple* node = graph->AddNode<NodeSimple>(position, AgentSettingsID(owner));
    node->GetSceneObject().SetName(name);
    node->EnergyTemplate = Packets;
    return node;
  }
  Framework::ObjectRef<Graph> m_Graph;
  std::string m_Error;
};

class LoggingPlayerController final : public Framework::Object, public IMatchPlayerController {
  OSTREL_KEYS(LoggingPlayerController, Framework::Object, IMatchPlayerController)

 public:
  void Init(Graph* graph) override {
    g_Calls.push_back("Input.Init(" + graph->GetSceneObject().Name() + ")");
  }
  void Deinit() override { g_Calls.push_back("Input.Deinit"); }
};

class LoggingCamera final : public Framework::Object, public IMatchCameraController {
  OSTREL_KEYS(LoggingCamera, Framework::Object, IMatchCameraController)

 public:
  float BlendTime = 0;

  void ZoomInGroupCamera(bool zoomIn) override { Put("Zoom(" + Flag(zoomIn) + ")"); }
  void SetGameRunningEffects(bool running) override { Put("Running(" + Flag(running) + ")"); }
  void ShowDetailCamera(Node* detail, Node* from) override {
    Put("Detail(" + NameOf(detail) + "," + NameOf(from) + ")");
  }
  float CameraBlendTime() const override { return BlendTime; }
  void GlitchBloom() override { Put("Bloom"); }
  void GlitchChromaticAbberation() override { Put("Aberration"); }

 private:
  static std::string Flag(bool b) { return b ? "1" : "0"; }
  static std::string NameOf(Node* node) { return node ? node->GetSceneObject().Name() : "-"; }
  static void Put(const std::string& call) { g_Calls.push_back("Camera." + call); }
};

// The boost dialogs: each "dialog" stays up for a few frames, then applies the answer it was given.
class ScriptedBoostScreens final : public Framework::Object, public IBoostScreens {
  OSTREL_KEYS(ScriptedBoostScreens, Framework::Object, IBoostScreens)

 public:
  User* Profile = nullptr;
  bool GrantSkip = false;
  bool TakeCharge = false;
  int Shown = 0;

  Framework::Task<> ShowSkipLevel() override {
    ++Shown;
    co_await Framework::Wait::Frames(3);
    if (GrantSkip) ++Profile->Data.CommonData->CurrentLevelID;
  }
  Framework::Task<bool> ShowChargeStartNode() override {
    ++Shown;
    co_await Framework::Wait::Frames(3);
    co_return TakeCharge;
  }
};

// Loads screens from the templates the screen settings name.
class SettingsTemplateLoader final : public Framework::IScreenLoader {
 protected:
  Framework::Task<Framework::Component*> LoadScreenComponent(Framework::ScreenType type,
                                                             Framework::RectTransform* parent,
                                                             IsScreen isScreen) override {
    const auto& settings = Framework::SettingsManagerBase::Get<Framework::IScreenSettingsLoader>();
    const std::string* path = settings->GetScreenAsset(Framework::ShortTypeName(type));
    if (!path || path->empty()) co_return nullptr;
    Framework::SceneObject* object = Framework::ObjectTemplate::Instantiate(*path, &parent->GetSceneObject());
    object->SetActive(false);
    for (auto& component : object->Components())
      if (isScreen(component.get())) co_return component.get();
    co_return nullptr;
  }
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class MatchFlowTest : public GraphTest {
 protected:
  static constexpr const char* SCREEN = "Screens/MainGameScreen/SafeArea/";

  MatchFlowTest() {
    g_Calls.clear();
    Framework::Time::Reset();
    Framework::UiInput::Reset();
    Framework::TaskFailures::ResetCount();
    m_PreviousHandler = Framework::TaskFailures::SetHandler(
        [this](std::exception_ptr e) { Failures.push_back(Framework::TaskFailures::Describe(e)); });
    Settings.Write("Settings/GeneralSettings", R"({"GameSpeedModifier": 2})");
    Settings.Write("Settings/AIDifficultySettings", R"({"DifficultyLevels": [
        {"FromLevel": 0, "ModifierChange": 0.1, "MinMaxDifficultyModifier": [0, 0.3]},
        {"FromLevel": 10, "ModifierChange": 0.1, "MinMaxDifficultyModifier": [0.1, 0.6]},
        {"FromLevel": 30, "ModifierChange": 0.08, "MinMaxDifficultyModifier": [0.3, 1]}]})");
    // The shipped screen settings, so the template is found under the name the game uses.
    Settings.Write("Settings/ScreenSettings", ReadFile(std::filesystem::path(KORVANE_SOURCE_DIR) /
                                                       "assets/Resources/Settings/ScreenSettings.json"));
    EXPECT_NE(Framework::SettingsManagerBase::LoadSetting(0, false), nullptr);
    MainGameScreenTemplate::Register();

    Profile = Framework::SceneObject::Create("User")->AddComponent<User>();
    Profile->OnStart();
    Levels = Framework::SceneObject::Create("Levels")->AddComponent<TwoNodeLevels>();
    Levels->Packets = Packets;
    Player = Framework::SceneObject::Create("LevelPlayer")->AddComponent<LevelPlayer>();
    ApplyMatchSettings(nullptr, Player);
    Boosts.Profile = Profile;
    Framework::Messages::Subscribe(Framework::ChannelId::LEVEL_FINISHED, Finished);
    Framework::Messages::Subscribe(Framework::ChannelId::LEVEL_RESET, Reset);
  }
  ~MatchFlowTest() override {
    Framework::Messages::Unsubscribe(Framework::ChannelId::LEVEL_FINISHED, Finished);
    Framework::Messages::Unsubscribe(Framework::ChannelId::LEVEL_RESET, Reset);
    Framework::TaskScheduler::Reset();
    Framework::UiInput::Reset();
    Framework::Time::Reset();
    Framework::TaskFailures::SetHandler(m_PreviousHandler);
  }

  // Shows the match screen the way the main scene does; `withCamera` and `withBoosts` decide
  // whether those collaborators exist.
  MainGameScreen* Show(bool withCamera = true, bool withBoosts = true) {
    std::vector<Framework::Object*> services{Levels, Player, &Input, Profile};
    if (withCamera) services.push_back(&Camera);
    if (withBoosts) services.push_back(&Boosts);
    services.insert(services.end(), ExtraServices.begin(), ExtraServices.end());
    m_Locator.Register(std::span<Framework::Object* const>(services));
    m_Context.SetLocator(&m_Locator);

    Framework::DisplayArea* area = Framework::DisplayArea::Create("Screens", {1080, 1920});
    Holder = Framework::SceneObject::Create("Holder")
                 ->AddComponent<Framework::ScreenHolder<Framework::IContext>>();
    auto* root = Framework::RectTransform::Of(&area->GetSceneObject());
    Holder->SetScreenRoot(root);
    Holder->SetInputBlockerRoot(root);
    Holder->Initialize(m_Context, std::make_unique<SettingsTemplateLoader>(),
                       Framework::InputBlocker::Create(root));
    Harness = std::make_unique<Framework::ScreenTestHarness>(*Holder);
    Screen = Harness->RunUntilShown(Holder->Show(MainGameScreen::ID));
    EXPECT_NE(Screen, nullptr);
    Harness->RunFrames(1);  // one layout pass, so clicks land where the controls are
    return Screen;
  }

  bool Click(const std::string& control) { return Harness->Click(SCREEN + control); }
  Framework::SceneObject* Find(const std::string& control) const {
    return Framework::ScriptedUiInput::Find(SCREEN + control);
  }
  bool Shown(const std::string& control) const {
    Framework::SceneObject* object = Find(control);
    return object && object->ActiveInHierarchy();
  }
  CommonUserData& Data() const { return *Profile->Data.CommonData; }
  // The profile as a fresh start of the game would read it from the data folder.
  CommonUserData Stored() const {
    User fresh;
    fresh.OnStart();
    return *fresh.Data.CommonData;
  }
  // Makes the player win (or lose) the match on the board at once.
  void EndMatch(bool playerWins) {
    Node* from = playerWins ? Levels->PlayerNode : Levels->OpponentNode;
    Node* to = playerWins ? Levels->OpponentNode : Levels->PlayerNode;
    DeliverCapture(from, to);
    ASSERT_TRUE(Player->Finished);
  }
  // Real frames of `step` seconds until `done` or `seconds` have passed.
  void RunSeconds(double seconds, float step = 1.0f / 60) {
    double end = Framework::Time::RealtimeSinceStartup() + seconds;
    while (Framework::Time::RealtimeSinceStartup() < end - 1e-9) Framework::FrameLoop::Frame(step);
  }

  Framework::TempResources Settings;
  Framework::StoreTypeRegistration<SettingsManager> Registration;
  Framework::TempDataFolder Folder;
  User* Profile = nullptr;
  TwoNodeLevels* Levels = nullptr;
  LevelPlayer* Player = nullptr;
  LoggingPlayerController Input;
  LoggingCamera Camera;
  ScriptedBoostScreens Boosts;
  // Registered by Show after the others (the real dialogs' services, for instance).
  std::vector<Framework::Object*> ExtraServices;
  Framework::ScreenHolder<Framework::IContext>* Holder = nullptr;
  std::unique_ptr<Framework::ScreenTestHarness> Harness;
  MainGameScreen* Screen = nullptr;
  std::vector<std::string> Failures;
  std::vector<std::pair<int, bool>> LevelsFinished;
  int Resets = 0;
  Framework::Callback<int, bool> Finished{
      [this](int level, bool won) { LevelsFinished.emplace_back(level, won); }};
  Framework::Callback<> Reset{[this] { ++Resets; }};

 private:
  Framework::GameContext m_Context;
  Framework::DependencyLocator<Framework::Object> m_Locator{true};
  Framework::TaskFailures::Handler m_PreviousHandler;
};

}  // namespace Ostrel::Game::Testing
