#pragma once
// A basic node: it makes energy, shields itself and attacks at the rates of its template, and shows
// all of it. The owner's hue tints every shape; an energy disc grows to full at the overdrive
// threshold, then a clockwise arc and sparks show the overdrive; shields are a row of widgets;
// committed and planned orders are rows of chevrons from rim to rim that point and scroll towards
// the target. The energy reads as a whole number under the node, rewritten only when it changes
// (none for an empty node of a side that makes no energy).
// A capture shows a burst in the previous owner's colour and plays the capture sounds, 0.1 s after
// the capture (the simulation delays the hook).
//
// The renderer fields are template content; a node without any gets the default looks of its kind
// (NodeLooks) when it is first shown. Nothing here feeds back into the node's arithmetic.

#include <map>
#include <string>
#include <vector>

#include "graph/Node.h"
#include "graph/looks/NodeCaptureEffectSimple.h"

namespace Ostrel::Framework {
class AnimationPlayer;
class DiscRenderer;
class LineRenderer;
class ParticleSystem;
class PolygonRenderer;
class SpriteRenderer;
class VectorShape;
class WorldText;
}  // namespace Ostrel::Framework

namespace Ostrel::Game {

class IShieldWidget;

class NodeSimple : public Node {
  OSTREL_KEYS(NodeSimple, Node)

 public:
  std::vector<Framework::VectorShape*> m_AllShapes;
  Framework::SpriteRenderer* m_NodeGlow = nullptr;
  Framework::PolygonRenderer* m_EnergyDisc = nullptr;
  Framework::PolygonRenderer* m_EnergyDiscEdge = nullptr;
  Framework::DiscRenderer* m_EnergyOverdriveIndicator = nullptr;
  Framework::LineRenderer* m_AttackLine = nullptr;
  Framework::LineRenderer* m_AttackPlanLine = nullptr;
  float m_AttackLineAnimationSpeed = 3;
  bool m_UseLineShields = true;
  std::vector<IShieldWidget*> m_LineShields;
  TemplateRef<NodeCaptureEffectSimple> m_NodeCaptureEffect;
  std::vector<Framework::ParticleSystem*> m_BackgroundParticles;
  Framework::ParticleSystem* m_OverdriveParticles = nullptr;
  std::vector<Framework::ParticleSystem*> m_ChargeParticles;
  Framework::AnimationPlayer* m_ChargeAnimation = nullptr;
  Framework::WorldText* m_DebugText = nullptr;
  // The energy as a whole number; none in templates that do not show it.
  Framework::WorldText* m_EnergyText = nullptr;
  int PlayerWinNodeAudio = -1;
  int PlayerLoseNodeAudio = -1;
  int PlayerWinLastNodeAudio = -1;
  int PlayerLoseLastNodeAudio = -1;
  // Off for nodes whose looks are all set by hand (tests, tools).
  bool BuildDefaultLooks = true;

  void UpdateAttackLineVisual() override;
  void UpdateShieldVisual() override;
  void UpdateEnergyVisual() override;
  void UpdateAgentVisual(bool init) override;
  void UpdateAnimations(float deltaTime) override;
  void DebugAgent(const AgentSettingsID& agentID, const std::string& debugTxt) override;
  void AnimateChargeUp() override;

  // The last energy-generating owner whose looks the node shows; the shared neutral id until the
  // node first had one.
  const AgentSettingsID& PreviousAgentID() const { return m_PreviousAgentID; }
  bool PreviousAgentIsSharedNone() const { return m_PreviousIsSharedNone; }
  // The whole number the energy read-out shows: the energy rounded down, never below 0.
  static int ShownEnergy(float energy);

  template <class V>
  void VisitFields(V& v) {
    Node::VisitFields(v);
    v("m_AttackLineAnimationSpeed", m_AttackLineAnimationSpeed);
    v("m_UseLineShields", m_UseLineShields);
    v("PlayerWinNodeAudio", PlayerWinNodeAudio);
    v("PlayerLoseNodeAudio", PlayerLoseNodeAudio);
    v("PlayerWinLastNodeAudio", PlayerWinLastNodeAudio);
    v("PlayerLoseLastNodeAudio", PlayerLoseLastNodeAudio);
  }

 protected:
  // Builds the default looks once when the node has none.
  void EnsureLooks();

 private:
  void PlayNodeAudioAction(const AgentSettingsID& originalAgentID, const AgentSettingsID& newAgentID);
  void PlaceLine(Framework::LineRenderer* line, Node* target);
  void UpdateEnergyText();

  AgentSettingsID m_PreviousAgentID = AgentSettingsID::NONE;
  bool m_PreviousIsSharedNone = true;
  // By agent id text, so the label lists the agents in a fixed order.
  std::map<std::string, std::string> m_AgentDebugTexts;
  bool m_LooksBuilt = false;
  int m_ShownEnergy = -1;
  // Whether an empty node shows "0": only for sides that make energy.
  bool m_ShowsEmptyEnergy = true;
};

}  // namespace Ostrel::Game
