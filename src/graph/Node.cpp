/*
 * Runs a node's share of the match: moving its packets, making energy, restoring shields,
 * launching attacks and taking hits. UpdateNode drives a tick in a fixed order, and packets report
 * back through OwnRunnerFinished and NeighborRunnerArrived. Finished packets are only marked
 * during a tick and are destroyed at the start of the next, which keeps the packet list stable
 * while it is walked. Energy looks and animation time are set aside for BringLooksUpToDate, so
 * drawing does not alter the simulation.
 */
#include "graph/Node.h"

#include <algorithm>
#include <utility>

#include "graph/CachedTemplate.h"
#include "graph/EdgeRunner.h"
#include "graph/Graph.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {
// Clamp that tolerates an empty range (min wins), as the gain arithmetic may meet a negative gain.
float ClampValue(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
}  // namespace

Vector2 Node::Position() const {
  return GetSceneObject().LocalPosition().XY();
}

bool Node::OwnerGeneratesEnergy() const {
  const AgentSettings* settings = AgentID.GetSettings();
  return settings && settings->GenerateEnergy;
}

void Node::Init(Game::Graph* graph, float energy) {
  Graph = graph;
  Energy = energy;
  SetShieldRegenTimeout();
  UpdateAllVisuals(true, 0);
}

void Node::UpdateAllVisuals(bool init, float delay) {
  // A positive delay only stores the time; UpdateNode counts it down and then calls again with 0.
  if (delay > 0) {
    m_VisualsUpdateDelay = delay;
    return;
  }
  UpdateAgentVisual(init);
  UpdateShieldVisual();
  // The current energy is drawn next, so an older value still waiting to be shown is dropped.
  m_EnergyLooksBehind = false;
  UpdateEnergyVisual();
  UpdateAttackLineVisual();
}

void Node::BringLooksUpToDate() {
  if (m_EnergyLooksBehind) {
    m_EnergyLooksBehind = false;
    // The looks read the energy itself: lend them the value they are to show.
    float energy = std::exchange(Energy, m_EnergyForLooks);
    UpdateEnergyVisual();
    Energy = energy;
  }
  // Several ticks may pass between two frames: three of 0.02 s become one call with 0.06 s.
  if (m_AnimationTimeBehind > 0) UpdateAnimations(std::exchange(m_AnimationTimeBehind, 0.f));
  for (EdgeRunner* runner : m_EdgeRunners) runner->BringLooksUpToDate();
}

void Node::Deinit() {
  // Marking and destroying follow directly on each other here, without effects, as no further tick
  // may come.
  DestroyAllEdgeRunners(nullptr);
  DestroyMarkedRunners(false);
}

void Node::DestroyAllEdgeRunners(const AgentSettingsID* agentID) {
  for (EdgeRunner* runner : m_EdgeRunners)
    if (!agentID || runner->AgentID == *agentID) MarkRunnerForDestroy(runner);
}

std::string Node::FieldProblem() const {
  if (MaxShields < 0 || MaxShields > MAX_SHIELDS)
    return "MaxShields: " + std::to_string(MaxShields) + " is outside 0 ... " + std::to_string(MAX_SHIELDS);
  return {};
}

void Node::UpdateNode(float deltaTime, float energyGenMultiplier) {
  if (deltaTime <= 0) return;
  if (!m_EdgeRunnersToDestroy.empty()) DestroyMarkedRunners(true);
  // Index loop: arrivals only mark, but they may reach listeners that read this list.
  for (std::size_t i = 0; i < m_EdgeRunners.size(); ++i) {
    m_EdgeRunners[i]->UpdateRunner(deltaTime);
  }
  // Packets have moved by now, so those of a node whose owner makes no energy still travel.
  if (!OwnerGeneratesEnergy()) return;
  // A freshly captured node makes no energy, shields or packets until this runs out, and the tick
  // that ends the wait still does nothing more.
  if (m_VisualsUpdateDelay > 0) {
    m_VisualsUpdateDelay -= deltaTime;
    if (m_VisualsUpdateDelay <= 0) {
      m_VisualsUpdateDelay = 0;
      UpdateAllVisuals(false, 0);
    }
    return;
  }
  // Energy comes first, so a launch can spend what this tick has just produced.
  UpdateEnergy(deltaTime, energyGenMultiplier);
  UpdateShields(deltaTime);
  UpdateAttack(deltaTime);
  m_AnimationTimeBehind += deltaTime;
}

void Node::UpdateEnergy(float deltaTime, float energyGenMultiplier) {
  AddEnergy(m_EnergyPerSecond * deltaTime * energyGenMultiplier);
  m_EnergyForLooks = Energy;
  m_EnergyLooksBehind = true;
  UpdateOverdriveAnimation();
}

// With the default threshold of 80 and damping of 0.5, a gain of 6 at 78 reaches 84, loses half of
// the 4 above the threshold and ends at 82. A negative gain is not damped.
void Node::AddEnergy(float energy) {
  float v = ClampValue(Energy + energy, 0, MaxEnergy);
  // Only the part of this gain above the threshold is damped; the cap comes first.
  float over = ClampValue(v - OverdriveEnergy, 0, energy);
  if (over > 0) v -= over * OverdriveDamping;
  Energy = ClampValue(v, 0, MaxEnergy);
}

void Node::UpdateShields(float deltaTime) {
  // The countdown stands still at full shields, so a shield lost then takes a whole period to
  // return, about 1.67 s at 0.6 per second.
  if (m_ShieldRegenDelay > 0 && CurrentShields < MaxShields) m_ShieldRegenDelay -= deltaTime;
  if (m_ShieldRegenDelay > 0) return;
  if (CurrentShields < MaxShields) {
    ++CurrentShields;
    UpdateShieldVisual();
  }
  if (CurrentShields < MaxShields)
    m_ShieldRegenDelay += 1.f / ShieldsPerSecond;  // this tick's overshoot carries over
  else
    SetShieldRegenTimeout();
}

