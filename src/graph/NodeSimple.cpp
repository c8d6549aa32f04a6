/*
 * Turns a node's state into its picture and capture sounds, writing to whatever renderers the node
 * has. The owner, energy, shield and order updates first call EnsureLooks, so default looks exist
 * before they are written to. The owner update also remembers the last energy-making owner, which
 * decides the colours and sounds of the next capture. The energy update goes on to refresh the
 * number and the overdrive animation, a hook that subclasses override.
 */
#include "graph/NodeSimple.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "graph/Graph.h"
#include "graph/GraphAudio.h"
#include "graph/looks/Dye.h"
#include "graph/looks/IShieldWidget.h"
#include "graph/looks/NodeLooks.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/AnimationPlayer.h"
#include "platform/render/DiscRenderer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PolygonRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {
// How far an order line sits to the right of its edge: about half the line's width.
constexpr float ORDER_LANE = 0.16f;
// An id without a record reads as a neutral, non-player side.
const AgentSettings& Fallback() {
  // Built on first use and kept for the rest of the program, so the returned reference stays
  // valid.
  static const AgentSettings* none = [] {
    static AgentSettings settings;
    settings.ControlledByPlayer = false;
    settings.GenerateEnergy = false;
    return &settings;
  }();
  return *none;
}
const AgentSettings& SettingsOf(const AgentSettingsID& id) {
  const AgentSettings* settings = id.GetSettings();
  return settings ? *settings : Fallback();
}
// Colours are dyed in place, so the dye for the next owner starts from the result of this one.
void DyeShape(VectorShape& shape, Color agent) {
  shape.Color = Dye(shape.Color, agent);
  if (shape.HasGradientFill()) {
    shape.Fill.ColorStart = Dye(shape.Fill.ColorStart, agent);
    shape.Fill.ColorEnd = Dye(shape.Fill.ColorEnd, agent);
  }
  // Only a disc with two colours has a further pair to dye, and its mode decides which: inner and
  // outer for radial, start and end otherwise.
  if (auto* disc = dynamic_cast<DiscRenderer*>(&shape); disc && disc->HasTwoColors()) {
    if (disc->ColorMode == DiscColorMode::Radial) {
      disc->ColorInner = Dye(disc->ColorInner, agent);
      disc->ColorOuter = Dye(disc->ColorOuter, agent);
    } else {
      disc->ColorStart = Dye(disc->ColorStart, agent);
      disc->ColorEnd = Dye(disc->ColorEnd, agent);
    }
  }
}
}  // namespace

void NodeSimple::EnsureLooks() {
  if (m_LooksBuilt) return;
  // Set before building, so a visual update reached from inside Build returns at once instead of
  // building again. A node that already has shapes keeps them.
  m_LooksBuilt = true;
  if (BuildDefaultLooks && m_AllShapes.empty()) NodeLooks::Build(*this);
}

void NodeSimple::UpdateAgentVisual(bool init) {
  EnsureLooks();
  const AgentSettings& owner = SettingsOf(AgentID);
  Color a = owner.Color;
  bool g = owner.GenerateEnergy;

  for (ParticleSystem* particles : m_BackgroundParticles) {
    particles->StartColor = a;
    particles->GetSceneObject().SetActive(g);
  }
  float glowAlpha = g ? 1.f : 0.3f;
  if (m_NodeGlow) m_NodeGlow->Color = Color(a.r, a.g, a.b, glowAlpha);
  for (IShieldWidget* widget : m_LineShields)
    widget->SetColor(Color(1, 1, 1, glowAlpha), Color(a.r, a.g, a.b, glowAlpha));
  for (VectorShape* shape : m_AllShapes) DyeShape(*shape, a);

  // The first showing is no capture, so init skips the effect and sound. This must run before the
  // previous owner is overwritten below, since both need the old id.
  if (!init && !(m_PreviousAgentID == AgentID)) {
    if (!m_PreviousIsSharedNone) {
      if (NodeCaptureEffectSimple* effect = GetCached(m_NodeCaptureEffect))
        effect->Setup(SettingsOf(m_PreviousAgentID).Color, a, &GetSceneObject());
    }
    PlayNodeAudioAction(m_PreviousIsSharedNone ? AgentSettingsID::NONE : m_PreviousAgentID, AgentID);
  }
  // An owner that makes no energy is not remembered. If a node goes from A to neutral and then to
  // B, the second change still counts as A to B.
  if (g) {
    m_PreviousAgentID = AgentID;
    m_PreviousIsSharedNone = false;
  }
  if (m_OverdriveParticles) m_OverdriveParticles->StartColor = a;
  for (ParticleSystem* particles : m_ChargeParticles) particles->StartColor = a;
  if (m_ShowsEmptyEnergy != g) {
    m_ShowsEmptyEnergy = g;
    // The shown number is never negative, so -1 forces a rewrite even though the energy itself did
    // not change; an empty node must switch between "0" and blank.
    m_ShownEnergy = -1;
    UpdateEnergyText();
  }
}

