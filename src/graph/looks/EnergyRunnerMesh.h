#pragma once
// A packet drawn with meshes; bigger with more energy, with a small extra-energy marker and a
// steady roll. EnergyRunnerMeshFast is the same packet in a pool of its own.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graph/EdgeRunner.h"
#include "graph/looks/RunnerDestroyEffect.h"
#include "graph/looks/RunnerEnergyTransferEffect.h"

namespace Ostrel::Framework {
class Renderer;
}

namespace Ostrel::Game {

// A mesh packet's material: the colour its renderer shows, shared by every packet of one agent.
struct MeshMaterial {
  Framework::Color Color;
};

class EnergyRunnerMesh : public EdgeRunner {
  OSTREL_KEYS(EnergyRunnerMesh, EdgeRunner)

 public:
  TemplateRef<RunnerDestroyEffect> m_DestroyEffect;
  TemplateRef<RunnerEnergyTransferEffect> m_EnergyTransferEffect;
  float m_RotationSpeed = 50;
  float m_DefaultEnergy = 10;
  Framework::SceneObject* m_ExtraEnergyTransform = nullptr;
  std::vector<Framework::Renderer*> m_MeshRenderers;
  // Per renderer position, the material copy of each agent (by id text), made on the first launch
  // of that agent and shared by all mesh packets of both classes.
  static inline std::vector<std::map<std::string, std::shared_ptr<MeshMaterial>>> m_MeshAgentMaterials;

  // The material the renderer at `position` shows for the packet's agent (made once per agent).
  const MeshMaterial* MaterialAt(std::size_t position) const;

  void UpdateVisual(bool isInit) override;
  void UpdateAnimations(float deltaTime) override;
  void SpawnDestroyEffects() override;

  float Roll() const { return m_Roll; }

  template <class V>
  void VisitFields(V& v) {
    EdgeRunner::VisitFields(v);
    v("m_MeshRenderers", m_MeshRenderers);
    v("m_DestroyEffect", m_DestroyEffect);
    v("m_EnergyTransferEffect", m_EnergyTransferEffect);
    v("m_RotationSpeed", m_RotationSpeed);
    v("m_DefaultEnergy", m_DefaultEnergy);
    v("m_ExtraEnergyTransform", m_ExtraEnergyTransform);
  }

 private:
  float m_Roll = 0;
};

}  // namespace Ostrel::Game
