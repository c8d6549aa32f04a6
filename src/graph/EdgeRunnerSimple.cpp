#include "graph/EdgeRunnerSimple.h"

#include <algorithm>

#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace Ostrel::Game {

using namespace Framework;

void EdgeRunnerSimple::UpdateVisual(bool isInit) {
  float r = m_DefaultEnergy != 0 ? Energy / m_DefaultEnergy : 0.f;
  float scale = 1 + r / 15;
  GetSceneObject().SetLocalScale({scale, scale, scale});
  if (m_ExtraEnergyTransform) {
    float marker = r / 3 < 0.5f ? 0.f : std::clamp(r / 3, 0.5f, 1.15f);
    m_ExtraEnergyTransform->SetLocalScale({marker, marker, marker});
  }
  m_TrailWidth = m_MinTrailWidth + std::clamp(r - 1, 0.f, 5.f) * m_TrailWidthExtraEnergyMultiplier;
  if (isInit) m_Roll = float(Random::Range(0, 360));
}

void EdgeRunnerSimple::UpdateAnimations(float deltaTime) {
  m_Roll -= m_RotationSpeed * deltaTime;
}

void EdgeRunnerSimple::SpawnDestroyEffects() {
  EdgeRunner::SpawnDestroyEffects();
  SpawnEffects(m_DestroyEffect, m_EnergyTransferEffect);
}

}  // namespace Ostrel::Game