void Node::SetShieldRegenTimeout() {
  m_ShieldRegenDelay = 1.f / ShieldsPerSecond;
}

void Node::UpdateAttack(float deltaTime) {
  if (m_AttackDelay > 0) m_AttackDelay -= deltaTime;
  if (m_AttackDelay <= 0 && m_AttackNode && Energy >= m_MinAttackEnergy) Launch();
  // Runs after the launch, so overshoot shortens the next wait (-0.01 becomes 0.99 at one attack
  // per second), but a node waiting for energy or a target saves up no extra launches.
  if (m_AttackDelay < 0) m_AttackDelay = 0;
}

void Node::Launch() {
  // Charged even when no packet can be obtained; the energy is then kept.
  m_AttackDelay += 1.f / m_AttacksPerSecond;
  float packet = m_MinAttackEnergy;
  // With a minimum of 5 and a threshold of 80, energy 100 sends 5 + 10 = 15 and leaves 85.
  if (Energy > OverdriveEnergy) packet += (Energy - OverdriveEnergy) * 0.5f;
  if (EdgeRunner* runner = GetCached(EnergyTemplate)) {
    runner->Init(this, m_AttackNode, packet);
    m_EdgeRunners.push_back(runner);
    Energy -= packet;
  }
}

void Node::OwnRunnerFinished(EdgeRunner* runner) {
  MarkRunnerForDestroy(runner);
}

void Node::NeighborRunnerArrived(EdgeRunner* runner) {
  if (runner->AgentID == AgentID)
    AddEnergy(runner->Energy);
  else
    ApplyDamage(runner);
}

void Node::ApplyDamage(EdgeRunner* runner) {
  float damage = runner->Energy;
  // A packet of 25 against two shields absorbing 10 each breaks both and goes on with 5.
  while (damage > 0 && CurrentShields > 0) {
    // A shield always falls, even to a packet smaller than what it absorbs.
    --CurrentShields;
    damage -= ShieldEnergyAbsorbtion;
    UpdateShieldVisual();
  }
  if (damage <= 0) return;
  // A hit equal to the energy leaves the node at 0 with its owner; capture takes more than that.
  if (damage <= Energy) {
    Energy -= damage;
    m_EnergyLooksBehind = false;
    UpdateEnergyVisual();
    return;
  }
  // The excess becomes the new owner's energy: 15 against 10 leaves 5.
  Energy = damage - Energy;
  // Saved before the overwrite, because listeners receive the old owner by reference.
  m_PreviousOwner = AgentID;
  AgentID = runner->AgentID;
  m_AttackNode = nullptr;
  CurrentShields = ShieldsAfterCapture;
  SetShieldRegenTimeout();
  m_VisualsUpdateDelay = 0.1f;
  // Raised last, so listeners find the capture complete.
  if (OwnerChanged.HasListeners()) OwnerChanged.Invoke(this, runner->StartNode, m_PreviousOwner, AgentID);
}

void Node::SetAttackDirection(Node* node, bool plan) {
  if (!node) {
    if (plan) {
      m_AttackPlanNode = nullptr;
      UpdateAttackLineVisual();
      return;
    }
    m_AttackNode = nullptr;
    OnAttackChanged.Invoke();
    UpdateAttackLineVisual();
    return;
  }
  // Only direct neighbours can be targets; other nodes are ignored and the current order stands.
  if (std::find(m_Neighbors.begin(), m_Neighbors.end(), node) == m_Neighbors.end()) return;
  if (plan) {
    m_AttackPlanNode = node;
    UpdateAttackLineVisual();
    return;
  }
  // Clearing the opposite order below goes through the null branch, so the mutual call ends after
  // one step.
  m_AttackNode = node;
  // Two nodes of one agent never feed each other: the newer order wins.
  if (node->m_AttackNode == this && node->AgentID == AgentID) node->SetAttackDirection(nullptr, false);
  OnAttackChanged.Invoke();
  UpdateAttackLineVisual();
}

bool Node::ApplyAttackPlan() {
  bool applied = false;
  if (m_AttackPlanNode) {
    SetAttackDirection(m_AttackPlanNode, false);
    applied = true;
  }
  m_AttackPlanNode = nullptr;
  UpdateAttackLineVisual();
  return applied;
}

void Node::MarkRunnerForDestroy(EdgeRunner* runner) {
  // A packet can be marked twice, say on arrival and when its agent drops out, but must go back to
  // the cache once.
  if (std::find(m_EdgeRunnersToDestroy.begin(), m_EdgeRunnersToDestroy.end(), runner) ==
      m_EdgeRunnersToDestroy.end())
    m_EdgeRunnersToDestroy.push_back(runner);
}

void Node::DestroyMarkedRunners(bool showEffects) {
  if (m_EdgeRunnersToDestroy.empty()) return;
  for (EdgeRunner* runner : m_EdgeRunnersToDestroy) {
    // Leaves the active list before it is returned, so this node no longer updates a packet that
    // may be reused.
    auto it = std::find(m_EdgeRunners.begin(), m_EdgeRunners.end(), runner);
    if (it != m_EdgeRunners.end()) m_EdgeRunners.erase(it);
    if (showEffects) runner->SpawnDestroyEffects();
    runner->Deinit();
    runner->ReturnToCache();
  }
  m_EdgeRunnersToDestroy.clear();
}

void Node::DebugAgent(const AgentSettingsID&, const std::string&) {}

}  // namespace Ostrel::Game
