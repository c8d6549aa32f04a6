#include "harness/HeadlessMatch.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "game/MatchContent.h"
#include "gameplay/AIDifficultySettings.h"
#include "gameplay/LevelPlayer.h"
#include "gameplay/MatchRecord.h"
#include "gameplay/MatchRecorder.h"
#include "gameplay/PlayerController.h"
#include "graph/Graph.h"
#include "harness/LevelWorld.h"
#include "levels/LevelConfig.h"
#include "platform/assets/JsonFields.h"
#include "platform/loop/Application.h"
#include "platform/loop/FrameLoop.h"
#include "platform/math/Random.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/OrthographicCamera.h"

namespace Ostrel::Game {

namespace {

Framework::OrthographicCamera* CreateCamera() {
  return Framework::SceneObject::Create("Camera")->AddComponent<Framework::OrthographicCamera>();
}

// Frames the whole graph with a margin, as the game's camera does at the start of a level.
void FrameGraph(Framework::OrthographicCamera& camera, const Graph& graph) {
  Framework::Bounds b = graph.GraphBounds;
  float aspect = (Framework::Application::ScreenSize().x / Framework::Application::ScreenSize().y);
  camera.Aspect = aspect;
  float half = std::max(b.size.y * 0.5f, b.size.x * 0.5f / aspect) + 1.5f;
  camera.OrthographicSize = std::max(half, 3.f);
  camera.GetSceneObject().SetLocalPosition({b.center.x, b.center.y, -10});
}

}  // namespace

namespace {
void BuildContent() {
  // The errors name the broken files; a match without its packets would only mislead.
  if (!BuildMatchContent(*Framework::SceneManager::ActiveScene()))
    throw std::runtime_error("the match content could not be loaded");
}
}  // namespace

HeadlessMatch::HeadlessMatch(LevelWorld& world, int level, float difficulty,
                             std::optional<std::uint32_t> seed)
    : m_Camera(CreateCamera()), m_Bot(m_Input, *m_Camera) {
  BuildContent();
  world.Loader().LoadLevel(level);
  world.ThrowLoadError();
  m_LevelNumber = level;
  Start(world, difficulty, seed);
}

HeadlessMatch::HeadlessMatch(LevelWorld& world, const std::string& board, float difficulty,
                             std::optional<std::uint32_t> seed)
    : m_Camera(CreateCamera()), m_Bot(m_Input, *m_Camera) {
  BuildContent();
  world.LoadBoard(board);
  if (const LevelConfig* entry = world.BoardEntry())
    m_LevelEntry = Framework::WriteFields(*entry).dump();
  else
    m_LevelNumber = std::stoi(board);
  Start(world, difficulty, seed);
}

HeadlessMatch::HeadlessMatch(LevelWorld& world, const MatchRecord& record)
    : m_Camera(CreateCamera()), m_Bot(m_Input, *m_Camera) {
  BuildContent();
  if (!record.DifficultyRecord.empty()) {
    m_DifficultyRecord = std::make_unique<AIDifficultySettings>();
    try {
      Framework::ReadFields(Framework::ParseJson(record.DifficultyRecord, "the difficulty record"),
                            *m_DifficultyRecord, "the difficulty record");
    } catch (const Framework::JsonFieldError& e) {
      throw MatchRecordError(std::string("the replay's difficulty record cannot be read: ") + e.what());
    }
  }
  if (!record.LevelEntry.empty()) {
    try {
      world.LoadEntry(record.LevelEntry, "the replay's level");
      world.ThrowLoadError();
    } catch (const std::runtime_error& e) {
      throw MatchRecordError(e.what());
    }
    m_LevelEntry = record.LevelEntry;
  } else {
    world.Loader().LoadLevel(record.LevelNumber);
    world.ThrowLoadError();
    m_LevelNumber = record.LevelNumber;
  }
  m_Charge = record.ChargeStartNodes;
  Start(world, record.Difficulty, record.Seed);
  m_Controller->SetReplaying(true);
}

void HeadlessMatch::Start(LevelWorld& world, float difficulty, std::optional<std::uint32_t> seed) {
  m_Graph = world.Loader().Graph;
  if (!m_Graph || m_Graph->Nodes().empty()) throw std::runtime_error("the level has no nodes");
  m_LevelPlayer = Framework::SceneObject::Create("LevelPlayer")->AddComponent<LevelPlayer>();
  ApplyMatchSettings(nullptr, m_LevelPlayer);
  if (m_DifficultyRecord) m_LevelPlayer->SetDifficultySettings(m_DifficultyRecord.get());
  m_Controller = Framework::SceneObject::Create("PlayerController")->AddComponent<PlayerController>();
  m_Controller->SetCamera(m_Camera);
  m_Difficulty = difficulty;
  m_Seed = seed ? *seed : Framework::Random::NewSeed();
  // The opponents draw their first waits as they are made: the match's stream starts here.
  Framework::Random::InitMatch(m_Seed);
  m_LevelPlayer->Init(m_Graph, difficulty, m_Charge);
  m_Controller->Init(m_Graph);
  FrameGraph(*m_Camera, *m_Graph);
}

void HeadlessMatch::Record(MatchRecorder& recorder) {
  MatchRecord record;
  record.GameVersion = MatchRecord::ThisGameVersion();
  record.Platform = MatchRecord::ThisPlatform();
  record.LevelNumber = m_LevelNumber;
  record.LevelEntry = m_LevelEntry;
  record.ChargeStartNodes = m_Charge;
  record.Difficulty = m_Difficulty;
  record.DifficultyRecord = Framework::WriteFields(m_LevelPlayer->DifficultySettings()).dump();
  record.Seed = m_Seed;
  record.ScreenSize = Framework::Application::ScreenSize();
  recorder.Begin(std::move(record));
  m_LevelPlayer->SetRecorder(&recorder);
  m_Controller->SetRecorder(&recorder);
}

HeadlessMatch::~HeadlessMatch() {
  if (m_Controller) m_Controller->Deinit();
  if (m_LevelPlayer) m_LevelPlayer->Deinit();
}

void HeadlessMatch::Frame(float dt, float matchDt, bool bot) {
  EngineFrame(dt, bot);
  m_LevelPlayer->Tick(matchDt);
}

void HeadlessMatch::EngineFrame(float dt, bool bot) {
  if (bot) m_Bot.Update(*m_Graph);
  Framework::FrameLoop::Frame(dt);
}

}  // namespace Ostrel::Game
