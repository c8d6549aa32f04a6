/*
 * Derives a packet's size from its energy and its colour from its agent. Colours are set only on
 * initialisation, from a static table indexed by renderer position and then agent id, while the
 * scale is worked out again on each visual update.
 */
#include "graph/looks/EnergyRunnerMesh.h"

#include <algorithm>

#include "platform/objects/SceneObject.h"
#include "platform/render/Renderer.h"

namespace Ostrel::Game {

using namespace Framework;

const MeshMaterial* EnergyRunnerMesh::MaterialAt(std::size_t position) const {
  if (position >= m_MeshAgentMaterials.size()) return nullptr;
  // Uses find rather than the index operator, so asking about an agent that has not launched yet
  // adds no empty entry.
  auto it = m_MeshAgentMaterials[position].find(AgentID.GetID());
  return it == m_MeshAgentMaterials[position].end() ? nullptr : it->second.get();
}

void EnergyRunnerMesh::UpdateVisual(bool isInit) {
  if (isInit) {
    // A new agent's copies are made at its first launch; every later launch only looks them up.
    if (m_MeshAgentMaterials.size() < m_MeshRenderers.size())
      m_MeshAgentMaterials.resize(m_MeshRenderers.size());
    const AgentSettings* agent = AgentID.GetSettings();
    for (std::size_t i = 0; i < m_MeshRenderers.size(); ++i) {
      auto& slot = m_MeshAgentMaterials[i][AgentID.GetID()];
      // The colour is copied once, so later changes to the agent's settings do not reach an
      // existing entry.
      if (!slot) slot = std::make_shared<MeshMaterial>(MeshMaterial{agent ? agent->Color : Color()});
      m_MeshRenderers[i]->SetColor(slot->Color);
    }
  }
  float r = m_DefaultEnergy != 0 ? Energy / m_DefaultEnergy : 0.f;
  // Energy 10 with a default of 10 gives 1.07, and energy 30 gives 1.2.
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
