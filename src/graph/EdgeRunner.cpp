/*
 * Flies a packet of energy from one node to another and settles its arrival or its contact with
 * another agent's packet. Init resets a pooled instance for a new flight, and UpdateRunner then
 * moves it until Finish tells both nodes. A contact lowers the energy of both packets, and one
 * left with none is reported to its start node alone.
 */
#include "graph/EdgeRunner.h"

#include <cmath>

#include "graph/GraphAudio.h"
#include "graph/Node.h"
#include "graph/looks/RunnerDestroyEffect.h"
#include "graph/looks/RunnerEnergyTransferEffect.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Game {

using namespace Framework;

void EdgeRunner::SetPosition(Vector2 position) {
  m_Position = position;
  GetSceneObject().SetPosition(Vector3(position));
}

void EdgeRunner::Init(Node* startNode, Node* endNode, float energy) {
  StartNode = startNode;
  EndNode = endNode;
  Energy = energy;
  AgentID = startNode->AgentID;
  m_ReachedEndNode = false;
  m_LastCollision = nullptr;
  m_LastCollisionFlight = 0;
  m_FlightId = ++s_LastFlightId;
  m_AnimationTimeBehind = 0;
  Vector2 direction = (endNode->Position() - startNode->Position()).Normalized();
  SetPosition(startNode->Position() + direction * startNode->Radius);
  GetSceneObject().SetRotation(std::atan2(direction.y, direction.x) * Mathf::Rad2Deg);
  // Runs last because the drawn variants size themselves by Energy and take their colour from
  // AgentID, both set above.
  UpdateVisual(true);
}

void EdgeRunner::UpdateRunner(float deltaTime) {
  Vector2 toEnd = EndNode->Position() - m_Position;
  Vector2 step = toEnd.Normalized() * Speed * deltaTime;
  // Keeps a long tick from overshooting: 0.5 from the centre at speed 2, a tick of 0.5 would move
  // 1, so the step is cut to 0.5 and the packet arrives.
  if (step.Magnitude() > toEnd.Magnitude()) step = toEnd;
  // Arrival is judged against the target's radius before moving: within reach, it stops here.
  if ((toEnd - step).Magnitude() <= EndNode->Radius)
    Finish();
  else
    SetPosition(m_Position + step);
  m_AnimationTimeBehind += deltaTime;
}

void EdgeRunner::Finish() {
  // Set before the nodes are called, so whatever they ask of this packet already sees an arrival.
  m_ReachedEndNode = true;
  StartNode->OwnRunnerFinished(this);
  EndNode->NeighborRunnerArrived(this);
}

void EdgeRunner::OnRunnerContact(EdgeRunner& other) {
  // An earlier contact in the same pass may have used up either packet.
  if (!InPlay() || !other.InPlay()) return;
  // The second report of a contact finds the pair already remembering each other.
  if (m_LastCollision == &other && m_LastCollisionFlight == other.m_FlightId) return;
  if (other.AgentID == AgentID) return;
  // Both energies are read before either changes. With 10 against 7, this packet keeps 3 and the
  // other falls to -3; taking the reduced 3 from the other would leave it 4.
  float mine = Energy, theirs = other.Energy;
  m_LastCollision = &other;
  m_LastCollisionFlight = other.m_FlightId;
  other.m_LastCollision = this;
  other.m_LastCollisionFlight = m_FlightId;
  DecreaseEnergy(theirs);
  other.DecreaseEnergy(mine);
}

void EdgeRunner::DecreaseEnergy(float energyDecrease) {
  Energy -= energyDecrease;
  // Exactly zero counts as spent, matching InPlay, so two equal packets remove each other.
  if (Energy <= 0)
    StartNode->OwnRunnerFinished(this);
  else
    UpdateVisual(false);
}

void EdgeRunner::SpawnDestroyEffects() {
  if (m_ReachedEndNode) PlayNodeArrivedAudio(AgentID, EndNode->AgentID);
}

void EdgeRunner::SpawnEffects(const TemplateRef<RunnerDestroyEffect>& destroyEffect,
                              const TemplateRef<RunnerEnergyTransferEffect>& transferEffect) {
  const AgentSettings* agent = AgentID.GetSettings();
  Color color = agent ? agent->Color : Color();
  if (RunnerDestroyEffect* effect = Game::GetCached(destroyEffect)) effect->Setup(color, &GetSceneObject());
  if (m_ReachedEndNode)
    if (RunnerEnergyTransferEffect* effect = Game::GetCached(transferEffect))
      effect->Setup(color, &GetSceneObject());
}

void EdgeRunner::PlayNodeArrivedAudio(const AgentSettingsID& ownerAgentID,
                                      const AgentSettingsID& targetAgentID) {
  // Sounds play only when exactly one side is the player; an agent without settings counts as not
  // the player.
  const AgentSettings* owner = ownerAgentID.GetSettings();
  const AgentSettings* target = targetAgentID.GetSettings();
  bool ownerIsPlayer = owner && owner->ControlledByPlayer;
  bool targetIsPlayer = target && target->ControlledByPlayer;
  if (ownerIsPlayer && !targetIsPlayer)
    GraphAudio::PlayAction(EnemyNodeAttackedAudio);
  else if (!ownerIsPlayer && targetIsPlayer)
    GraphAudio::PlayAction(PlayerNodeAttackedAudio);
}

}  // namespace Ostrel::Game
