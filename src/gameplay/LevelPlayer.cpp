/*
 * Drives a match from two sides: the tick pushes time through nodes, opponents and runner contacts
 * in that order, and the graph's ownership event reports captures back. Each capture rechecks the
 * active agents, and the first check that finds the match decided raises the end event. Finished
 * then stays set until the next Init. Init and Deinit must alternate, because Init overwrites the
 * subscription token that Deinit needs.
 */
#include "gameplay/LevelPlayer.h"

#include "gameplay/AIDifficultySettings.h"
#include "gameplay/MatchMath.h"
#include "gameplay/MatchRecorder.h"
#include "graph/AgentSettings.h"
#include "graph/Graph.h"
#include "graph/Node.h"

namespace Ostrel::Game {

namespace {

bool IsPlayer(const AgentSettingsID& agent) {
  const AgentSettings* settings = agent.GetSettings();
  return settings && settings->ControlledByPlayer;
}

}  // namespace

void LevelPlayer::Init(Graph* graph, float difficultyModifier, bool chargePlayerNode) {
  const AIDifficultySettings& difficulty = Difficulty();
  m_EnemyEnergyGenerationModifier =
      MatchMath::Lerp(difficulty.EnemyEnergyGenerationModifier.first,
                      difficulty.EnemyEnergyGenerationModifier.second, difficultyModifier);
  m_Graph = graph;
  // The graph is initialised before the subscription, so ownership changes made during its setup
  // do not reach the handler.
  graph->Init(chargePlayerNode);
  m_OwnershipToken = graph->NodeOwnershipChanged.Subscribe([this](Node* node, Node* fromNode,
                                                                  const AgentSettingsID& originalOwner,
                                                                  const AgentSettingsID& newOwner) {
    NodeOwnershipChanged(node, fromNode, originalOwner, newOwner);
  });
  GameStarted = Finished = PlayerWon = false;
  CheckFinishConditions();  // a level that cannot be played is finished from the start, silently

  m_AIControllers.clear();
  for (const AgentSettingsID& agent : graph->ActiveAgents) {
    const AgentSettings* settings = agent.GetSettings();
    // Agents without settings or without energy generation get no controller, though they still
    // count as active when the end of the match is checked.
    if (!settings || !settings->GenerateEnergy || settings->ControlledByPlayer) continue;
    m_AIControllers.emplace_back().Init(graph, agent, difficultyModifier, difficulty);
  }
}

void LevelPlayer::Deinit() {
  if (!m_Graph) return;
  m_Graph->NodeOwnershipChanged.Unsubscribe(m_OwnershipToken);
  m_Graph->Deinit();
  m_AIControllers.clear();
}

void LevelPlayer::Tick(float deltaTime) {
  GameStarted = true;
  // The recorder gets the unscaled time, before anything has moved.
  if (m_Recorder) m_Recorder->BeforeTick(deltaTime);
  // The multiplier applies here and again in both steps: nodes and opponents advance by
  // deltaTime × multiplier².
  float t = deltaTime * m_TimeMultiplier;
  // With a multiplier of 2 and a frame of 0.02 s, t is 0.04 and each node and opponent receives
  // 0.08.
  UpdateGraphState(t);
  UpdateAI(t);
  m_Graph->ProcessRunnerContacts();
  if (m_Recorder) m_Recorder->AfterTick(*this);
}

void LevelPlayer::UpdateGraphState(float deltaTime) {
  for (Node* node : m_Graph->Nodes()) {
    // Read just before the update: a node captured earlier in this pass works for its new owner.
    float generation = IsPlayer(node->AgentID) ? 1 : m_EnemyEnergyGenerationModifier;
    node->UpdateNode(deltaTime * m_TimeMultiplier, generation);
  }
}

void LevelPlayer::UpdateAI(float deltaTime) {
  for (AIController& controller : m_AIControllers) controller.Update(deltaTime * m_TimeMultiplier);
}

void LevelPlayer::NodeOwnershipChanged(Node* node, Node* fromNode, const AgentSettingsID& originalOwner,
                                       const AgentSettingsID& newOwner) {
  // The end of the match is announced before the gain or loss of the same node, so GameOver
  // listeners run first. A capture between two opponents raises no PlayerNodeChanged.
  if (CheckFinishConditions()) GameOver.Invoke(PlayerWon, node, fromNode);
  bool wasPlayer = IsPlayer(originalOwner), isPlayer = IsPlayer(newOwner);
  if (!wasPlayer && isPlayer) PlayerNodeChanged.Invoke(node, true);
  if (wasPlayer && !isPlayer) PlayerNodeChanged.Invoke(node, false);
}

// True only on the call that turns Finished on, which keeps GameOver from being raised twice.
// Opponents fighting on without a player agent end the match as a loss, and so does an empty agent
// list.
bool LevelPlayer::CheckFinishConditions() {
  const bool wasFinished = Finished;
  const auto& agents = m_Graph->ActiveAgents;
  if (!wasFinished) {
    bool anyPlayer = false;
    for (const AgentSettingsID& agent : agents) anyPlayer = anyPlayer || IsPlayer(agent);
    Finished = agents.size() <= 1 || !anyPlayer;
  }
  if (!Finished) {
    PlayerWon = false;
    return false;
  }
  PlayerWon = agents.size() == 1 && IsPlayer(agents.front());
  return !wasFinished;
}

const AIDifficultySettings& LevelPlayer::Difficulty() const {
  // Without a loaded store (tools, bare tests) the record's defaults apply.
  static const AIDifficultySettings defaults;
  return m_DifficultySettings ? *m_DifficultySettings : defaults;
}

}  // namespace Ostrel::Game
