/*
 * Builds a packet's vector looks and keeps them in step with its energy and agent. OnNewInstance
 * fills the lists of shapes, horseshoes and trails that the other methods walk. UpdateVisual
 * resizes them at launch and after each energy loss that leaves the packet in play, but tints them
 * only at launch. UpdateAnimations just turns the horseshoes.
 */
#include "graph/EdgeRunnerSimple.h"

#include <algorithm>

#include "graph/looks/Dye.h"
#include "graph/looks/SortingLayers.h"
#include "platform/math/Random.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/DiscRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace Ostrel::Game {

using namespace Framework;

void EdgeRunnerSimple::OnNewInstance() {
  EdgeRunner::OnNewInstance();
  // Shapes already listed mean the looks were supplied, so no defaults are added to them.
  if (!BuildDefaultLooks || !m_AllShapes.empty()) return;
  // Built when the pool makes the instance, so a launch never allocates: a bright core, a soft glow,
  // a spinning horseshoe and a fading trail.
  SceneObject* object = &GetSceneObject();
  auto* glow = SceneObject::Create("Glow", object)->AddComponent<SpriteRenderer>();
  glow->Sprite = "@glow";
  glow->Additive = true;
  glow->Size = {0.55f, 0.55f};
  glow->SortingLayer = SortingLayers::Packets;
  auto* core = SceneObject::Create("Core", object)->AddComponent<DiscRenderer>();
  core->Radius = 0.085f;
  core->ColorMode = DiscColorMode::Radial;
  core->ColorInner = Color(1, 1, 1, 1);
  core->ColorOuter = Color(0.8f, 0.8f, 0.8f, 1);
  core->SortingLayer = SortingLayers::Packets;
  core->SortingOrder = 2;
  auto* shoe = SceneObject::Create("HorseShoe", object)->AddComponent<DiscRenderer>();
  shoe->Type = DiscType::Arc;
  shoe->Radius = 0.15f;
  shoe->Thickness = m_MinTrailWidth;
  shoe->AngleRadStart = 0.6f;
  shoe->AngleRadEnd = 2 * Mathf::PI - 0.6f;
  shoe->Color = Color(0.9f, 0.9f, 0.9f, 0.85f);
  shoe->SortingLayer = SortingLayers::Packets;
  shoe->SortingOrder = 1;
  if (m_ExtraEnergyTransform == nullptr) {
    m_ExtraEnergyTransform = SceneObject::Create("ExtraEnergy", object);
    auto* ring = m_ExtraEnergyTransform->AddComponent<DiscRenderer>();
    ring->Type = DiscType::Ring;
    ring->Radius = 0.3f;
    ring->Thickness = 0.03f;
    ring->Color = Color(1, 1, 1, 0.7f);
    ring->SortingLayer = SortingLayers::Packets;
    m_AllShapes.push_back(ring);
  }
  auto* trail = object->AddComponent<TrailRenderer>();
  trail->Time = 0.35f;
  trail->SortingLayer = SortingLayers::Packets;
  // The horseshoe goes into two lists: one gets it tinted, the other sets its thickness and roll.
  // The glow is a sprite, not a vector shape, so it is kept apart and coloured directly.
  m_AllShapes.push_back(core);
  m_AllShapes.push_back(shoe);
  m_HorseShoes.push_back(shoe);
  m_TrailRenderers.push_back(trail);
  m_Glow = glow;
}

