#pragma once
// A node of the graph: it belongs to one agent, makes energy, regenerates shields and, with a
// committed target, launches packets at it; packets of other agents wear it down and capture it.
// Presentation goes through the hooks at the end of the class, called at fixed moments of a tick
// or, for the energy looks and the animations, before the next drawn frame (BringLooksUpToDate);
// the concrete node classes fill them. The simulation itself never looks at them.

#include <string>
#include <vector>

#include "graph/AgentSettingsID.h"
#include "graph/GraphEvent.h"
#include "graph/GraphItem.h"
#include "graph/TemplateRef.h"
#include "platform/math/Math.h"

namespace Ostrel::Game {

class EdgeRunner;

class Node : public GraphItem<Node> {
  OSTREL_KEYS(Node, GraphItem<Node>)

 public:
  // (node, fromNode, originalAgentID, newAgentID)
  using OwnerChangedEvent = GraphEvent<Node*, Node*, const AgentSettingsID&, const AgentSettingsID&>;

  // Each shield is a segment of the ring around the node (scene objects and renderers of its own); past
  // this many the segments are narrower than the gaps between them.
  static constexpr int MAX_SHIELDS = 24;

  AgentSettingsID AgentID;
  float Radius = 0.5f;
  TemplateRef<EdgeRunner> EnergyTemplate;
  int MaxShields = 0;
  int CurrentShields = 0;
  float ShieldEnergyAbsorbtion = 10;
  float ShieldsPerSecond = 0.6f;
  int ShieldsAfterCapture = 1;
  float MaxEnergy = 160;
  float Energy = 0;
  float OverdriveEnergy = 80;
  float OverdriveDamping = 0.5f;

 protected:
  float m_EnergyPerSecond = 10;
  float m_AttacksPerSecond = 1;
  float m_MinAttackEnergy = 5;

 public:
  // Raised when the node is captured; the graph is its only listener.
  OwnerChangedEvent OwnerChanged;
  // Raised whenever the committed target is set or cleared through SetAttackDirection.
  GraphEvent<> OnAttackChanged;

  // The (x, y) of the node under the graph's nodes root.
  Framework::Vector2 Position() const;
  const std::vector<Node*>& Neighbors() const { return m_Neighbors; }
  Node* AttackNode() const { return m_AttackNode; }
  Node* AttackPlanNode() const { return m_AttackPlanNode; }
  // Packets this node launched that are still in play, in launch order.
  const std::vector<EdgeRunner*>& EdgeRunners() const { return m_EdgeRunners; }
  const std::vector<EdgeRunner*>& EdgeRunnersToDestroy() const { return m_EdgeRunnersToDestroy; }
  float AttackDelay() const { return m_AttackDelay; }
  float ShieldRegenDelay() const { return m_ShieldRegenDelay; }
  float VisualsUpdateDelay() const { return m_VisualsUpdateDelay; }
  float EnergyPerSecond() const { return m_EnergyPerSecond; }
  float AttacksPerSecond() const { return m_AttacksPerSecond; }
  float MinAttackEnergy() const { return m_MinAttackEnergy; }
  void SetEnergyPerSecond(float v) { m_EnergyPerSecond = v; }
  void SetAttacksPerSecond(float v) { m_AttacksPerSecond = v; }
  void SetMinAttackEnergy(float v) { m_MinAttackEnergy = v; }
  bool InOverdrive() const { return Energy > OverdriveEnergy; }

  void Init(Game::Graph* graph, float energy);
  void UpdateAllVisuals(bool init, float delay);
  void Deinit();
  // Marks every packet of this node owned by *agentID (every packet when agentID is null).
  void DestroyAllEdgeRunners(const AgentSettingsID* agentID);
  void UpdateNode(float deltaTime, float energyGenMultiplier);
  void OwnRunnerFinished(EdgeRunner* runner);
  void NeighborRunnerArrived(EdgeRunner* runner);
  void SetAttackDirection(Node* node, bool plan);
  bool ApplyAttackPlan();
  // A tick leaves two looks for drawing to catch up on: the energy looks (as they were after the
  // tick's generation, before its launch) and the animations' time, its packets' too. The graph
  // brings them up to date before each drawn frame, so a match nobody watches never computes them.
  void BringLooksUpToDate();

  virtual void DebugAgent(const AgentSettingsID& agentID, const std::string& debugTxt);
  virtual void AnimateChargeUp() {}
  virtual void UpdateAttackLineVisual() = 0;
  virtual void UpdateShieldVisual() = 0;
  virtual void UpdateEnergyVisual() = 0;
  virtual void UpdateAgentVisual(bool init) = 0;
  virtual void UpdateAnimations(float deltaTime) = 0;

  // Empty, or "<field>: <problem>" for a field read from content that is out of its range. Every reader of
  // node fields (node templates, a level's node fields, sim scenarios) refuses such a node.
  std::string FieldProblem() const;

  // The tunable fields by their authored names (node templates and tools read and write them).
  template <class V>
  void VisitFields(V& v) {
    v("Radius", Radius);
    v("EnergyTemplate", EnergyTemplate);
    v("MaxShields", MaxShields);
    v("CurrentShields", CurrentShields);
    v("ShieldEnergyAbsorbtion", ShieldEnergyAbsorbtion);
    v("ShieldsPerSecond", ShieldsPerSecond);
    v("ShieldsAfterCapture", ShieldsAfterCapture);
    v("MaxEnergy", MaxEnergy);
    v("Energy", Energy);
    v("OverdriveEnergy", OverdriveEnergy);
    v("OverdriveDamping", OverdriveDamping);
    v("m_EnergyPerSecond", m_EnergyPerSecond);
    v("m_AttacksPerSecond", m_AttacksPerSecond);
    v("m_MinAttackEnergy", m_MinAttackEnergy);
  }

  // The arithmetic of one gain on its own (tools and tests of the numbers).
  void AddEnergyForTest(float energy) { AddEnergy(energy); }

 protected:
  // The kind's own overdrive animation, after the energy looks changed. A tick runs it at once
  // rather than with the rest of the energy looks: starting an animation draws from the looks'
  // random stream, whose order the pictures depend on.
  virtual void UpdateOverdriveAnimation() {}

 private:
  friend class Graph;
  void UpdateEnergy(float deltaTime, float energyGenMultiplier);
  void UpdateShields(float deltaTime);
  void SetShieldRegenTimeout();
  void UpdateAttack(float deltaTime);
  // Sends one packet at the committed target (once a second at the node's attack rate), out of line:
  // most ticks only count down.
  [[gnu::noinline]] void Launch();
  void AddEnergy(float energy);
  void ApplyDamage(EdgeRunner* runner);
  void MarkRunnerForDestroy(EdgeRunner* runner);
  void DestroyMarkedRunners(bool showEffects);
  bool OwnerGeneratesEnergy() const;

  // The owner before the last capture (kept here so a capture makes no new identifier).
  AgentSettingsID m_PreviousOwner;
  std::vector<Node*> m_Neighbors;
  Node* m_AttackNode = nullptr;
  Node* m_AttackPlanNode = nullptr;
  std::vector<EdgeRunner*> m_EdgeRunners;
  std::vector<EdgeRunner*> m_EdgeRunnersToDestroy;
  float m_AttackDelay = 0;
  float m_ShieldRegenDelay = 0;
  float m_VisualsUpdateDelay = 0;
  // What BringLooksUpToDate has yet to show.
  bool m_EnergyLooksBehind = false;
  float m_EnergyForLooks = 0;
  float m_AnimationTimeBehind = 0;
};

}  // namespace Ostrel::Game