void NodeSimple::PlayNodeAudioAction(const AgentSettingsID& originalAgentID,
                                     const AgentSettingsID& newAgentID) {
  bool oldIsPlayer = SettingsOf(originalAgentID).ControlledByPlayer;
  bool newIsPlayer = SettingsOf(newAgentID).ControlledByPlayer;
  // A sound marks only a change between player and non-player sides; a capture among non-players
  // stays silent.
  if (oldIsPlayer == newIsPlayer) return;
  const std::vector<AgentSettingsID>* active = Graph ? &Graph->ActiveAgents : nullptr;
  if (oldIsPlayer) {
    if (PlayerLoseNodeAudio < 0) return;
    // A loser no longer among the active agents has lost its last node. Without a graph, the
    // last-node sound is chosen too.
    bool stillActive = active && std::find(active->begin(), active->end(), originalAgentID) != active->end();
    GraphAudio::PlayAction(stillActive ? PlayerLoseNodeAudio : PlayerLoseLastNodeAudio);
  } else {
    if (PlayerWinNodeAudio < 0) return;
    // With fewer than two active agents no opponent is left, so this win was the final one.
    bool last = !active || active->size() < 2;
    GraphAudio::PlayAction(last ? PlayerWinLastNodeAudio : PlayerWinNodeAudio);
  }
}

void NodeSimple::UpdateEnergyVisual() {
  EnsureLooks();
  float e = MaxEnergy > 0 ? Energy / MaxEnergy : 0;
  float o = MaxEnergy > 0 ? OverdriveEnergy / MaxEnergy : 0;
  // The disc covers the range from 0 to the threshold and the arc the range from there to the
  // maximum. With a maximum of 20 and a threshold of 10, energy 5 gives fill 0.5 and radius 0.19,
  // while energy 15 gives over 0.5 and an arc of half a turn.
  float fill = Mathf::InverseLerp(0, o, e);
  float over = Mathf::InverseLerp(o, 1, e);
  if (m_EnergyDisc) {
    m_EnergyDisc->Radius = fill * 0.38f;
    m_EnergyDisc->Fill.RadialRadius = fill * 0.55f;
  }
  if (m_EnergyDiscEdge) m_EnergyDiscEdge->Radius = fill * 0.38f;
  if (m_EnergyOverdriveIndicator)
    m_EnergyOverdriveIndicator->AngleRadEnd =
        m_EnergyOverdriveIndicator->AngleRadStart + over * (-2 * Mathf::PI);
  // The sparks measure the surplus as a percentage of the threshold, not of the maximum: at
  // threshold 10, energy 15 gives 50 and an emission rate of 25. Play and Stop are called only
  // when the emitting state has to change.
  if (m_OverdriveParticles) {
    float p =
        OverdriveEnergy != 0 ? std::clamp((Energy - OverdriveEnergy) / OverdriveEnergy * 100, 0.f, 100.f) : 0;
    if ((p > 0) != m_OverdriveParticles->IsEmitting()) {
      if (p > 0)
        m_OverdriveParticles->Play();
      else
        m_OverdriveParticles->Stop();
    }
    if (p > 0) m_OverdriveParticles->EmissionRate = p * 0.5f;
  }
  UpdateEnergyText();
  UpdateOverdriveAnimation();
}

int NodeSimple::ShownEnergy(float energy) {
  // Just under a whole number (arithmetic steps of a fraction) still reads as that number.
  float whole = std::floor(energy + 1e-3f);
  // Zero, negative and NaN values all give 0. The cap comes before the cast because converting a
  // float beyond the range of int is undefined.
  return whole > 0 ? (whole < 2e9f ? int(whole) : 2000000000) : 0;
}