void EdgeRunnerSimple::UpdateVisual(bool isInit) {
  // Energy measured in default packets; a zero default gives 0 instead of a division by zero.
  // Energy 30 over 10 gives r = 3 and a scale of 1.2.
  float r = m_DefaultEnergy != 0 ? Energy / m_DefaultEnergy : 0.f;
  float scale = 1 + r / 15;
  GetSceneObject().SetLocalScale({scale, scale, scale});
  if (m_ExtraEnergyTransform) {
    // Hidden below r = 1.5, then grows from 0.5 to its cap of 1.15 at r = 3.45.
    float marker = r / 3 < 0.5f ? 0.f : std::clamp(r / 3, 0.5f, 1.15f);
    m_ExtraEnergyTransform->SetLocalScale({marker, marker, marker});
  }
  // Widens only above one default packet and stops at six: with the default widths, r = 3 gives
  // 0.05 + 2 * 0.02 = 0.09, and r = 6 or more gives 0.15.
  m_TrailWidth = m_MinTrailWidth + std::clamp(r - 1, 0.f, 5.f) * m_TrailWidthExtraEnergyMultiplier;
  for (TrailRenderer* trail : m_TrailRenderers) trail->StartWidth = m_TrailWidth;
  for (DiscRenderer* shoe : m_HorseShoes) shoe->Thickness = m_TrailWidth;
  // An energy loss in flight ends here, so the colours, the roll and the trail already drawn carry
  // on unchanged.
  if (!isInit) return;
  m_Roll = float(Random::LooksRange(0, 360));
  const AgentSettings* agent = AgentID.GetSettings();
  Color color = agent ? agent->Color : Color(0.6f, 0.6f, 0.6f, 1);
  const Hsv dye = RgbToHsv(color);
  for (VectorShape* shape : m_AllShapes) {
    shape->Color = Dye(shape->Color, dye);
    // A radial disc has its own inner and outer colours, which need the tint as well.
    if (auto* disc = dynamic_cast<DiscRenderer*>(shape); disc && disc->ColorMode == DiscColorMode::Radial) {
      disc->ColorInner = Dye(disc->ColorInner, dye);
      disc->ColorOuter = Dye(disc->ColorOuter, dye);
    }
  }
  if (m_Glow) m_Glow->Color = Color(color.r, color.g, color.b, 0.8f);
  for (TrailRenderer* trail : m_TrailRenderers) {
    trail->StartColor = Color(color.r, color.g, color.b, trail->StartColor.a);
    trail->EndColor = Color(color.r, color.g, color.b, trail->EndColor.a);
    // Drops the points left from the instance's previous flight; Init has already moved the packet
    // to its new start.
    trail->Clear();
  }
  ApplyRoll();
}

// Compares the discs themselves as well as their number, so a horseshoe swapped for another also
// causes a rebuild.
bool EdgeRunnerSimple::RollCacheCurrent() const {
  bool same = m_HorseShoes.size() == m_RollCount;
  for (std::size_t i = 0; same && i < m_RollCount; ++i) same = m_HorseShoes[i] == m_RollDiscs[i];
  return same;
}

void EdgeRunnerSimple::ApplyRoll() {
  std::size_t count = m_HorseShoes.size();
  if (count > ROLL_CACHE) {
    // Emptying the cache makes a later list that fits be looked up afresh instead of matched
    // against old entries.
    m_RollCount = 0;
    for (DiscRenderer* shoe : m_HorseShoes) shoe->GetSceneObject().SetLocalRotation(m_Roll);
    return;
  }
  if (!RollCacheCurrent()) {
    m_RollCount = count;
    for (std::size_t i = 0; i < count; ++i) {
      m_RollDiscs[i] = m_HorseShoes[i];
      m_RollObjects[i] = &m_HorseShoes[i]->GetSceneObject();
    }
  }
  for (std::size_t i = 0; i < count; ++i) m_RollObjects[i]->SetLocalRotation(m_Roll);
}

void EdgeRunnerSimple::UpdateAnimations(float deltaTime) {
  m_Roll -= m_RotationSpeed * deltaTime;
  ApplyRoll();
}

void EdgeRunnerSimple::SpawnDestroyEffects() {
  EdgeRunner::SpawnDestroyEffects();
  SpawnEffects(m_DestroyEffect, m_EnergyTransferEffect);
}

}  // namespace Ostrel::Game
