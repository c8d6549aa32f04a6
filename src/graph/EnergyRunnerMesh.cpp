/*
 * Sizes a mesh packet and its marker by energy, advances its roll value and spawns its removal
 * effects.
 */
#include "graph/EnergyRunnerMesh.h"

#include <algorithm>

#include "platform/SceneObject.h"

namespace Ostrel::Game {

using namespace Framework;

void EnergyRunnerMesh::UpdateVisual(bool) {
  // Energy 30 over a default of 10 gives r = 3, so the packet's scale is 1.2 and the marker's
  // 0.45.
  float r = m_DefaultEnergy != 0 ? Energy / m_DefaultEnergy : 0.f;
  float scale = 1 + r / 15;
  GetSceneObject().SetLocalScale({scale, scale, scale});
  if (m_ExtraEnergyTransform) {
    float marker = r / 3 < 0.5f ? 0.f : std::clamp(r / 3, 0.3f, 0.45f);
    m_ExtraEnergyTransform->SetLocalScale({marker, marker, marker});
  }
}

void EnergyRunnerMesh::UpdateAnimations(float deltaTime) {
  m_Roll -= m_RotationSpeed * deltaTime;
}

void EnergyRunnerMesh::SpawnDestroyEffects() {
  EdgeRunner::SpawnDestroyEffects();
  SpawnEffects(m_DestroyEffect, m_EnergyTransferEffect);
}

}  // namespace Ostrel::Game