void NodeSimple::UpdateEnergyText() {
  if (!m_EnergyText) return;
  int shown = ShownEnergy(Energy);
  if (shown == m_ShownEnergy) return;
  m_ShownEnergy = shown;
  // Rows of empty neutral nodes would only repeat "0".
  if (shown == 0 && !m_ShowsEmptyEnergy) {
    m_EnergyText->Text.clear();
    return;
  }
  // A few digits fit the string's own buffer: no allocation.
  char digits[16];
  // The number lies between 0 and 2000000000, so it needs ten digits at most. to_chars writes no
  // terminator, hence the explicit end.
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, shown);
  m_EnergyText->Text.assign(digits, error == std::errc() ? end : digits);
}

void NodeSimple::UpdateShieldVisual() {
  EnsureLooks();
  if (!m_UseLineShields) return;
  // A negative MaxShields is raised to 0 before the cast, which would otherwise make it huge. With
  // MaxShields 3, CurrentShields 2 and five widgets, the first two are on, the third is off and
  // the last two are not touched.
  std::size_t count = std::min(std::size_t(std::max(MaxShields, 0)), m_LineShields.size());
  for (std::size_t i = 0; i < count; ++i) m_LineShields[i]->WidgetObject().SetActive(int(i) < CurrentShields);
}

void NodeSimple::PlaceLine(LineRenderer* line, Node* target) {
  if (!line) return;
  line->SetEnabled(target != nullptr);
  if (!target) return;
  // Both ends are offsets from this node, pulled in by each radius. For a target 4 to the right
  // and radii of 0.5, the line runs from x 0.5 to 3.5 and its holder shifts 0.16 down, which is
  // the right-hand side seen along the order.
  Vector2 d = target->Position() - Position();
  Vector2 unit = d.Normalized();
  line->Start = Vector3(unit * Radius);
  line->End = Vector3(d - unit * target->Radius);
  // Each order keeps to the right of its edge, so two nodes' orders against each other run side by
  // side instead of over each other. The line's own object carries the shift, never the node's.
  if (SceneObject& holder = line->GetSceneObject(); &holder != &GetSceneObject())
    holder.SetLocalPosition(Vector3(Vector2(unit.y, -unit.x) * ORDER_LANE));
}

void NodeSimple::UpdateAttackLineVisual() {
  EnsureLooks();
  PlaceLine(m_AttackLine, AttackNode());
  PlaceLine(m_AttackPlanLine, AttackPlanNode());
}

void NodeSimple::UpdateAnimations(float deltaTime) {
  for (LineRenderer* line : {m_AttackLine, m_AttackPlanLine}) {
    if (!line) continue;
    // The offset wraps by whole units to stay small. One long frame can add several: 0.9 plus 3 *
    // 0.5 is 2.4, which takes two subtractions to reach 0.4.
    line->DashOffset += m_AttackLineAnimationSpeed * deltaTime;
    while (line->DashOffset > 1) line->DashOffset -= 1;
  }
}

void NodeSimple::AnimateChargeUp() {
  if (m_ChargeAnimation) m_ChargeAnimation->Play();
}

// Keeps one text per agent, where an empty text removes the entry, and rebuilds the whole label
// from the map. Texts are stored even when there is no label to show them.
void NodeSimple::DebugAgent(const AgentSettingsID& agentID, const std::string& debugTxt) {
  if (!debugTxt.empty())
    m_AgentDebugTexts[agentID.GetID()] = debugTxt;
  else
    m_AgentDebugTexts.erase(agentID.GetID());
  if (!m_DebugText) return;
  std::string label;
  for (const auto& [id, text] : m_AgentDebugTexts) {
    Color c = SettingsOf(AgentSettingsID(id)).Color;
    // Six digits and the terminator fit because each channel is clamped to 0..1 first. Adding 0.5
    // rounds to nearest, so 0.5 becomes 128, written as 80.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", unsigned(std::clamp(c.r, 0.f, 1.f) * 255 + 0.5f),
                  unsigned(std::clamp(c.g, 0.f, 1.f) * 255 + 0.5f),
                  unsigned(std::clamp(c.b, 0.f, 1.f) * 255 + 0.5f));
    label += "<color=#" + std::string(hex) + ">" + text + "</color>\n";
  }
  m_DebugText->Text = label;
  m_DebugText->GetSceneObject().SetActive(true);
}

}  // namespace Ostrel::Game
